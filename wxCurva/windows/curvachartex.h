// The chart of a chart window: a chart with one cursor that opens the range editor on a double click near
// an axis end and tells its window about cursor moves, double clicks, scrolls and zooms by commands.
#pragma once

#include "wxCurva/control/curvachart.h"

class wxCurvaChartEx : public wxCurvaChart
{
public:
    wxCurvaChartEx(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);
    wxCurvaChartEx(wxCurvaChartEx& other);

    // A chart with as many Y axes, plots and marker lines as the stored group name holds, its settings
    // loaded from there when it has a Y axis; an empty name gives the empty chart.
    static wxCurvaChartEx* CreateFromConf(wxWindow* parent, const wxString& name, long style);

    wxMenu* MenuChart() override;
    wxMenu* MenuAxisX() override;
    wxMenu* MenuAxisY(unsigned axis) override;
    wxMenu* MenuPlot(unsigned plot) override;
    wxMenu* MenuText(unsigned text) override;

    // The cursor move is queued as command 8999, the double click as 9000; scrolls and zooms are
    // processed at once as 9001 with 1 (X range), 2 (Y ranges) or 3 (both). All go to the parent's parent,
    // the chart window when the chart sits in its splitter.
    void OnCursorMoving(int x, int y) override;
    void OnDoubleClick(int x, int y) override;
    void OnScrollingX(int dx) override;
    void OnScrollingY(int dy, int axis) override;
    void OnScrolling(wxPoint delta) override;
    void OnZoomingX(int x, int dx) override;
    void OnZoomingY(int y, int dy, int axis) override;
    void OnZooming(wxPoint p1, wxPoint p2) override;
    void OnZooming(wxPoint p, int delta) override;
    wxCurvaChartEx* Clone(wxWindow* parent) override;

protected:
    // axis -1: the X axis; MenuAxisX and MenuAxisY both come here.
    virtual wxMenu* MenuAxis(int axis);
};
