#include "platform/comp_1/comp_units.h"

#include "signal/filters.h"

#include <cmath>
#include <cstdlib>

int UnitOrder(char unit)
{
    return unit == 'V' ? 1 : unit == 'S' ? 2 : 0;
}

bool ConvertSpectrum(double* values, int len, int navg, double df, char from, char to)
{
    const int a = UnitOrder(from);
    const int b = UnitOrder(to);
    if (a == b)
        return false;
    for (int pass = 0; pass < std::abs(b - a); ++pass)
    {
        for (int i = 0; i < navg; ++i)
        {
            double* line = values + static_cast<long>(i) * len;
            for (int j = 1; j < len; ++j)
            {
                const double f = j * df;
                const double w = 2 * M_PI * f * 0.001;
                if (a < b)
                {
                    line[j] /= w;
                    if (f < 8)
                        line[j] *= (f / 8) * (f / 8);
                }
                else
                    line[j] *= w;
            }
        }
    }
    return true;
}

bool ConvertWave(double* values, int len, int navg, double dt, char from, char to)
{
    const int a = UnitOrder(from);
    const int b = UnitOrder(to);
    if (a == b)
        return false;
    for (int pass = 0; pass < std::abs(b - a); ++pass)
    {
        for (int i = 0; i < navg; ++i)
        {
            double* wave = values + static_cast<long>(i) * len;
            if (a < b)
                Integrate(wave, len, dt, wave, NAN, NAN);
            else
                Differentiate(wave, len, dt, wave, NAN, NAN);
            const double scale = a < b ? 1000.0 : 0.001;
            for (int j = 0; j < len; ++j)
                wave[j] *= scale;
        }
    }
    return true;
}
