/*
 * Scrolls and zooms a chart's ranges by passing the X range and each Y range to the same two
 * helpers, which work on ratios for logarithmic ranges and on differences otherwise.
 */
#include "wxCurva/objects/curvarange.h"

#include "wxCurva/objects/curvascale.h"

#include <cmath>

namespace
{
void Shift(double& min, double& max, bool log, double f)
{
    if (log)
    {
        // Both ends must be positive. One factor for both keeps their ratio: 1 to 100 with f 0.5
        // gives factor 10 and so 10 to 1000.
        const double factor = std::pow(10.0, (std::log10(max) - std::log10(min)) * f);
        min *= factor;
        max *= factor;
    }
    else
    {
        const double d = CurvaSpanTimes(min, max, f);
        min += d;
        max += d;
    }
}

void Zoom(double& min, double& max, bool log, double f, double c)
{
    if (log)
    {
        max = max * std::pow(10.0, std::log10(max / c) * f);
        min = min / std::pow(10.0, std::log10(c / min) * f);
    }
    else
    {
        // For 0 to 10 about 4 with f 0.5, max becomes 13 and min becomes -2. A negative f narrows
        // the range.
        max = max + CurvaSpanTimes(c, max, f);
        min = min - CurvaSpanTimes(min, c, f);
    }
}
} // namespace

void wxCurvaRange::ShiftRel(double fx, double fy)
{
    ShiftRelX(fx);
    for (wxCurvaRangeY& entry : y)
        Shift(entry.min, entry.max, entry.log, fy);
}

void wxCurvaRange::ShiftRelX(double fx)
{
    Shift(xmin, xmax, xlog, fx);
}

void wxCurvaRange::ZoomRel(double f, double cx, const double* cy)
{
    Zoom(xmin, xmax, xlog, f, cx);
    ZoomRel(f, cy);
}

void wxCurvaRange::ZoomRel(double f, const double* cy)
{
    // cy must hold a centre for each Y entry, in the same order.
    for (size_t i = 0; i < y.size(); ++i)
        Zoom(y[i].min, y[i].max, y[i].log, f, cy[i]);
}
