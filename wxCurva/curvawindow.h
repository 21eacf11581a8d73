// The chart window for charts with cursors: the cursor's values of every plot in the grid, the cursor
// commands, and the axis ends typed into the range editor.
#pragma once

#include "wxCurva/chartbasewind.h"

#include <wx/datetime.h>

class wxCurvaChartEx;

class wxCurvaWindow : public wxCurvaBaseWindow
{
public:
    // Without a chart the window makes an empty one.
    wxCurvaWindow(wxWindow* parent, wxCurvaChartEx* chart, int id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);

    wxCurvaChartEx& ChartEx() { return *m_chartEx; }

    // "SashPosition" (the grid pane's height) and the chart's settings at the configuration's current path;
    // false without a configuration.
    bool Save() override;
    bool Load() override;

protected:
    virtual void OnCursor(wxCommandEvent& event);
    virtual void OnCursorShow(wxCommandEvent& event);
    virtual void OnCursorBlock(wxCommandEvent& event);
    virtual void OnCursorSnap(wxCommandEvent& event);
    virtual void OnCursorMode(wxCommandEvent& event);
    virtual void OnMinMaxChange(wxCommandEvent& event);

    void OnSize(wxSizeEvent& event);

private:
    wxCurvaChartEx* m_chartEx;
    wxDateTime m_lastUpdate;

    wxDECLARE_EVENT_TABLE();
};
