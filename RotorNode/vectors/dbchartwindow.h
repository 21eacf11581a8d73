// The chart window of trend charts: its plot grid has a State column that shows the name and colour of the
// state of each plot's value at the chart cursor.
#pragma once

#include "wxCurva/windows/curvawindow.h"

class wxScalarStatesMap;

// The plot grid's columns of this window: the chart library's with "State" before "Description".
constexpr int kTrendGridState = 6;
constexpr int kTrendGridDescription = 7;

class wxDbChartWindow : public wxCurvaWindow
{
public:
    // Without a chart the window makes an empty one with its menus.
    wxDbChartWindow(wxWindow* parent, wxCurvaChartEx* chart, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);
    ~wxDbChartWindow() override;

    // Borrowed: the window never deletes it; null shows no states.
    void SetStateMap(wxScalarStatesMap* map) { m_stateMap = map; }
    wxScalarStatesMap* GetStateMap() const { return m_stateMap; }

protected:
    // The window's own cursor read-out, then each plot's state at the cursor X: the row at or below it for
    // a plot in steps, the nearest row otherwise. A plot without state values, or a window without a map,
    // gets an empty State cell; a state the map does not know leaves the cell as it was.
    void OnCursor(wxCommandEvent& event) override;

private:
    void ShowPlotState(int plot, double x);

    wxScalarStatesMap* m_stateMap = nullptr;
};
