/*
 * Maps axis values to pixels and back, picks the steps at which ticks fall, and keeps the range
 * the mapping uses. SetRange accepts or refuses the two ends and then applies the constraints; D2P
 * and P2D read the result, on a logarithmic scale by way of log10. The two step functions return
 * false and leave their outputs alone when length or span is unusable, and CurvaLimitTicks
 * replaces a step that gives too many ticks or does not advance. Pixel values are clamped before
 * their cast to int.
 */
#include "wxCurva/curvascale.h"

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

double Clamped(double e)
{
    // A NaN would pass through std::clamp, and casting it to int is undefined, so it goes to the
    // low end.
    if (std::isnan(e))
        return -kCurvaMaxPixel;
    return std::clamp(e, double(-kCurvaMaxPixel), double(kCurvaMaxPixel));
}

// The first multiple of step not below lo, from the multiple the caller rounded lo/step to.
double FirstTick(double multiple, double step, double lo)
{
    // Callers round with floor or trunc, so the candidate can lie one step low but no more: lo 7
    // and step 5 give 5, then 10.
    double first = multiple * step;
    if (first < lo)
        first += step;
    return first;
}
} // namespace

int CurvaRoundPixel(double e)
{
    e = Clamped(e);
    double r = std::ceil(e);
    // A half goes to the higher pixel, below zero too: 2.5 becomes 3 and -2.5 becomes -2.
    if (r - e > 0.5)
        r = std::floor(e);
    return static_cast<int>(r);
}

int CurvaTruncPixel(double e)
{
    return static_cast<int>(Clamped(e));
}

bool CurvaDecimalStep(double lo, double hi, int length, int extent, double& step, double& first)
{
    const double span = std::fabs(hi - lo);
    if (length <= 0 || !(span > kDecimalSpanLimit) || !std::isfinite(span))
        return false;
    // f is the power of ten at or below the span and k the pixels it covers. A span of 200 over
    // 800 pixels gives f 100 and k 400; with labels 80 apart r is 5, so the step is 20.
    const double f = std::pow(10.0, std::floor(std::log10(span)));
    const int k = std::max(1, static_cast<int>(length / (span / f)));
    const double d = LabelDistance(extent);
    if (k < d)
    {
        const double multiple = std::max(1.0, std::floor(d / k));
        step = std::floor((hi - lo) / f) + 1 > 1 ? multiple * f : f;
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
    if (length <= 0 || !(span > kTimeSpanLimit) || !std::isfinite(span))
        return false;
    struct Base
    {
        double below;
        double seconds;
    };
    static const Base bases[] = {{0.48, 15}, {1.8, 60},   {3.5, 120},   {9, 300},       {29, 1200},
                                 {49, 3600}, {148, 7200}, {590, 14400}, {14400, 86400}, {100800, 1728000}};
    const double perPixel = span / length;
    double b = 7776000;
    // The first match wins, so the bases must stay in ascending order of below.
    for (const Base& base : bases)
        if (perPixel < base.below)
        {
            b = base.seconds;
            break;
        }
    // Enough base steps are joined to keep the labels apart: 3600 seconds over 600 pixels take b
    // 300 and n 13, then 13 * 80 / 600 floors to 1 and the step is 600.
    const double n = std::floor((hi - lo) / b) + 1;
    step = (std::floor(n * LabelDistance(extent) / length) + 1) * b;
    first = FirstTick(std::trunc(lo / step), step, lo);
    return true;
}

void CurvaLimitTicks(double lo, double hi, double& step, double& first)
{
    const double span = hi - lo;
    if (!(span > 0) || !std::isfinite(span))
        return;
    // The last test catches a step too small to change first, with which a loop adding it would
    // never end.
    if (step > 0 && span / step <= kCurvaMaxTicks && first + step != first)
        return;
    step = std::pow(10.0, std::ceil(std::log10(span / kCurvaMaxTicks)));
    // Where lo is so large that such a step does not move it, a step of one unit in its last digit does.
    const double least =
        std::nextafter(std::fabs(lo), std::numeric_limits<double>::infinity()) - std::fabs(lo);
    step = std::max(step, least);
    first = FirstTick(std::floor(lo / step), step, lo);
}

bool wxCurvaScale::IsEffectiveLog() const
{
    return m_log && m_min > 0 && std::fabs(m_max / m_min) > 100;
}

bool wxCurvaScale::HasConstrMin() const
{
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
    // A fixed constraint replaces the end, any other can only narrow the range: 0 to 10 with a
    // minimum of -5 still starts at 0 unless it is fixed.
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
        v = std::log10(v);
    }
    const int e = CurvaRoundPixel((v - lo) * length / (hi - lo));
    return vertical ? length - e : e;
}

double wxCurvaScale::P2D(int pixel, int length, bool vertical) const
{
    if (length <= 0)
        return m_min;
    double lo = m_min, hi = m_max;
    if (m_log)
    {
        lo = std::log10(lo);
        hi = std::log10(hi);
    }
    const double u =
        vertical ? double(length - pixel) * (hi - lo) / length + lo : (hi - lo) * pixel / length + lo;
    return m_log ? std::pow(10.0, u) : u;
}

void wxCurvaScale::CalcExtraMinMax(double& min, double& max) const
{
    const double m0 = min;
    if (m_extraMin > 0)
    {
        if (m_log)
        {
            if (min <= 0)
                min = max * 0.0001;
            min = std::pow(10.0, std::log10(min) - (std::log10(max) - std::log10(min)) * m_extraMin);
        }
        else
            min = min - (max - min) * m_extraMin;
    }
    // On a linear scale max grows by a share of the range already widened below: 0 to 100 with 0.1
    // on both sides becomes -10 to 111. The logarithmic branch goes back to m0.
    if (m_extraMax > 0)
    {
        if (m_log)
        {
            const double low = m0 <= 0 ? max * 0.0001 : m0;
            max = std::pow(10.0, std::log10(max) + (std::log10(max) - std::log10(low)) * m_extraMax);
        }
        else
            max = max + (max - min) * m_extraMax;
    }
}
