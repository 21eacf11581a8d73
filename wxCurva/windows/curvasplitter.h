// The splitter of a chart window: the chart above, the plot grid below, and the height of the grid pane
// that the window keeps when it is resized and stores as "SashPosition".
#pragma once

#include <wx/splitter.h>

// The splitter's id; its sash moves reach the window as this command.
constexpr int wxID_CURVA_SPLITTER = 9799;
// The chart pane keeps at least this many pixels.
constexpr int kCurvaMinChartPane = 101;

class wxCurvaSplitter : public wxSplitterWindow
{
public:
    explicit wxCurvaSplitter(wxWindow* parent);

    // Refuses a sash less than kCurvaMinChartPane from the top; otherwise records the grid pane's height.
    bool OnSashPositionChange(int newSashPosition) override;

    int GetGridHeight() const { return m_gridHeight; }
    void SetGridHeight(int height) { m_gridHeight = height; }

private:
    int m_gridHeight = 2;
};
