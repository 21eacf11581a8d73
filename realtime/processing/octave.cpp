/*
 * Sums the squares of spectrum lines into bands of constant relative width and takes the root of
 * each sum. The range of band indices is worked out first from the line spacing and the spectrum's
 * end, and the loop then fills whichever outputs were given. Without a spectrum or a values array
 * it still returns the band count and, if asked, the centres.
 */
#include "realtime/processing/octave.h"

#include "signal/windows.h"

#include <cmath>

namespace
{
// Lines at or beyond the spectrum's end count as 0.
double Square(const double* spectrum, int count, int line)
{
    return line >= 0 && line < count ? spectrum[line] * spectrum[line] : 0.0;
}
} // namespace

int OctaveBands(const double* spectrum, int count, double df, int n, int window, double* centres,
                double* values)
{
    // A negative code would become a huge unsigned one, so it gets the bandwidth 0 and is refused
    // below.
    const double bandwidth = window >= 0 ? GetWindowNoiseBandwidth(static_cast<unsigned>(window)) : 0.0;
    if (n < 1 || !(df > 0.0) || count < 1 || !(bandwidth > 0.0))
        return 0;
    const double e = std::pow(2.0, 0.5 / n);
    const double f = std::pow(2.0, -0.5 / n);
    const double g = 1.41 * e;

    // A band is centre * (e - f) wide, so h is the smallest 2^(k/n) whose band spans one line.
    // With n = 1 and df = 10, h is about 7.09 and the lowest band is k = 3, about 11.3 Hz wide.
    const double h = df / ((e - f) * g);
    const int lowest = h > 1.0 ? static_cast<int>(std::ceil(n * std::log2(h))) : 0;
    const double top = count * df / g;
    // The 0.5 is the half band between a centre and its upper edge, which must not pass count *
    // df.
    const int highest = top > 1.0 ? static_cast<int>(n * std::log2(top) - 0.5) : 0;
    if (lowest >= highest)
        return 0;
    const int bands = highest - lowest + 1;
    for (int j = 0; j < bands; ++j)
    {
        const double centre = g * std::pow(2.0, static_cast<double>(lowest + j) / n);
        if (centres)
            centres[j] = centre;
        if (!values || !spectrum)
            continue;
        const double t = centre * f / df;
        const int i = static_cast<int>(t);
        const double w = (1.0 - (t - i)) / 2.0;
        double power = Square(spectrum, count, i + 1) * (w + 0.5) + Square(spectrum, count, i) * w;
        const double u = centre * e / df;
        const int q = static_cast<int>(u);
        for (int p = i + 2; p < q; ++p)
            power += Square(spectrum, count, p);
        const double v = (1.0 - (u - q)) / 2.0;
        power += Square(spectrum, count, q) * (v + 0.5) + Square(spectrum, count, q + 1) * v;
        values[j] = std::sqrt(power / bandwidth);
    }
    return bands;
}
