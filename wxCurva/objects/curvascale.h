// The arithmetic of an axis apart from its drawing: the range with its margins and constraints, pixels of
// values and values of pixels on linear and logarithmic scales, and the choice of tick steps.
#pragma once

#include <limits>

// Pixel positions are kept within this distance of the plot area, so that a deep zoom cannot overflow an
// int and the drawing back-end still takes every coordinate.
constexpr int kCurvaMaxPixel = 1 << 22;

// Pen widths and fixed axis thicknesses are kept below this: wider than any screen, and small enough that
// the sums of the layout and of the drawing stay far inside an int.
constexpr int kCurvaMaxWidth = 1 << 14;

// A walk over tick values stops after this many ticks; the step is refitted to stay below it.
constexpr int kCurvaMaxTicks = 2000;

// The two ways a value becomes a pixel. Axis positions (D2P, ticks, grid) and cursors carried into a
// resized plot area round half up, so that a position and its value survive a round trip through P2D; plot
// rows and objects placed by a layout truncate towards zero, as the plots have always been drawn, so that
// a stored chart looks the same. Both clamp, so a deep zoom cannot overflow an int.

// e rounded half up (ceil(e), or floor(e) when ceil(e) - e > 0.5), clamped to +-kCurvaMaxPixel; NaN gives
// -kCurvaMaxPixel.
int CurvaRoundPixel(double e);

// The same clamped, truncated towards zero.
int CurvaTruncPixel(double e);

// (hi - lo) * f, (hi - lo) / d and the share (v - lo) / (hi - lo) of the way from lo to hi at v: as
// written where the differences fit in a double, else from the ends scaled first, so that a range between
// finite ends wider than the doubles hold (-DBL_MAX to DBL_MAX) keeps its proportions.
double CurvaSpanTimes(double lo, double hi, double f);
double CurvaSpanOver(double lo, double hi, double d);
double CurvaShare(double v, double lo, double hi);

// Decimal tick steps for the span lo..hi over length pixels with labels extent pixels long; false (step and
// first untouched) when length <= 0 or the span is empty.
bool CurvaDecimalStep(double lo, double hi, int length, int extent, double& step, double& first);

// Calendar-like steps for lo..hi in seconds; false as above.
bool CurvaTimeStep(double lo, double hi, int length, int extent, double& step, double& first);

// Widens a step that would give more than kCurvaMaxTicks ticks over lo..hi (or is not a positive number) to
// a power of ten that gives fewer, and sets first to its first multiple not below lo.
void CurvaLimitTicks(double lo, double hi, double& step, double& first);

// Range, scale, margins and constraints of one axis.
class wxCurvaScale
{
public:
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    bool GetLogScale() const { return m_log; }
    void SetLogScale(bool log) { m_log = log; }
    // The log flag set over more than two decades: ticks then stand at powers of ten.
    bool IsEffectiveLog() const;

    double GetExtraMin() const { return m_extraMin; }
    void SetExtraMin(double extra) { m_extraMin = extra; }
    double GetExtraMax() const { return m_extraMax; }
    void SetExtraMax(double extra) { m_extraMax = extra; }
    double GetConstrMin() const { return m_constrMin; }
    double GetConstrMax() const { return m_constrMax; }
    bool HasConstrMin() const;
    bool HasConstrMax() const;
    bool IsConstrMinFixed() const { return m_constrMinFixed; }
    bool IsConstrMaxFixed() const { return m_constrMaxFixed; }
    void SetConstrMin(double value, bool fixed);
    void SetConstrMax(double value, bool fixed);

    // Orders a and b into the range; false (nothing changes) when they are equal, not comparable, not
    // finite, or not positive on a log scale. The constraints then clamp or fix the ends.
    bool SetRange(double a, double b);

    // Pixel of value v over length pixels: horizontal 0 at min, vertical length at min and 0 at max.
    int D2P(double v, int length, bool vertical) const;
    double P2D(int pixel, int length, bool vertical) const;

    // Widens a data range by the margins.
    void CalcExtraMinMax(double& min, double& max) const;

private:
    double m_min = 0;
    double m_max = 1;
    bool m_log = false;
    double m_extraMin = 0;
    double m_extraMax = 0;
    double m_constrMin = std::numeric_limits<double>::quiet_NaN();
    bool m_constrMinFixed = false;
    double m_constrMax = std::numeric_limits<double>::quiet_NaN();
    bool m_constrMaxFixed = false;
};
