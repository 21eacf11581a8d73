// The chart of the vector charts: a chart window's chart with a start line (marker line 0) that a double
// click in the plot area moves to the cursor, and a text that shows how far the first cursor stands from
// that line.
#pragma once

#include "wxCurva/windows/curvachartex.h"

// The command a moved start line sends to the chart's parent window.
constexpr int wxID_VECTOR_START_LINE = 5116;

class wxDataViewChartEx : public wxCurvaChartEx
{
public:
    // Marker line 0 at 0 on the X axis and text 0, the distance text, bound to the plot area's right edge.
    explicit wxDataViewChartEx(wxWindow* parent);

    // The cursor moves, then the distance text follows it.
    void OnCursorMoving(int x, int y) override;
    // The base behaviour; inside the plot area the start line then moves to the first cursor, command 5116
    // goes to the parent window and the distance text is updated.
    void OnDoubleClick(int x, int y) override;

    // Text 0 = "dx=%+#12.5g" of the first cursor's X less the start line's, both taken at the nearest row
    // of the active plot when the cursor snaps to data points; drawn at once.
    void UpdateCursorDistance();
};
