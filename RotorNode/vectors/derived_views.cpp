/*
 * Computes the derived views from plain sample vectors. ShownSamples cuts the visible rows out of
 * a plot, and the other functions pass such values to the signal routines, where any return but 0
 * counts as a refusal. Both correlations are scaled through Deviation and Normalise, which turn
 * silent or overflowing input into a false result instead of infinities in the chart.
 */
#include "RotorNode/vectors/derived_views.h"

#include "signal/spectra.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kHammingWindow = 2;

// sqrt of the sum of squares over G - 1; 0 where there is no spread to divide by.
double Deviation(const std::vector<double>& x, size_t count)
{
    if (count < 2)
        return 0;
    double sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += x[i] * x[i];
    return std::sqrt(sum / static_cast<double>(count - 1));
}

bool Finite(const std::vector<double>& values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// out divided by scale; emptied, false, where that gives no number.
bool Normalise(std::vector<double>& out, double scale)
{
    // Tested after dividing, so an overflow in the correlation or in the scale is caught as well.
    for (double& value : out)
        value /= scale;
    if (Finite(out))
        return true;
    out.clear();
    return false;
}
} // namespace

std::vector<double> ShownSamples(const vData& data, double min, double max)
{
    const vDataArg* argument = data.GetX();
    if (!argument || data.GetSize() == 0)
        return {};
    // Rows just outside the view are taken too, and both ends are included.
    const int first = argument->FindIndex(min, -1);
    const int last = argument->FindIndex(max, 1);
    std::vector<double> values;
    for (int i = first; i <= last; ++i)
        values.push_back(data.GetValue(static_cast<unsigned>(i)));
    return values;
}

bool NormalisedCorrelation(const std::vector<double>& x, std::vector<double>& out)
{
    out.clear();
    const int g = static_cast<int>(x.size());
    const double d = Deviation(x, x.size());
    if (d == 0)
        return false;
    // An even G yields G + 1 lags, so room is made for that; an odd G leaves the last element
    // unused.
    std::vector<double> full(x.size() + 1);
    if (CrossCorrelation(x.data(), x.data(), g, full.data()) != 0)
        return false;
    // Lag 0 stands in the middle. For G = 4 the lags are -2 to 2, so three values from index 2 are
    // kept; for G = 5 two values from index 2, lags 0 and 1.
    const int s = g / 2;
    const int length = g % 2 == 0 ? s + 1 : s;
    const double scale = g * d * d;
    out.assign(full.begin() + s, full.begin() + s + length);
    return Normalise(out, scale);
}

bool NormalisedCrossCorrelation(const std::vector<double>& r, const std::vector<double>& y,
                                std::vector<double>& out)
{
    out.clear();
    const size_t g = r.size();
    // This runs before the size test below, so the count is held to what y has; otherwise
    // Deviation would read past a short y.
    const double scale = g * Deviation(r, g) * Deviation(y, std::min(g, y.size()));
    if (y.size() < g || scale == 0)
        return false;
    out.resize(g % 2 == 0 ? g + 1 : g);
    if (CrossCorrelation(r.data(), y.data(), static_cast<int>(g), out.data()) != 0)
    {
        out.clear();
        return false;
    }
    return Normalise(out, scale);
}

bool WaveformSpectrum(const std::vector<double>& x, double dt, std::vector<double>& out, double& df)
{
    // Integer division: 5 samples give 2 lines, and a single sample gives none, which returns
    // false without calling the routine.
    out.assign(x.size() / 2, 0.0);
    df = 0;
    if (out.empty() ||
        AmplitudeSpectrum(x.data(), static_cast<int>(x.size()), kHammingWindow, out.data(), dt, &df) != 0)
    {
        out.clear();
        return false;
    }
    return true;
}

bool SpectrumCepstrum(std::vector<double>& lines)
{
    if (lines.empty())
        return false;
    // The same buffer is input and output, so the spectrum is gone afterwards.
    if (MagnitudeSpectrum(lines.data(), static_cast<int>(lines.size()), lines.data()) != 0)
        return false;
    return Finite(lines);
}
