// The chart window for charts with cursors: the cursor's values of every plot in the grid, the cursor
// commands, and the axis ends typed into the range editor.
#pragma once

#include "wxCurva/windows/chartbasewind.h"

#include <wx/datetime.h>
#include <wx/timer.h>

#include <vector>

class wxCurvaChartEx;
class wxCurvaTextCtrl;

// The id of the read-out fields beside the axes.
constexpr int wxID_CURVA_READOUT = 9699;

class wxCurvaWindow : public wxCurvaBaseWindow
{
public:
    // Without a chart the window makes an empty one.
    wxCurvaWindow(wxWindow* parent, wxCurvaChartEx* chart, int id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);

    // An empty name gives a window with an empty chart; otherwise the chart is built from the stored group
    // name and the window loads its settings from there. Null without a configuration.
    static wxCurvaWindow* CreateFromConf(wxWindow* parent, const wxString& name, long style);

    wxCurvaChartEx& ChartEx() { return *m_chartEx; }
    // The read-out fields of X and of each Y axis.
    wxCurvaTextCtrl* ReadoutX() const { return m_readX; }
    const std::vector<wxCurvaTextCtrl*>& ReadoutsY() const { return m_readY; }

    // Also makes one Y read-out per Y axis, shown for a visible cross cursor.
    void SynchronizeAll() override;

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
    // The values under the cursor in the grid, and the read-outs on the axes placed; a window that is not
    // on the screen places them at idle time once it is (placing measures every tick label).
    void UpdateReadout();
    void PlaceReadouts();
    void OnIdle(wxIdleEvent& event);
    bool CursorVisible();
    // The X read-out for a visible cursor, the Y read-outs for a visible cross cursor, each while the
    // cursor lies within the plot area along its axis.
    void ShowReadouts();
    void OnReadoutTimer(wxTimerEvent& event);

    wxCurvaTextCtrl* m_readX = nullptr;
    std::vector<wxCurvaTextCtrl*> m_readY;
    wxCurvaChartEx* m_chartEx;
    wxDateTime m_lastUpdate;
    // A move dropped by the throttle is shown once the period is over, so the read-out ends at the cursor.
    wxTimer m_trailing;
    bool m_placePending = false;

    wxDECLARE_EVENT_TABLE();
};
