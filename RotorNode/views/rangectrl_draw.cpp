// wxRangeCtrl's drawing: the bar in its three colours, the thumbs and the value texts, laid out at each
// paint around the edits or the labels.
#include "RotorNode/views/rangectrl.h"

#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/spinctrl.h>

#include <algorithm>

// One double is all that goes with m_format, so the format must hold exactly one conversion of a
// double. With the default form 7.5 is shown with two decimals, as 7.50.
wxString wxRangeCtrl::FormatValue(double value) const
{
    return wxString::Format(m_format, value);
}

// Starts from a margin of 5 pixels and widens it at the top of a horizontal bar, or at the right
// of a vertical one, for the edits or texts. With texts 13 pixels high, a horizontal control of
// 200 by 50 gets top 18 and the bar (5, 18, 190, 27).
void wxRangeCtrl::CalcBarRect(wxDC& dc, const wxSize& client)
{
    const bool vertical = IsVertical();
    int top = 5;
    int right = 5;
    if ((m_rangeStyle & wxRANGE_EDITS) && m_editLow && m_editHigh)
    {
        const wxSize edit = m_editLow->GetSize();
        if (vertical)
            right = edit.x + 5;
        else
        {
            // The edits stand on both sides of the middle, 6 pixels apart: in a client 200 wide,
            // edits 60 wide go to x 37 and 103. Moving them at each paint keeps them centred after
            // a resize.
            m_editLow->Move(client.x / 2 - edit.x - 3, 3);
            m_editHigh->Move(client.x / 2 + 3, 3);
            top = edit.y + 8;
        }
    }
    else if (!(m_rangeStyle & wxRANGE_NO_LABELS))
    {
        dc.SetFont(GetFont());
        const wxSize low = dc.GetTextExtent(FormatValue(m_low));
        const wxSize high = dc.GetTextExtent(FormatValue(m_high));
        const wxSize text(std::max(low.x, high.x), std::max(low.y, high.y));
        if (vertical)
            right = text.x + 5;
        else
            top = text.y + 5;
    }
    m_barRect = wxRect(5, top, client.x - 5 - right, client.y - 5 - top);
    m_barLength = vertical ? m_barRect.height : m_barRect.width;
}

void wxRangeCtrl::OnPaint(wxPaintEvent&)
{
    wxPaintDC paint(this);
    if (m_rangeStyle & wxRANGE_SMOOTH)
    {
        wxGCDC smooth(paint);
        // The layout measures texts with the same context that draws them, and it must come before
        // DrawControl, which works from m_barRect.
        CalcBarRect(smooth, GetClientSize());
        DrawControl(smooth);
    }
    else
    {
        CalcBarRect(paint, GetClientSize());
        DrawControl(paint);
    }
}

// DrawBar must go first: it refreshes m_posLow and m_posHigh for the thumbs, and its fills would
// cover thumbs drawn earlier. The high thumb lies on top where the two overlap.
void wxRangeCtrl::DrawControl(wxDC& dc)
{
    DrawBar(dc);
    DrawThumb(dc, m_posLow, m_activeThumb == 0);
    DrawThumb(dc, m_posHigh, m_activeThumb == 1);
    DrawLabels(dc);
}

// Paints in layers: the whole bar in the low colour, then the part above the selection, then the
// selection. On a horizontal bar 200 long with positions 50 and 150, the high part starts at 150
// and is 49 wide, which spares the outline's last pixel.
void wxRangeCtrl::DrawBar(wxDC& dc)
{
    const wxRect& r = m_barRect;
    m_posLow = ValueToPosition(m_low);
    m_posHigh = ValueToPosition(m_high);
    dc.SetPen(wxPen(GetForegroundColour(), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(m_colourLow));
    dc.DrawRectangle(r);
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (m_colourLow != m_colourHigh)
    {
        dc.SetBrush(wxBrush(m_colourHigh));
        if (IsVertical())
            dc.DrawRectangle(r.x, r.y + m_posHigh, r.width, r.height - m_posHigh);
        else
            dc.DrawRectangle(r.x + m_posHigh, r.y + 1, r.width - m_posHigh - 1, r.height - 2);
    }
    dc.SetBrush(wxBrush(m_colourRange));
    if (IsVertical())
        dc.DrawRectangle(r.x, r.y + m_posLow + 1, r.width, m_posHigh - m_posLow - 2);
    else
        dc.DrawRectangle(r.x + m_posLow, r.y + 1, m_posHigh - m_posLow, r.height - 2);
}

void wxRangeCtrl::DrawThumb(wxDC& dc, int position, bool active)
{
    if (m_rangeStyle & wxRANGE_NO_THUMBS)
        return;
    const wxRect& r = m_barRect;
    dc.SetPen(wxPen(GetForegroundColour(), 1));
    dc.SetBrush(*wxLIGHT_GREY_BRUSH);
    if (IsVertical())
    {
        // The thumb is 7 pixels thick and centred, reaching 3 pixels to each side of position.
        dc.DrawRectangle(r.x - 3, r.y + position - 3, r.width + 6, 7);
        if (active)
            dc.DrawLine(r.x - 3, r.y + position, r.x + r.width + 3, r.y + position);
    }
    else
    {
        dc.DrawRectangle(r.x + position - 3, r.y - 3, 7, r.height + 6);
        if (active)
            dc.DrawLine(r.x + position, r.y - 3, r.x + position, r.y + r.height + 3);
    }
}

void wxRangeCtrl::DrawLabels(wxDC& dc)
{
    if (m_rangeStyle & wxRANGE_NO_LABELS)
        return;
    const wxRect& r = m_barRect;
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    const wxString minText = FormatValue(m_min);
    const wxString maxText = FormatValue(m_max);
    const wxSize minSize = dc.GetTextExtent(minText);
    const wxSize maxSize = dc.GetTextExtent(maxText);
    if (IsVertical())
    {
        dc.DrawText(minText, r.x + r.width + 3, r.y);
        dc.DrawText(maxText, r.x + r.width + 3, r.y + r.height - maxSize.y);
        return;
    }
    dc.DrawText(minText, r.x, r.y - minSize.y - 3);
    // On a horizontal bar the edits take the place of the middle text and already show both
    // values.
    if (!(m_rangeStyle & wxRANGE_EDITS))
    {
        const wxString middle = FormatValue(m_low) + "/" + FormatValue(m_high);
        dc.DrawText(middle, r.x + r.width / 2 - dc.GetTextExtent(middle).x / 2, r.y - minSize.y - 3);
    }
    dc.DrawText(maxText, r.x + r.width - maxSize.x, r.y - maxSize.y - 3);
}
