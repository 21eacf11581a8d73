#include "RotorNode/thermo/marker_stats.h"

#include "RotorNode/thermo/line_pixel_walker.h"
#include "RotorNode/thermo/polygon_region.h"
#include "RotorNode/thermo/region_scan.h"
#include "devices/camera/deviceirbase.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <utility>

namespace
{
// The start values of a region's extremes, kept when the region holds no pixel.
constexpr double regionMinStart = 100000;
constexpr double regionMaxStart = -100000;

// The pixels of the line's walk inside the thermogram, from the first of them; a line outside it has none.
// The end is x + w, y + h without wrapping, and only the part inside is walked, however long the line.
void LineStats(wxDeviceIRBase& device, sIRMarker& marker)
{
    sIRInfo info;
    device.GetInfo(info);
    LinePixelWalker walker;
    walker.Init(marker.x, marker.y, std::int64_t(marker.x) + marker.w, std::int64_t(marker.y) + marker.h);
    std::int32_t px = 0;
    std::int32_t py = 0;
    if (!walker.ClipTo(info.width, info.height, px, py))
    {
        marker.mean = 0;
        marker.min = regionMinStart;
        marker.max = regionMaxStart;
        return;
    }
    const double e = marker.emissivity;
    const double first = device.GetTemperature(px, py, e);
    double sum = first;
    long long n = 1;
    marker.min = marker.max = first;
    marker.minPos = marker.maxPos = wxPoint(px, py);
    while (walker.Next(px, py))
    {
        const double t = device.GetTemperature(px, py, e);
        if (t > marker.max)
        {
            marker.max = t;
            marker.maxPos = wxPoint(px, py);
        }
        if (t < marker.min)
        {
            marker.min = t;
            marker.minPos = wxPoint(px, py);
        }
        sum += t;
        ++n;
    }
    marker.mean = sum / static_cast<double>(n);
}

void RegionStats(wxDeviceIRBase& device, sIRMarker& marker)
{
    sIRInfo info;
    device.GetInfo(info);
    const wxRegion region = MarkerRegion(marker, info.width, info.height);
    double min = regionMinStart;
    double max = regionMaxStart;
    double sum = 0;
    long long n = 0;
    ScanRegion(region, wxRect(0, 0, std::max(info.width, 0), std::max(info.height, 0)),
               [&](std::int32_t column, std::int32_t row)
               {
                   // The first pixel starts both extremes: the start values bound no temperature a camera
                   // gives for a small emissivity.
                   const double t = device.GetTemperature(column, row, marker.emissivity);
                   if (n == 0 || t > max)
                   {
                       max = t;
                       marker.maxPos = wxPoint(column, row);
                   }
                   if (n == 0 || t < min)
                   {
                       min = t;
                       marker.minPos = wxPoint(column, row);
                   }
                   sum += t;
                   ++n;
               });
    marker.min = min;
    marker.max = max;
    marker.mean = n > 0 ? sum / static_cast<double>(n) : 0;
}
} // namespace

wxRegion MarkerRegion(const sIRMarker& marker, std::int32_t width, std::int32_t height)
{
    const wxRect box = wxRect(wxPoint(marker.x, marker.y), wxSize(marker.w, marker.h));
    switch (marker.type)
    {
        case TERMO_MARKER_RECT:
        {
            // Columns x to x + w - 1 and rows y to y + h - 1, normalised, in 64 bits and clipped to the
            // picture: a stored box may hold any pair, the most negative extent too.
            const auto span = [](std::int64_t from, std::int64_t extent, std::int64_t size)
            {
                return std::make_pair(std::max<std::int64_t>(std::min(from, from + extent), 0),
                                      std::min<std::int64_t>(std::max(from, from + extent), size));
            };
            const auto [left, right] = span(marker.x, marker.w, width);
            const auto [top, bottom] = span(marker.y, marker.h, height);
            if (right <= left || bottom <= top)
                return wxRegion();
            return wxRegion(wxRect(static_cast<int>(left), static_cast<int>(top),
                                   static_cast<int>(right - left), static_cast<int>(bottom - top)));
        }
        case TERMO_MARKER_ELLIPSE:
            return MakeEllipseRegion(box, width, height);
        default:
        {
            const int count = marker.VertexCount();
            return count < 1 ? wxRegion()
                             : PolygonRegionIn(marker.vertices.data(), static_cast<size_t>(count),
                                               wxRect(0, 0, width, height));
        }
    }
}

bool TermoMarkerStats(wxDeviceIRBase* device, sIRMarker& marker)
{
    switch (marker.type)
    {
        case TERMO_MARKER_POINT:
            marker.mean = marker.min = marker.max =
                device->GetTemperature(marker.x, marker.y, marker.emissivity);
            marker.minPos = marker.maxPos = wxPoint(marker.x, marker.y);
            return true;
        case TERMO_MARKER_LINE:
            LineStats(*device, marker);
            return true;
        case TERMO_MARKER_RECT:
        case TERMO_MARKER_ELLIPSE:
        case TERMO_MARKER_POLYGON:
            RegionStats(*device, marker);
            return true;
        default:
            return false;
    }
}

wxRegion MakeEllipseRegion(const wxRect& box, std::int32_t width, std::int32_t height)
{
    if (width <= 0 || height <= 0)
        return wxRegion();
    // Only the part of the picture around the box can be painted: it alone is drawn, at the same place, so
    // that the toolkit paints the same pixels at a cost bounded by the box. Two pixels of room take the
    // outline.
    const std::int64_t left = std::min<std::int64_t>(box.x, std::int64_t(box.x) + box.width) - 2;
    const std::int64_t right = std::max<std::int64_t>(box.x, std::int64_t(box.x) + box.width) + 3;
    const std::int64_t top = std::min<std::int64_t>(box.y, std::int64_t(box.y) + box.height) - 2;
    const std::int64_t bottom = std::max<std::int64_t>(box.y, std::int64_t(box.y) + box.height) + 3;
    const auto x0 = static_cast<int>(std::max<std::int64_t>(left, 0));
    const auto y0 = static_cast<int>(std::max<std::int64_t>(top, 0));
    const auto x1 = static_cast<int>(std::min<std::int64_t>(right, width));
    const auto y1 = static_cast<int>(std::min<std::int64_t>(bottom, height));
    if (x1 <= x0 || y1 <= y0)
        return wxRegion();
    wxBitmap picture(x1 - x0, y1 - y0, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetDeviceOrigin(-x0, -y0);
        dc.SetPen(*wxWHITE_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawEllipse(box);
    }
    wxRegion region(picture, *wxBLACK, 0);
    if (!region.IsEmpty())
        region.Offset(x0, y0);
    return region;
}
