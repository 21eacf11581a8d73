// The content of one trend chart: archived values of one quantity with their states and comments, the
// quantity's axis range and alarm levels, and where the current trend period starts. Filled by the machine
// views or by ShowTagTrend and drawn by wxTrendChartFrame::SetTrend.
#pragma once

#include "signal/vdata.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <limits>

struct TrendPlotData
{
    // Name of plot 0 (the archived values).
    wxString name;
    // Description of both plots; the second part of the chart title.
    wxString description;
    // Name of Y axis 0.
    wxString axisName;
    // Unit of both plots and of Y axis 0.
    wxString unit;
    // Range of Y axis 0; NaN (or an empty range) fits the axis to the values.
    double minV = std::numeric_limits<double>::quiet_NaN();
    double maxV = std::numeric_limits<double>::quiet_NaN();
    // Lower alarm, lower warning, upper warning and upper alarm level; NaN draws no line.
    double loLo = std::numeric_limits<double>::quiet_NaN();
    double lo = std::numeric_limits<double>::quiet_NaN();
    double hi = std::numeric_limits<double>::quiet_NaN();
    double hiHi = std::numeric_limits<double>::quiet_NaN();
    // One row per archived value in time order: value 0 the value, value 1 the state id; the argument is
    // the time in seconds since 1970-01-01.
    vData data{2};
    // The row that starts the current trend period; 0 when there is none.
    int startIndex = 0;
    // One text per row of data; empty texts are not drawn.
    wxArrayString labels;
};
