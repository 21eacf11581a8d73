// The strip chart of a strip window: the context menus, the range editor on a double click near an axis
// end, and the cursor, scroll and zoom notifications to its window.
#pragma once

#include "wxCurva/control/curvastrip.h"

class wxStripChartEx : public wxStripChart
{
public:
    wxStripChartEx(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);
    wxStripChartEx(wxStripChartEx& other);

    // A strip with as many Y axes, strip plots and marker lines as the stored group name holds, its
    // settings loaded from there when it has a Y axis; an empty name gives the empty strip.
    static wxStripChartEx* CreateFromConf(wxWindow* parent, const wxString& name, long style);

    // The cursor chart's menus without the cursor items.
    wxMenu* MenuChart() override;
    wxMenu* MenuAxisX() override;
    wxMenu* MenuAxisY(unsigned axis) override;
    wxMenu* MenuPlot(unsigned plot) override;
    wxMenu* MenuText(unsigned text) override;
    // Command 8999 processed at once by the window; the library's strip window leaves it to hosts.
    void OnCursorMoving(int x, int y) override;
    void OnDoubleClick(int x, int y) override;
    void OnScrollingX(int dx) override;
    void OnScrollingY(int dy, int axis) override;
    void OnScrolling(wxPoint delta) override;
    void OnZoomingX(int x, int dx) override;
    void OnZoomingY(int y, int dy, int axis) override;
    void OnZooming(wxPoint p1, wxPoint p2) override;
    void OnZooming(wxPoint p, int delta) override;
    wxStripChartEx* Clone(wxWindow* parent) override;

protected:
    virtual wxMenu* MenuAxis(int axis);
};
