/*
 * Draws a combo box whose items are pictures of pens and keeps the choice in m_pen. The
 * constructor appends blank items, one for each entry of the table for its kind, and OnDrawItem
 * paints them by index from the same table. OnSelect uses the index again to update m_pen and then
 * lets the event travel on, so a parent's handler finds the new value in GetPen.
 */
#include "wxCurva/dialogs/curvalinestyle.h"

#include "wxCurva/dialogs/curvapentables.h"

#include <wx/colordlg.h>
#include <wx/dc.h>
#include <wx/intl.h>

namespace
{
// The item of the colour kind that asks for a colour of the user's own.
constexpr int kCustomItem = static_cast<int>(kCurvaPenColourNums);
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxChoiceLineStyle, wxOwnerDrawnComboBox)
    EVT_COMBOBOX(wxID_ANY, wxChoiceLineStyle::OnSelect)
wxEND_EVENT_TABLE()
// clang-format on

wxChoiceLineStyle::wxChoiceLineStyle(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                     const wxPen& pen, wxPENATTR kind)
    : wxOwnerDrawnComboBox(parent, id, wxString(), pos, size, 0, nullptr, wxCB_READONLY), m_pen(*wxBLACK_PEN),
      m_kind(kind)
{
    size_t items = 0;
    switch (kind)
    {
        case wxPENATTR_WIDTH:
            m_pen.SetWidth(pen.GetWidth());
            items = kCurvaPenWidthNums;
            break;
        case wxPENATTR_STYLE:
            m_pen.SetStyle(pen.GetStyle());
            items = kCurvaPenStyleNums;
            break;
        case wxPENATTR_COLOUR:
            m_pen.SetColour(pen.GetColour());
            items = kCurvaPenColourNums;
            break;
    }
    // The strings stay empty because OnDrawItem paints the samples; the items only supply the
    // count and the indexes.
    for (size_t i = 0; i < items; ++i)
        Append(wxString());
    // Comes after the table colours, so its index is kCustomItem, the value that both handlers
    // test for.
    if (kind == wxPENATTR_COLOUR)
        Append(_("Custom..."));
    SetPopupMaxHeight(400);
}

// m_pen has to be up to date before Skip, which passes the event on to the parent.
void wxChoiceLineStyle::OnSelect(wxCommandEvent& event)
{
    const int s = event.GetSelection();
    if (s < 0)
        return;
    switch (m_kind)
    {
        case wxPENATTR_WIDTH:
            if (s < static_cast<int>(kCurvaPenWidthNums))
                m_pen.SetWidth(kCurvaPenWidths[s]);
            break;
        case wxPENATTR_STYLE:
            if (s < static_cast<int>(kCurvaPenStyleNums))
                m_pen.SetStyle(kCurvaPenStyles[s]);
            break;
        case wxPENATTR_COLOUR:
            if (s < kCustomItem)
                m_pen.SetColour(CurvaPenColour(static_cast<size_t>(s)));
            else
            {
                wxColourData data;
                data.SetColour(m_pen.GetColour());
                wxColourDialog dialog(this, &data);
                // Returning without Skip keeps a cancelled choice from the parent, and m_pen keeps
                // its colour.
                if (dialog.ShowModal() != wxID_OK)
                    return;
                m_pen.SetColour(dialog.GetColourData().GetColour());
                // The closed control paints a custom colour from m_pen, so it has to be repainted
                // even if "Custom..." was already the selected item.
                Refresh();
            }
            break;
    }
    event.Skip();
}

void wxChoiceLineStyle::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    if (m_kind == wxPENATTR_COLOUR)
    {
        // "Custom..." has two looks: its text in the open list, and the colour held in m_pen in
        // the closed control. A negative item, meaning no selection, is painted from m_pen as
        // well.
        wxColour colour;
        if (item >= 0 && item < kCustomItem)
            colour = CurvaPenColour(static_cast<size_t>(item));
        else if (flags & wxODCB_PAINTING_CONTROL)
            colour = m_pen.GetColour();
        else
        {
            wxOwnerDrawnComboBox::OnDrawItem(dc, rect, item, flags);
            return;
        }
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(rect.x + 8, rect.y + 2, rect.width - 10, rect.height - 4);
        return;
    }
    // Without an item the line shows the combo's own pen, so a value that matches no entry is
    // still visible. List items start from the black pen instead and differ in the one attribute
    // on offer.
    wxPen pen = m_pen;
    if (item >= 0)
    {
        pen = *wxBLACK_PEN;
        if (m_kind == wxPENATTR_WIDTH && item < static_cast<int>(kCurvaPenWidthNums))
            pen.SetWidth(kCurvaPenWidths[item]);
        else if (m_kind == wxPENATTR_STYLE && item < static_cast<int>(kCurvaPenStyleNums))
            pen.SetStyle(kCurvaPenStyles[item]);
    }
    // Round or projecting caps would extend a wide line by half its width at both ends, 5 pixels
    // for a width of 10.
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
    const int mid = rect.y + rect.height / 2;
    dc.DrawLine(rect.x + 8, mid, rect.x + rect.width - 4, mid);
}
