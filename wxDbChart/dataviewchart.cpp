/*
 * Measures the X distance between a movable start line and the first cursor and writes it into the
 * chart. The constructor adds the line and the text, which the other methods reach by index 0.
 * Cursor moves and double clicks go to the base class first and then both end in
 * UpdateCursorDistance.
 */
#include "wxDbChart/dataviewchart.h"

#include <wx/dcclient.h>
#include <wx/intl.h>

namespace
{
// Text 0 stands on the plot area's right edge, its block ending there at the bottom.
constexpr int kDistanceAlignment = wxCURVA_ALIGN_RIGHT | wxCURVA_ALIGN_BOTTOM;
constexpr int kBindRightEdge = 0x200;
} // namespace

wxDataViewChartEx::wxDataViewChartEx(wxWindow* parent)
    : wxCurvaChartEx(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0)
{
    AddLine(wxCurvaLine(0, -1, wxPen(wxColour(24, 96, 24), 1, wxPENSTYLE_SOLID), wxString()));
    const wxFont font(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT);
    AddText(wxCurvaTextObj(
        wxCurvaText(wxString(), wxPoint(), font, *wxWHITE, *wxBLACK, wxSOLID, kDistanceAlignment, 0),
        kBindRightEdge, 0, 0, 0));
}

void wxDataViewChartEx::OnCursorMoving(int x, int y)
{
    wxCurvaChartEx::OnCursorMoving(x, y);
    UpdateCursorDistance();
}

void wxDataViewChartEx::OnDoubleClick(int x, int y)
{
    wxCurvaChartEx::OnDoubleClick(x, y);
    // Guards the index 0 accesses below.
    if (!IsInsidePlotArea(x, y) || LineNums() == 0 || CursorNums() == 0)
        return;
    Line(0).SetVal(GetCursorX(0));
    // The event is queued, so the parent handles it after the line has moved.
    if (wxWindow* parent = GetParent())
        wxPostEvent(parent, wxCommandEvent(wxEVT_MENU, wxID_VECTOR_START_LINE));
    UpdateCursorDistance();
    Refresh();
}

void wxDataViewChartEx::UpdateCursorDistance()
{
    if (CursorNums() == 0 || LineNums() == 0 || TextNums() == 0)
        return;
    double x1 = GetCursorX(0);
    double x0 = Line(0).GetVal();
    // With rows every 0.5, a cursor at 1.9 and the line at 0.2 are taken as 2 and 0, so the text
    // shows +2.0000 instead of +1.7000. The line itself keeps 0.2.
    if (Cursor(0).GetSnap() && PlotNums() > 0)
    {
        const vData& data = wxCurvaBase::Plot().Data();
        const vDataArg* argument = data.GetX();
        if (argument && data.GetSize() > 0)
        {
            x1 = argument->GetValue(static_cast<unsigned>(argument->FindIndex(x1, 0)));
            x0 = argument->GetValue(static_cast<unsigned>(argument->FindIndex(x0, 0)));
        }
    }
    wxCurvaTextObj& text = Text(0);
    text.SetText(wxString::Format(_("dx=%+#12.5g"), x1 - x0));
    if (!IsShownOnScreen())
        return;
    wxClientDC dc(this);
    // The place is worked out from the current plot area before each direct drawing.
    text.SetPosition(RescaleObj(text, PlotArea().GetBounds()));
    text.Draw(&dc);
}
