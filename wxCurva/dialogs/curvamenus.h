// The context menus of the chart windows' charts: chart, axis, plot and text. The cursor chart and the
// strip chart build them here; the strip chart's chart menu has no cursor items.
#pragma once

#include <wx/menu.h>

class wxCurvaBase;
class wxCurvaChart;

// With cursors, the cursor items show the state of the chart's first cursor.
wxMenu* CurvaMenuChart(wxCurvaBase& chart, wxCurvaChart* cursors);
// axis -1: the X axis, else that Y axis.
wxMenu* CurvaMenuAxis(wxCurvaBase& chart, int axis);
// The pen submenus of plot i, which report a change as command 6000 with i, then its setup.
wxMenu* CurvaMenuPlot(wxCurvaBase& chart, unsigned plot);
wxMenu* CurvaMenuText(unsigned text);
