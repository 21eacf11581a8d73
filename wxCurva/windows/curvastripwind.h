// The strip window: a strip chart above its plot grid in a splitter, fed step by step; the grid's value
// column follows at most once a second.
#pragma once

#include "wxCurva/windows/chartbasewind.h"

#include <wx/timer.h>

#include <cstdint>

class wxStripChart;
class wxStripChartEx;

class wxStripWindow : public wxCurvaBaseWindow
{
public:
    // Without a chart the window makes an empty one.
    wxStripWindow(wxWindow* parent, wxStripChartEx* chart, int id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);

    // An empty name gives a window with an empty strip; otherwise the strip is built from the stored group
    // name and the window loads its settings from there. Null without a configuration.
    static wxStripWindow* CreateFromConf(wxWindow* parent, const wxString& name, long style);

    wxStripChart& StripChart() { return *m_strip; }

    // "SashPosition" (the grid pane's height) and the chart's settings; false without a configuration.
    bool Save() override;
    bool Load() override;

    // The chart's step; an accepted one reaches the grid when the second has changed since the grid's
    // last update, else once the second is over.
    virtual bool AddStep(double x, const double* values, unsigned n);

protected:
    virtual void OnMinMaxChange(wxCommandEvent& event);

    void OnSize(wxSizeEvent& event);

private:
    // The newest step's values into the grid's value column.
    void UpdateGrid();
    void OnGridTimer(wxTimerEvent& event);

    wxStripChart* m_strip;
    int64_t m_lastGridUpdate = 0;
    // Steps the once-a-second rule holds back still reach the grid when the second is over.
    wxTimer m_trailing;

    wxDECLARE_EVENT_TABLE();
};
