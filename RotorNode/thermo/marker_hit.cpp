/*
 * Tests markers in vector order and returns the first one hit, so an earlier marker hides a later
 * one at the same point. The painted rectangle is a cheap first filter; lines and polygons must
 * then pass a test of their own shape, and only the winner is asked which part was touched.
 * Everything is compared in screen pixels, so marker coordinates are zoomed first and the point is
 * used as it comes.
 */
#include "RotorNode/thermo/marker_hit.h"

#include "RotorNode/thermo/marker_draw.h"
#include "RotorNode/thermo/polygon_region.h"

#include <wx/region.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int reach = 3;

bool Near(const wxPoint& a, const wxPoint& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    // The distance is truncated before the comparison: offsets of 3 and 2 give 3.6, hence 3, and
    // still count, while 4 and 0 do not.
    return static_cast<int>(std::sqrt(dx * dx + dy * dy)) <= reach;
}

bool NearLine(const sIRMarker& marker, int zoom, const wxPoint& p)
{
    double d;
    // Vertical and horizontal lines are split off because the slope divides by w.
    if (marker.w == 0)
        d = p.x - ZoomToScreen(marker.x, zoom);
    else if (marker.h == 0)
        d = p.y - ZoomToScreen(marker.y, zoom);
    else
    {
        const double m = static_cast<double>(marker.h) / marker.w;
        // Zoom scales the intercept but not the slope. With x 10, y 20, w and h 30 at zoom 200,
        // the point (50, 74) gives (20 + 50 - 74) / 1.41 = -2.8, truncated to 2 pixels: a hit.
        d = ((marker.y - marker.x * m) * (zoom / 100.0) + (p.x * m - p.y)) / std::sqrt(m * m + 1);
    }
    return std::abs(static_cast<long long>(d)) <= reach;
}

bool OnPolygon(const std::vector<wxPoint>& points, const wxPoint& p)
{
    if (std::any_of(points.begin(), points.end(), [&p](const wxPoint& v) { return Near(v, p); }))
        return true;
    return !points.empty() &&
           PolygonRegionIn(points.data(), points.size(), wxRect(p, wxSize(1, 1))).Contains(p) == wxInRegion;
}

std::int32_t PartOf(const sIRMarker& marker, int zoom, const wxPoint& p)
{
    switch (marker.type)
    {
        case TERMO_MARKER_LINE:
        {
            const wxPoint start(ZoomToScreen(marker.x, zoom), ZoomToScreen(marker.y, zoom));
            const wxPoint end(start.x + ZoomToScreen(marker.w, zoom), start.y + ZoomToScreen(marker.h, zoom));
            // The start wins when a short line has both ends within reach.
            if (Near(start, p))
                return TERMO_PART_LINE_START;
            return Near(end, p) ? TERMO_PART_LINE_END : TERMO_PART_BODY;
        }
        case TERMO_MARKER_RECT:
        case TERMO_MARKER_ELLIPSE:
        {
            const int left = ZoomToScreen(marker.x, zoom);
            const int top = ZoomToScreen(marker.y, zoom);
            const int right = left + ZoomToScreen(marker.w, zoom);
            const int bottom = top + ZoomToScreen(marker.h, zoom);
            // Edges are separate bits, so they add up: the top left corner gives 16 + 64 = 80.
            std::int32_t part = TERMO_PART_BODY;
            if (std::abs(p.x - left) <= reach)
                part += TERMO_PART_LEFT;
            if (std::abs(p.y - top) <= reach)
                part += TERMO_PART_TOP;
            if (std::abs(p.x - right) <= reach)
                part += TERMO_PART_RIGHT;
            if (std::abs(p.y - bottom) <= reach)
                part += TERMO_PART_BOTTOM;
            return part;
        }
        case TERMO_MARKER_POLYGON:
        {
            const std::vector<wxPoint> points = ScreenVertices(marker, zoom);
            for (size_t i = 0; i < points.size(); ++i)
                if (Near(points[i], p))
                    return static_cast<std::int32_t>(i + 1) * TERMO_PART_VERTEX;
            return TERMO_PART_BODY;
        }
        default:
            return TERMO_PART_BODY;
    }
}
} // namespace

std::int32_t HitTermoMarker(const std::vector<sIRMarker>& markers, const std::vector<wxRect>& rects,
                            std::int32_t zoom, const wxPoint& point, std::int32_t* part)
{
    const size_t n = std::min(markers.size(), rects.size());
    for (size_t i = 0; i < n; ++i)
    {
        const sIRMarker& marker = markers[i];
        // For the types without a further test below, this rectangle alone decides, the label's
        // box included.
        if (!rects[i].Contains(point))
            continue;
        if (marker.type == TERMO_MARKER_LINE && !NearLine(marker, zoom, point))
            continue;
        if (marker.type == TERMO_MARKER_POLYGON && !OnPolygon(ScreenVertices(marker, zoom), point))
            continue;
        if (part)
            *part = PartOf(marker, zoom, point);
        return static_cast<std::int32_t>(i);
    }
    return -1;
}
