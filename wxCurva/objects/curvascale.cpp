/*
 * Converts between axis values and pixels, picks label steps for decimal and time axes, and keeps
 * a scale's range within its constraints. The span helpers at the base return finite results even
 * where hi - lo overflows a double, and the step functions, the conversions and the margins build
 * on them. Step functions report false and leave step and first untouched when the range or length
 * is unusable. Pixel results pass through one clamp before they become integers.
 */
#include "wxCurva/objects/curvascale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kDecimalSpanLimit = 2.220446049250313e-16;
constexpr double kTimeSpanLimit = 1.1920928955078125e-07;

// The least distance between two labels, in pixels.
double LabelDistance(int extent)
{
    return std::max(80.0, 2.0 * extent);
}

// Converting a double outside the range of int is undefined, so values are limited first. NaN
// needs its own test because std::clamp would pass it through.
double Clamped(double e)
{
    if (std::isnan(e))
        return -kCurvaMaxPixel;
    return std::clamp(e, double(-kCurvaMaxPixel), double(kCurvaMaxPixel));
}

// The first multiple of step not below lo, from the multiple the caller rounded lo/step to. Next to
// -DBL_MAX the multiple below lo may lie beyond the doubles; the one above it does not.
double FirstTick(double multiple, double step, double lo)
{
    double first = multiple * step;
    if (!std::isfinite(first))
        first = (multiple + 1) * step;
    else if (first < lo)
        first += step;
    return first;
}

// A step beyond the doubles (labels too wide for a range near their limits) becomes the widest multiple of
// its unit that a double holds.
double Representable(double step, double unit)
{
    return std::isfinite(step) ? step : std::floor(std::numeric_limits<double>::max() / unit) * unit;
}

bool IsFiniteRange(double lo, double hi)
{
    return std::isfinite(lo) && std::isfinite(hi);
}
} // namespace

// Two finite ends can lie further apart than a double holds: from -1e308 to 1e308 the difference
// is infinite, but with f 0.25 the separate products still give 5e307.
double CurvaSpanTimes(double lo, double hi, double f)
{
    const double span = hi - lo;
    return std::isfinite(span) ? span * f : hi * f - lo * f;
}

double CurvaSpanOver(double lo, double hi, double d)
{
    const double span = hi - lo;
    return std::isfinite(span) ? span / d : hi / d - lo / d;
}

double CurvaShare(double v, double lo, double hi)
{
    const double below = v - lo, span = hi - lo;
    if (std::isfinite(below) && std::isfinite(span))
        return below / span;
    // Halving each term keeps the differences finite and leaves their ratio unchanged.
    return (v / 2 - lo / 2) / (hi / 2 - lo / 2);
}

int CurvaRoundPixel(double e)
{
    e = Clamped(e);
    double r = std::ceil(e);
    // Halves go up: 2.5 gives 3 and -2.5 gives -2, while 2.4 gives 2.
    if (r - e > 0.5)
        r = std::floor(e);
    return static_cast<int>(r);
}

int CurvaTruncPixel(double e)
{
    // Drops the fraction towards zero, so -0.7 gives 0 where CurvaRoundPixel gives -1.
    return static_cast<int>(Clamped(e));
}

bool CurvaDecimalStep(double lo, double hi, int length, int extent, double& step, double& first)
{
    const double span = std::fabs(hi - lo);
    // The negated comparison also rejects a NaN span.
    if (length <= 0 || !(span > kDecimalSpanLimit) || !IsFiniteRange(lo, hi))
        return false;
    // A span beyond the doubles has its decade taken from a tenth of it.
    const double decade =
        std::isfinite(span) ? std::log10(span) : std::log10(std::fabs(CurvaSpanOver(lo, hi, 10))) + 1;
    // f is the power of ten at or below the span, and k the pixels it covers. For 0 to 100 over
    // 500 pixels with extent 30, f is 100, k is 500 and the label distance 80, so r is 6 and the
    // step f / 5 = 20, which puts labels 100 pixels apart.
    const double f = std::pow(10.0, std::floor(decade));
    const int k = std::max(1, static_cast<int>(length / std::fabs(CurvaSpanOver(lo, hi, f))));
    const double d = LabelDistance(extent);
    if (k < d)
    {
        const double multiple = std::max(1.0, std::floor(d / k));
        // With hi below lo the signed count is not above 1, and the step stays at f.
        step = std::floor(CurvaSpanOver(lo, hi, f)) + 1 > 1 ? Representable(multiple * f, f) : f;
    }
    else if (k > d)
    {
        const int r = static_cast<int>(k / d);
        step = r >= 5 ? f / 5 : r == 4 ? f / 4 : r >= 2 ? f / 2 : f;
    }
    else
        step = f;
    first = FirstTick(std::floor(lo / step), step, lo);
    return true;
}

bool CurvaTimeStep(double lo, double hi, int length, int extent, double& step, double& first)
{
    const double span = std::fabs(hi - lo);
    if (length <= 0 || !(span > kTimeSpanLimit) || !IsFiniteRange(lo, hi))
        return false;
    struct Base
    {
        double below;
        double seconds;
    };
    static const Base bases[] = {{0.48, 15}, {1.8, 60},   {3.5, 120},   {9, 300},       {29, 1200},
                                 {49, 3600}, {148, 7200}, {590, 14400}, {14400, 86400}, {100800, 1728000}};
    const double perPixel = std::fabs(CurvaSpanOver(lo, hi, length));
    // Used when the range is coarser per pixel than the last entry of the table, which is searched
    // in ascending order, so the first match is the finest base.
    double b = 7776000;
    for (const Base& base : bases)
        if (perPixel < base.below)
        {
            b = base.seconds;
            break;
        }
    // For 0 to 3600 over 600 pixels with extent 30, a pixel covers 6, which selects base 300. Then
    // n is 13, 13 * 80 / 600 is 1.73, and the step becomes 2 * 300 = 600.
    const double n = std::floor(CurvaSpanOver(lo, hi, b)) + 1;
    step = Representable((std::floor(n * LabelDistance(extent) / length) + 1) * b, b);
    first = FirstTick(std::trunc(lo / step), step, lo);
    return true;
}

void CurvaLimitTicks(double lo, double hi, double& step, double& first)
{
    if (!(hi > lo) || !IsFiniteRange(lo, hi))
        return;
    // A step can be too small to change first at all, as 1e17 + 1 equals 1e17 in a double, and
    // repeated adding would then never advance. Such a step is replaced just as one that gives too
    // many ticks is.
    if (step > 0 && CurvaSpanOver(lo, hi, step) <= kCurvaMaxTicks && first + step != first)
        return;
    // Rounding the exponent up keeps the count within the limit.
    step = std::pow(10.0, std::ceil(std::log10(CurvaSpanOver(lo, hi, kCurvaMaxTicks))));
    // Where lo is so large that such a step does not move it, a step of one unit in its last digit does;
    // the largest double has no neighbour above, so its unit is the distance below.
    const double magnitude = std::fabs(lo);
    const double above = std::nextafter(magnitude, std::numeric_limits<double>::infinity());
    const double least =
        std::isfinite(above) ? above - magnitude : magnitude - std::nextafter(magnitude, 0.0);
    step = std::max(step, least);
    first = FirstTick(std::floor(lo / step), step, lo);
}

bool wxCurvaScale::IsEffectiveLog() const
{
    // The ratio must exceed 100: 1 to 1000 qualifies, 1 to 100 does not. The conversions below
    // follow m_log alone.
    return m_log && m_min > 0 && std::fabs(m_max / m_min) > 100;
}

bool wxCurvaScale::HasConstrMin() const
{
    // NaN stands for no constraint, so setting NaN removes one.
    return !std::isnan(m_constrMin);
}

bool wxCurvaScale::HasConstrMax() const
{
    return !std::isnan(m_constrMax);
}

void wxCurvaScale::SetConstrMin(double value, bool fixed)
{
    m_constrMin = value;
    m_constrMinFixed = fixed;
}

void wxCurvaScale::SetConstrMax(double value, bool fixed)
{
    m_constrMax = value;
    m_constrMaxFixed = fixed;
}

bool wxCurvaScale::SetRange(double a, double b)
{
    // A rejected range leaves the scale as it was; ends given in reverse order are swapped.
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    if (m_log && std::min(a, b) <= 0)
        return false;
    if (a < b)
        m_min = a, m_max = b;
    else if (a > b)
        m_min = b, m_max = a;
    else
        return false;
    // A fixed constraint replaces the end, a loose one only limits it. With a minimum of 2, a
    // request from 5 to 10 keeps 5 if loose and starts at 2 if fixed; a request from 0 starts at 2
    // either way.
    if (HasConstrMin())
        m_min = m_constrMinFixed ? m_constrMin : std::max(m_min, m_constrMin);
    if (HasConstrMax())
        m_max = m_constrMaxFixed ? m_constrMax : std::min(m_max, m_constrMax);
    return true;
}

int wxCurvaScale::D2P(double v, int length, bool vertical) const
{
    double lo = m_min, hi = m_max;
    if (m_log)
    {
        lo = std::log10(lo);
        hi = std::log10(hi);
        // Zero or a negative value has no finite logarithm; it ends at the lower pixel limit
        // through the clamp.
        v = std::log10(v);
    }
    double e = (v - lo) * length / (hi - lo);
    if (!std::isfinite(e))
        e = CurvaShare(v, lo, hi) * length;
    const int p = CurvaRoundPixel(e);
    // Vertical pixels count from the top, so on 0 to 10 over 200 pixels the value 2.5 gives 50
    // across but 150 down.
    return vertical ? length - p : p;
}

double wxCurvaScale::P2D(int pixel, int length, bool vertical) const
{
    // Guards the divisions by length below.
    if (length <= 0)
        return m_min;
    double lo = m_min, hi = m_max;
    if (m_log)
    {
        lo = std::log10(lo);
        hi = std::log10(hi);
    }
    const double along = vertical ? double(length) - pixel : pixel;
    double u = vertical ? along * (hi - lo) / length + lo : (hi - lo) * along / length + lo;
    if (!std::isfinite(u))
    {
        // Between the ends of a span beyond the doubles.
        const double share = along / length;
        u = lo * (1 - share) + hi * share;
    }
    return m_log ? std::pow(10.0, u) : u;
}

void wxCurvaScale::CalcExtraMinMax(double& min, double& max) const
{
    // The logarithmic upper margin is measured from the min passed in, not from the one widened
    // below.
    const double m0 = min;
    if (m_extraMin > 0)
    {
        if (m_log)
        {
            // A logarithmic range needs a positive lower end, so four decades below max stands in:
            // 0.1 for a max of 1000.
            if (min <= 0)
                min = max * 0.0001;
            // For 1 to 100 with a margin of 0.5, half of the two decades is added below, giving
            // 0.1.
            min = std::pow(10.0, std::log10(min) - (std::log10(max) - std::log10(min)) * m_extraMin);
        }
        else
            min = min - CurvaSpanTimes(min, max, m_extraMin);
    }
    if (m_extraMax > 0)
    {
        if (m_log)
        {
            const double low = m0 <= 0 ? max * 0.0001 : m0;
            max = std::pow(10.0, std::log10(max) + (std::log10(max) - std::log10(low)) * m_extraMax);
        }
        else
            max = max + CurvaSpanTimes(min, max, m_extraMax);
    }
}
