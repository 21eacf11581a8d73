#include "RotorNode/thermo/marker_stats.h"

#include "RotorNode/thermo/line_pixel_walker.h"
#include "RotorNode/thermo/polygon_region.h"
#include "RotorNode/thermo/region_runs.h"
#include "RotorNode/thermo/termo_temperatures.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <deque>
#include <utility>

namespace
{
PixelRuns PaintedEllipseRuns(const wxRect& box, std::int32_t width, std::int32_t height);

// The start values of a region's extremes, kept when the region holds no pixel.
constexpr double regionMinStart = 100000;
constexpr double regionMaxStart = -100000;

// The pixels of the line's walk inside the thermogram, from the first of them; a line outside it has none.
// The end is x + w, y + h without wrapping, and only the part inside is walked, however long the line.
void LineStats(TermoTemperatures& temperatures, sIRMarker& marker)
{
    const sIRInfo& info = temperatures.Refresh();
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
    TermoTemperatures::Layer& layer = temperatures.Of(marker.emissivity);
    const double first = layer.At(px, py);
    double sum = first;
    long long n = 1;
    marker.min = marker.max = first;
    marker.minPos = marker.maxPos = wxPoint(px, py);
    while (walker.Next(px, py))
    {
        const double t = layer.At(px, py);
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

void RegionStats(TermoTemperatures& temperatures, sIRMarker& marker)
{
    const sIRInfo& info = temperatures.Refresh();
    const PixelRuns runs = MarkerRuns(marker, info.width, info.height);
    TermoTemperatures::Layer& layer = temperatures.Of(marker.emissivity);
    double min = regionMinStart;
    double max = regionMaxStart;
    double sum = 0;
    long long n = 0;
    for (const sPixelRun& run : runs)
    {
        for (std::int32_t column = run.first; column < run.end; ++column)
        {
            // The first pixel starts both extremes: the start values bound no temperature a camera gives for
            // a small emissivity.
            const double t = layer.At(column, run.row);
            if (n == 0 || t > max)
            {
                max = t;
                marker.maxPos = wxPoint(column, run.row);
            }
            if (n == 0 || t < min)
            {
                min = t;
                marker.minPos = wxPoint(column, run.row);
            }
            sum += t;
            ++n;
        }
    }
    marker.min = min;
    marker.max = max;
    marker.mean = n > 0 ? sum / static_cast<double>(n) : 0;
}
} // namespace

PixelRuns MarkerRuns(const sIRMarker& marker, std::int32_t width, std::int32_t height)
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
            PixelRuns runs;
            if (right <= left)
                return runs;
            for (std::int64_t row = top; row < bottom; ++row)
                runs.push_back({static_cast<std::int32_t>(row), static_cast<std::int32_t>(left),
                                static_cast<std::int32_t>(right)});
            return runs;
        }
        case TERMO_MARKER_ELLIPSE:
            return EllipseRuns(box, width, height);
        default:
            return PolygonRunsIn(marker.vertices.data(),
                                 static_cast<size_t>(std::max(marker.VertexCount(), 0)),
                                 wxRect(0, 0, width, height));
    }
}

wxRegion MarkerRegion(const sIRMarker& marker, std::int32_t width, std::int32_t height)
{
    return RegionOfRuns(MarkerRuns(marker, width, height));
}

bool TermoMarkerStats(wxDeviceIRBase* device, sIRMarker& marker)
{
    TermoTemperatures temperatures(device);
    return TermoMarkerStats(temperatures, marker);
}

bool TermoMarkerStats(TermoTemperatures& temperatures, sIRMarker& marker)
{
    switch (marker.type)
    {
        case TERMO_MARKER_POINT:
            temperatures.Refresh();
            marker.mean = marker.min = marker.max = temperatures.At(marker.x, marker.y, marker.emissivity);
            marker.minPos = marker.maxPos = wxPoint(marker.x, marker.y);
            return true;
        case TERMO_MARKER_LINE:
            LineStats(temperatures, marker);
            return true;
        case TERMO_MARKER_RECT:
        case TERMO_MARKER_ELLIPSE:
        case TERMO_MARKER_POLYGON:
            RegionStats(temperatures, marker);
            return true;
        default:
            return false;
    }
}

wxRegion MakeEllipseRegion(const wxRect& box, std::int32_t width, std::int32_t height)
{
    return RegionOfRuns(EllipseRuns(box, width, height));
}

PixelRuns EllipseRuns(const wxRect& box, std::int32_t width, std::int32_t height)
{
    // Painting costs about a tenth of a millisecond, and a viewer measures the same ellipses again after
    // every change of its values: the pixels of the last few are kept (the display's thread only).
    struct sPainted
    {
        wxRect box;
        wxSize picture;
        PixelRuns runs;
    };
    static std::deque<sPainted> painted;
    constexpr size_t keptEllipses = 32;
    const wxSize picture(width, height);
    const auto known = std::find_if(painted.begin(), painted.end(),
                                    [&](const sPainted& p) { return p.box == box && p.picture == picture; });
    if (known != painted.end())
        return known->runs;
    PixelRuns runs = PaintedEllipseRuns(box, width, height);
    if (painted.size() == keptEllipses)
        painted.pop_front();
    painted.push_back({box, picture, runs});
    return runs;
}

namespace
{
PixelRuns PaintedEllipseRuns(const wxRect& box, std::int32_t width, std::int32_t height)
{
    PixelRuns runs;
    if (width <= 0 || height <= 0)
        return runs;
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
        return runs;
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
    // Every pixel that is not black, as the toolkit's region of the picture with black transparent at
    // tolerance 0 holds, read from the picture's bytes at once.
    const wxImage image = picture.ConvertToImage();
    const unsigned char* data = image.GetData();
    const int stride = 3 * image.GetWidth();
    AppendRuns(
        x0, x1, y0, y1,
        [&](std::int64_t column, std::int64_t row)
        {
            const unsigned char* rgb = data + (row - y0) * stride + 3 * (column - x0);
            return (rgb[0] | rgb[1] | rgb[2]) != 0;
        },
        runs);
    return runs;
}
} // namespace
