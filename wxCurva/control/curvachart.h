// The chart hosts fill with data: plots handed over as data series, cursors that follow the mouse or the
// keys and can snap to the points of the active plot, and the hit test of the plot under the pointer.
#pragma once

#include "wxCurva/control/chartbase.h"
#include "wxCurva/control/curvacursor.h"

#include <memory>
#include <vector>

class wxCurvaChart : public wxCurvaBase
{
public:
    wxCurvaChart(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);
    wxCurvaChart(wxCurvaChart& other);

    void GetRealRangeX(double& min, double& max, bool extra) override;
    void DoDrawing(wxDC* dc) override;
    void OnCursorMoving(int x, int y) override;
    wxCurvaBase& Set(wxCurvaBase& other) override;
    wxCurvaChart* Clone(wxWindow* parent) override;
    bool Save() override;
    bool Load() override;
    int IsInsidePlot(int x, int y) override;
    virtual wxCurvaChart& operator=(wxCurvaChart& other);
    virtual void DrawCursors(wxDC* dc, const wxRect& area);

    // Plot hand-over; each returns the number of plots (unchanged when the chart has no Y axis).
    unsigned AddPlot(const wxString& name, unsigned n, double* y, double* x, const wxPen& pen);
    unsigned AddPlot(const wxString& name, unsigned n, double* y, double dx, double x0, const wxPen& pen);
    unsigned AddPlot(const wxString& name, vData&& data, const wxPen& pen);
    unsigned AddPlot(const wxCurvaPlotAttr& attr, vData&& data);
    unsigned AddPlot(wxCurvaPlot&& plot);
    bool DelPlot(unsigned i);
    wxCurvaPlot& Plot(unsigned i) { return static_cast<wxCurvaPlot&>(wxCurvaBase::Plot(i)); }
    wxCurvaPlot& Plot() { return static_cast<wxCurvaPlot&>(wxCurvaBase::Plot()); }

    unsigned AddCursor();
    unsigned AddCursor(const wxCurvaCursor& cursor);
    wxCurvaCursor& Cursor(unsigned i) { return *m_cursors[i]; }
    wxCurvaCursor& Cursor() { return *m_cursors[m_activeCursor]; }
    unsigned CursorNums() const { return static_cast<unsigned>(m_cursors.size()); }
    unsigned GetActiveCursor() const { return m_activeCursor; }
    void SetActiveCursor(unsigned i);
    bool DelCursor(unsigned i);
    bool DelCursor() { return DelCursor(m_activeCursor); }
    bool CursorGoToXY(unsigned i, int x, int y);
    bool CursorGoToXY(unsigned i, const wxPoint& p) { return CursorGoToXY(i, p.x, p.y); }
    bool CursorGoToXY(int x, int y) { return CursorGoToXY(m_activeCursor, x, y); }
    bool CursorGoToXY(const wxPoint& p) { return CursorGoToXY(m_activeCursor, p.x, p.y); }
    double GetCursorX(unsigned i) { return P2D_X(m_cursors[i]->GetPoint().x); }
    double GetCursorX() { return GetCursorX(m_activeCursor); }
    double GetCursorY(unsigned i, unsigned axis)
    {
        return P2D_Y(m_cursors[i]->GetPoint().y, static_cast<int>(axis));
    }

    void OnSize(wxSizeEvent& event);
    void OnKeyDown(wxKeyEvent& event);

private:
    // The cursors take the other's styles, points and snaps as far as both lists reach.
    void AssignCursors(const wxCurvaChart& other);
    // The pixel column of the argument of the active plot nearest to pixel column x; false over an empty
    // plot. step moves that many arguments on, within the series.
    bool SnapColumn(int x, int step, int& snapped);

    std::vector<std::unique_ptr<wxCurvaCursor>> m_cursors;
    unsigned m_activeCursor = 0;
    // A cursor moved since the chart was last drawn whole.
    bool m_cursorMoved = false;

    wxDECLARE_EVENT_TABLE();
};
