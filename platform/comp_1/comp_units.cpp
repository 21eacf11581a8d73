/*
 * Rescales spectra and waveforms in place by walking the order A, V, S one step at a time. Both
 * converters hand a function for a single line or waveform to ConvertLines, which takes the
 * direction and the number of passes from UnitOrder. Spectra are scaled in the frequency domain,
 * waveforms go through the signal filters.
 */
#include "platform/comp_1/comp_units.h"

#include "signal/filters.h"

#include <cmath>
#include <cstdlib>

int UnitOrder(char unit)
{
    return unit == 'V' ? 1 : unit == 'S' ? 2 : 0;
}

namespace
{
// Runs convert(line, integrate) on each of the navg lines of len values, once per step from unit from to
// unit to (integrating towards displacement); false when the units are of the same order.
template <class Convert>
bool ConvertLines(double* values, int len, int navg, char from, char to, Convert convert)
{
    const int a = UnitOrder(from);
    const int b = UnitOrder(to);
    if (a == b)
        return false;
    // From A to S this makes |2 - 0| = 2 integrating passes, from S to V one differentiating pass.
    for (int pass = 0; pass < std::abs(b - a); ++pass)
    {
        for (int i = 0; i < navg; ++i)
            convert(values + static_cast<long>(i) * len, a < b);
    }
    return true;
}
} // namespace

bool ConvertSpectrum(double* values, int len, int navg, double df, char from, char to)
{
    return ConvertLines(values, len, navg, from, to,
                        [len, df](double* line, bool integrate)
                        {
                            for (int j = 1; j < len; ++j)
                            {
                                const double f = j * df;
                                // The 0.001 carries the unit prefixes of one step: at 10 Hz w is
                                // about 0.0628, so 1 m/s^2 becomes about 15.9 mm/s.
                                const double w = 2 * M_PI * f * 0.001;
                                if (integrate)
                                {
                                    line[j] /= w;
                                    // Applied in each pass: a 4 Hz line gets 0.25 per step and
                                    // 0.0625 from A to S. Differentiation does not undo it.
                                    if (f < 8)
                                        line[j] *= (f / 8) * (f / 8);
                                }
                                else
                                    line[j] *= w;
                            }
                        });
}

bool ConvertWave(double* values, int len, int navg, double dt, char from, char to)
{
    return ConvertLines(values, len, navg, from, to,
                        [len, dt](double* wave, bool integrate)
                        {
                            if (integrate)
                                Integrate(wave, len, dt, wave, NAN, NAN);
                            else
                                Differentiate(wave, len, dt, wave, NAN, NAN);
                            // Integrating m/s^2 gives m/s, hence times 1000 for mm/s; the step
                            // from mm/s to um needs the same factor.
                            const double scale = integrate ? 1000.0 : 0.001;
                            for (int j = 0; j < len; ++j)
                                wave[j] *= scale;
                        });
}
