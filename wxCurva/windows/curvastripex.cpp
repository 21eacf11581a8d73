/*
 * Turns mouse actions on a strip chart into menus, a range editor and commands for the window that
 * holds it. Menu requests go to shared menu builders, with both kinds of axis going through
 * MenuAxis, where -1 means X and 0 and up a Y axis. The cursor, scroll and zoom handlers run the
 * base class first and send their command afterwards, so the receiver finds the chart already
 * changed. The scale command carries 1 for a change along X, 2 along Y and 3 along both.
 */
#include "wxCurva/windows/curvastripex.h"

#include "wxCurva/control/curvastored.h"
#include "wxCurva/dialogs/curvamenus.h"
#include "wxCurva/windows/chartbasewind.h"
#include "wxCurva/windows/curvanotify.h"
#include "wxCurva/windows/curvarangectrl.h"

wxStripChartEx::wxStripChartEx(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxStripChart(parent, id, pos, size, style)
{
}

wxStripChartEx::wxStripChartEx(wxStripChartEx& other) : wxStripChart(other)
{
}

wxStripChartEx* wxStripChartEx::CreateFromConf(wxWindow* parent, const wxString& name, long style)
{
    auto* chart = new wxStripChartEx(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    // The callback adds one unnamed black plot to this chart, and the builder may use it as often
    // as it needs one.
    if (!name.empty())
        CurvaBuildFromConf(*chart, name, [chart] { chart->AddPlot(wxString(), *wxBLACK_PEN); });
    return chart;
}

wxStripChartEx* wxStripChartEx::Clone(wxWindow* parent)
{
    // The copy constructor takes no parent, so the copy is moved under the new one afterwards; a
    // null parent skips that move.
    auto* copy = new wxStripChartEx(*this);
    if (parent)
        copy->Reparent(parent);
    return copy;
}

wxMenu* wxStripChartEx::MenuChart()
{
    return CurvaMenuChart(*this, nullptr);
}

wxMenu* wxStripChartEx::MenuAxisX()
{
    return MenuAxis(-1);
}

wxMenu* wxStripChartEx::MenuAxisY(unsigned axis)
{
    return MenuAxis(static_cast<int>(axis));
}

wxMenu* wxStripChartEx::MenuAxis(int axis)
{
    return CurvaMenuAxis(*this, axis);
}

wxMenu* wxStripChartEx::MenuPlot(unsigned plot)
{
    return CurvaMenuPlot(*this, plot);
}

wxMenu* wxStripChartEx::MenuText(unsigned text)
{
    return CurvaMenuText(text);
}

void wxStripChartEx::OnCursorMoving(int x, int y)
{
    wxStripChart::OnCursorMoving(x, y);
    CurvaNotifyWindow(this, wxID_CURVA_CURSOR_MOVED);
}

void wxStripChartEx::OnDoubleClick(int x, int y)
{
    wxCurvaTextRangeCtrl::Open(this, x, y);
}

void wxStripChartEx::OnScrollingX(int dx)
{
    wxStripChart::OnScrollingX(dx);
    CurvaNotifyWindow(this, wxID_CURVA_SCALE, 1);
}

void wxStripChartEx::OnScrollingY(int dy, int axis)
{
    wxStripChart::OnScrollingY(dy, axis);
    CurvaNotifyWindow(this, wxID_CURVA_SCALE, 2);
}

void wxStripChartEx::OnScrolling(wxPoint delta)
{
    wxStripChart::OnScrolling(delta);
    CurvaNotifyWindow(this, wxID_CURVA_SCALE, 3);
}

void wxStripChartEx::OnZoomingX(int x, int dx)
{
    wxStripChart::OnZoomingX(x, dx);
    CurvaNotifyWindow(this, wxID_CURVA_SCALE, 1);
}

void wxStripChartEx::OnZoomingY(int y, int dy, int axis)
{
    wxStripChart::OnZoomingY(y, dy, axis);
    CurvaNotifyWindow(this, wxID_CURVA_SCALE, 2);
}

void wxStripChartEx::OnZooming(wxPoint p1, wxPoint p2)
{
    wxStripChart::OnZooming(p1, p2);
    CurvaNotifyWindow(this, wxID_CURVA_SCALE, 3);
}

void wxStripChartEx::OnZooming(wxPoint p, int delta)
{
    wxStripChart::OnZooming(p, delta);
    CurvaNotifyWindow(this, wxID_CURVA_SCALE, 3);
}
