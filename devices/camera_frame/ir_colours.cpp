/*
 * Computes dew points and strip columns without keeping state between calls.
 */
#include "devices/camera_frame/ir_colours.h"

#include <cmath>

namespace
{
constexpr double kMagnusA = 17.27;
constexpr double kMagnusB = 237.7;
} // namespace

std::optional<double> DewPointOf(double ambient, double humidity)
{
    // The negated test also turns away NaN.
    if (!(humidity > 0))
        return std::nullopt;
    const double gamma = std::log(humidity) + kMagnusA * ambient / (ambient + kMagnusB);
    if (!std::isfinite(gamma) || gamma >= kMagnusA)
        return std::nullopt;
    return kMagnusB * gamma / (kMagnusA - gamma);
}

int PaletteColumn(double temperature, double low, double high, int width)
{
    if (!(low < high))
        return temperature <= low ? 0 : width - 1;
    const double x = (temperature - low) / (high - low) * (width - 1);
    // With 256 columns over 20 to 40 degrees, 30 gives 127.5 and goes up to 128.
    double n = std::ceil(x);
    if (n - x > 0.5)
        n = std::floor(x);
    // NaN ends here too, before the cast to int.
    if (!(n > 0))
        return 0;
    if (n > width - 1)
        return width - 1;
    return static_cast<int>(n);
}
