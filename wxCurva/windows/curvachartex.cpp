/*
 * Passes user actions on the chart to the window above it and supplies the chart's popup menus.
 * The cursor, scroll and zoom handlers call the base class first and notify afterwards, so the
 * window is told once the base handling is over. A double click goes to the range editor first,
 * which can hold the command back. Both kinds of axis menu run through one virtual method.
 */
#include "wxCurva/windows/curvachartex.h"

#include "wxCurva/control/curvastored.h"
#include "wxCurva/dialogs/curvamenus.h"
#include "wxCurva/windows/chartbasewind.h"
#include "wxCurva/windows/curvanotify.h"
#include "wxCurva/windows/curvarangectrl.h"

wxCurvaChartEx::wxCurvaChartEx(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxCurvaChart(parent, id, pos, size, style)
{
    // The cursor has to be added before Cursor() can style it.
    AddCursor();
    Cursor().SetStyle(wxCURSOR_STYLE_VERTICAL);
    Cursor().Pen().SetColour(wxColour(96, 96, 96));
}

// Adds no cursor, unlike the constructor above: what the copy holds comes from the base class
// alone.
wxCurvaChartEx::wxCurvaChartEx(wxCurvaChartEx& other) : wxCurvaChart(other)
{
}

wxCurvaChartEx* wxCurvaChartEx::CreateFromConf(wxWindow* parent, const wxString& name, long style)
{
    auto* chart = new wxCurvaChartEx(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    // The callback adds one empty plot with null data; it captures the chart, which therefore has
    // to exist before the build starts.
    if (!name.empty())
        CurvaBuildFromConf(*chart, name,
                           [chart] { chart->AddPlot(wxString(), 0, nullptr, nullptr, *wxBLACK_PEN); });
    return chart;
}

wxMenu* wxCurvaChartEx::MenuChart()
{
    return CurvaMenuChart(*this, this);
}

wxMenu* wxCurvaChartEx::MenuAxisX()
{
    // Y axis indexes are unsigned, which leaves -1 free to mean X.
    return MenuAxis(-1);
}

wxMenu* wxCurvaChartEx::MenuAxisY(unsigned axis)
{
    return MenuAxis(static_cast<int>(axis));
}

wxMenu* wxCurvaChartEx::MenuAxis(int axis)
{
    return CurvaMenuAxis(*this, axis);
}

wxMenu* wxCurvaChartEx::MenuPlot(unsigned plot)
{
    return CurvaMenuPlot(*this, plot);
}

wxMenu* wxCurvaChartEx::MenuText(unsigned text)
{
    return CurvaMenuText(text);
}

wxCurvaChartEx* wxCurvaChartEx::Clone(wxWindow* parent)
{
    auto* copy = new wxCurvaChartEx(*this);
    // With a null parent the copy stays where the copy constructor put it.
    if (parent)
        copy->Reparent(parent);
    return copy;
}

void wxCurvaChartEx::OnCursorMoving(int x, int y)
{
    wxCurvaChart::OnCursorMoving(x, y);
    CurvaPostWindow(this, wxID_CURVA_CURSOR_MOVED);
}

void wxCurvaChartEx::OnDoubleClick(int x, int y)
{
    // Starts false, so the command goes out unless Open sets it.
    bool refused = false;
    wxCurvaTextRangeCtrl::Open(this, x, y, &refused);
    if (!refused)
        CurvaPostWindow(this, wxID_CURVA_DOUBLE_CLICK);
}

void wxCurvaChartEx::OnScrollingX(int dx)
{
    wxCurvaChart::OnScrollingX(dx);
    CurvaNotifyWindow(this, wxID_CURVA_SCALE, 1);
}

void wxCurvaChartEx::OnScrollingY(int dy, int axis)
{
    wxCurvaChart::OnScrollingY(dy, axis);
    // The value is 2 whichever axis moved; the axis index is not sent.
    CurvaNotifyWindow(this, wxID_CURVA_SCALE, 2);
}

void wxCurvaChartEx::OnScrolling(wxPoint delta)
{
    wxCurvaChart::OnScrolling(delta);
    CurvaNotifyWindow(this, wxID_CURVA_SCALE, 3);
}

void wxCurvaChartEx::OnZoomingX(int x, int dx)
{
    wxCurvaChart::OnZoomingX(x, dx);
    CurvaNotifyWindow(this, wxID_CURVA_SCALE, 1);
}

void wxCurvaChartEx::OnZoomingY(int y, int dy, int axis)
{
    wxCurvaChart::OnZoomingY(y, dy, axis);
    CurvaNotifyWindow(this, wxID_CURVA_SCALE, 2);
}

void wxCurvaChartEx::OnZooming(wxPoint p1, wxPoint p2)
{
    wxCurvaChart::OnZooming(p1, p2);
    CurvaNotifyWindow(this, wxID_CURVA_SCALE, 3);
}

void wxCurvaChartEx::OnZooming(wxPoint p, int delta)
{
    wxCurvaChart::OnZooming(p, delta);
    CurvaNotifyWindow(this, wxID_CURVA_SCALE, 3);
}
