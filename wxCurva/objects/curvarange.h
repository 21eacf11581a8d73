// The ranges of all axes of a chart as one value, for scroll and zoom arithmetic.
#pragma once

#include <vector>

struct wxCurvaRangeY
{
    double min;
    double max;
    bool log;
};

class wxCurvaRange
{
public:
    // Moves every range by a fraction of its span (the X part by fx, the Y entries by fy); positive fractions
    // move towards larger values, multiplicatively on logarithmic ranges.
    void ShiftRel(double fx, double fy);
    // The same for the X part alone (horizontal scrolling).
    void ShiftRelX(double fx);
    // Moves each end away from its centre by f times its distance to it: X about cx, Y entry i about cy[i].
    void ZoomRel(double f, double cx, const double* cy);
    // The same for the Y entries only.
    void ZoomRel(double f, const double* cy);

    double xmin = 0;
    double xmax = 0;
    bool xlog = false;
    std::vector<wxCurvaRangeY> y;
};
