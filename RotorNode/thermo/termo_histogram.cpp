/*
 * Turns thermogram temperatures into chart data: histogram bins over the picture or a region, and
 * the profile along a line marker. Both refresh the temperature cache, take the layer for the
 * wanted emissivity and read pixels from it, asking the device just for colours. The overloads
 * that take a device wrap it in a cache that lives for the one call. With colours on, values and
 * colours alternate in the buffer.
 */
#include "RotorNode/thermo/termo_histogram.h"

#include "RotorNode/thermo/line_pixel_walker.h"
#include "RotorNode/thermo/region_scan.h"
#include "RotorNode/thermo/termo_temperatures.h"
#include "devices/camera/deviceirbase.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace
{
// The narrowest bin, degrees.
constexpr double narrowestBin = 0.1;
// The bins reach this far past the maximum, so that the maximum falls into the last bin.
constexpr double binReach = 0.01;
} // namespace

std::int32_t TermoHistogram(wxDeviceIRBase* device, const TermoParams& options, std::vector<double>& buffer,
                            sTermoBins& out, const wxRegion* region, double emissivity)
{
    TermoTemperatures temperatures(device);
    return TermoHistogram(temperatures, options, buffer, out, region, emissivity);
}

std::int32_t TermoHistogram(TermoTemperatures& temperatures, const TermoParams& options,
                            std::vector<double>& buffer, sTermoBins& out, const wxRegion* region,
                            double emissivity)
{
    const sIRInfo& info = temperatures.Refresh();
    const wxRect picture(0, 0, info.width, info.height);
    TermoTemperatures::Layer& layer = temperatures.Of(emissivity);
    wxDeviceIRBase* device = temperatures.Device();
    std::vector<double> collected;
    // Starting values outside the expected temperatures, so that the first pixel replaces both.
    double min = 100000;
    double max = -100000;
    double sum = 0;
    // Keeps the temperatures in visiting order: the bins can be laid out only once min and max are
    // known, and the last value per bin depends on this order.
    const auto collect = [&](std::int32_t column, std::int32_t row)
    {
        const double t = layer.At(column, row);
        collected.push_back(t);
        min = std::min(min, t);
        max = std::max(max, t);
        sum += t;
    };
    // ScanRegion clips to the picture, so a region may reach past its edges.
    if (region)
        ScanRegion(*region, picture, collect);
    else
    {
        collected.reserve(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
        for (std::int32_t row = 0; row < picture.height; ++row)
            for (std::int32_t column = 0; column < picture.width; ++column)
                collect(column, row);
    }
    if (collected.empty() || min > max)
        return 0;
    // With HistSize 50, a span of 20 degrees would allow 200 bins and is held to 50, while a span
    // of 2.55 degrees gives 25.
    const double limit = std::min(static_cast<double>(options.HistSize), (max - min) / narrowestBin);
    const auto bins = static_cast<std::int32_t>(std::trunc(limit));
    if (bins <= 0)
        return 0;
    // For 20 to 30 degrees in 50 bins the width is 10.01 / 50 = 0.2002 and the first centre
    // 20.1001. The maximum falls at 10 / 0.2002 = 49.95, thus in bin 49.
    const double width = (max + binReach - min) / bins;
    out.firstCentre = min + width * 0.5;
    out.width = width;
    out.min = min;
    out.max = max;
    const double n = static_cast<double>(collected.size());
    out.mean = sum / n;

    // With colours, bin k has its count at 2k and its colour at 2k + 1.
    const size_t stride = options.HistGrad ? 2 : 1;
    buffer.assign(static_cast<size_t>(bins) * stride, 0.0);
    // A bin's colour is that of the last temperature counted in it: the camera is asked once per bin.
    std::vector<double> last(static_cast<size_t>(bins), 0.0);
    std::vector<bool> counted(static_cast<size_t>(bins), false);
    for (const double t : collected)
    {
        // The upper bound guards the index against rounding at the maximum.
        const auto k = std::min(static_cast<std::int32_t>((t - min) / width), bins - 1);
        buffer[k * stride] += 1;
        last[k] = t;
        counted[k] = true;
    }
    if (options.HistGrad)
    {
        for (std::int32_t k = 0; k < bins; ++k)
            if (counted[k])
                buffer[k * stride + 1] = static_cast<double>(device->GetColour(last[k]));
    }
    // Done after counting; n is the number of pixels read, so the percentages add up to 100 apart
    // from rounding.
    if (options.HistProc)
    {
        for (std::int32_t k = 0; k < bins; ++k)
            buffer[k * stride] = buffer[k * stride] * 100 / n;
    }
    return bins;
}

std::int32_t TermoTemperatureLine(wxDeviceIRBase* device, const sIRMarker& marker, bool grad,
                                  std::vector<double>& buffer)
{
    TermoTemperatures temperatures(device);
    return TermoTemperatureLine(temperatures, marker, grad, buffer);
}

std::int32_t TermoTemperatureLine(TermoTemperatures& temperatures, const sIRMarker& marker, bool grad,
                                  std::vector<double>& buffer)
{
    // Cleared before clipping, so a marker wholly outside the picture leaves an empty buffer with
    // the result 0.
    buffer.clear();
    const sIRInfo& info = temperatures.Refresh();
    LinePixelWalker walker;
    // The end point is summed in 64 bits because start plus extent may exceed the int range.
    walker.Init(marker.x, marker.y, std::int64_t(marker.x) + marker.w, std::int64_t(marker.y) + marker.h);
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!walker.ClipTo(info.width, info.height, x, y))
        return 0;
    TermoTemperatures::Layer& layer = temperatures.Of(marker.emissivity);
    wxDeviceIRBase* device = temperatures.Device();
    std::int32_t points = 0;
    // ClipTo has already set x and y to the first pixel inside, so that pixel is read before the
    // first Next.
    do
    {
        const double t = layer.At(x, y);
        buffer.push_back(t);
        if (grad)
            buffer.push_back(static_cast<double>(device->GetColour(t)));
        // Counts pixels, not buffer entries: with grad the buffer holds twice as many.
        ++points;
    } while (walker.Next(x, y));
    return points;
}

wxString TermoStatsText(double min, double max, double mean)
{
    return wxString::Format(_("Tmin = %6.1lf\nTmax = %6.1lf\nTmean= %6.1lf"), min, max, mean);
}
