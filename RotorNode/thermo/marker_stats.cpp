#include "RotorNode/thermo/marker_stats.h"

#include "RotorNode/thermo/line_pixel_walker.h"
#include "devices/camera/deviceirbase.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// The start values of a region's extremes, kept when the region holds no pixel.
constexpr double regionMinStart = 100000;
constexpr double regionMaxStart = -100000;

// x + w in the coordinates' own width; a stored marker may hold any pair.
std::int32_t Offset(std::int32_t v, std::int32_t extent)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(extent));
}

void LineStats(wxDeviceIRBase& device, sIRMarker& marker)
{
    const double e = marker.emissivity;
    std::int32_t px = marker.x;
    std::int32_t py = marker.y;
    const double first = device.GetTemperature(px, py, e);
    double sum = first;
    long long n = 1;
    marker.min = marker.max = first;
    marker.minPos = marker.maxPos = wxPoint(px, py);
    LinePixelWalker walker;
    walker.Init(px, py, Offset(marker.x, marker.w), Offset(marker.y, marker.h));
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

wxRegion MarkerRegion(const sIRMarker& marker, std::int32_t width, std::int32_t height)
{
    const wxRect box = wxRect(wxPoint(marker.x, marker.y), wxSize(marker.w, marker.h));
    switch (marker.type)
    {
        case TERMO_MARKER_RECT:
        {
            wxRect normal(marker.w < 0 ? Offset(marker.x, marker.w) : marker.x,
                          marker.h < 0 ? Offset(marker.y, marker.h) : marker.y, std::abs(marker.w),
                          std::abs(marker.h));
            return normal.IsEmpty() ? wxRegion() : wxRegion(normal);
        }
        case TERMO_MARKER_ELLIPSE:
            return MakeEllipseRegion(box, width, height);
        default:
        {
            const int count = marker.VertexCount();
            return count < 1 ? wxRegion()
                             : wxRegion(static_cast<size_t>(count), marker.vertices.data(), wxODDEVEN_RULE);
        }
    }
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
    for (std::int32_t row = 0; row < info.height; ++row)
    {
        for (std::int32_t column = 0; column < info.width; ++column)
        {
            if (region.Contains(column, row) != wxInRegion)
                continue;
            const double t = device.GetTemperature(column, row, marker.emissivity);
            if (t > max)
            {
                max = t;
                marker.maxPos = wxPoint(column, row);
            }
            if (t < min)
            {
                min = t;
                marker.minPos = wxPoint(column, row);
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
    wxBitmap picture(width, height, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetPen(*wxWHITE_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawEllipse(box);
    }
    return wxRegion(picture, *wxBLACK, 0);
}
