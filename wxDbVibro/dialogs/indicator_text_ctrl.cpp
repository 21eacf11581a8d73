/*
 * Paints a framed white sample with its own copy of the label in the middle. Position and pointer
 * are set anew at each paint, so after a change to the copy a Refresh is enough.
 */
#include "wxDbVibro/dialogs/indicator_text_ctrl.h"

#include <wx/dcclient.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxIndicatorTextCtrl, wxWindow)
    EVT_PAINT(wxIndicatorTextCtrl::OnPaint)
wxEND_EVENT_TABLE()
// clang-format on

wxIndicatorTextCtrl::wxIndicatorTextCtrl(wxWindow* parent, const wxIndicatorText& label, wxWindowID id,
                                         const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size), m_label(label)
{
}

void wxIndicatorTextCtrl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(0, 0, size.x, size.y);
    int w = 0, h = 0;
    m_label.Measure(dc, &w, &h);
    // In a window 300 wide, a label 80 wide starts at x 110.
    m_label.x = (size.x - w) / 2;
    m_label.y = (size.y - h) / 2;
    // The sample always shows how the pointer looks.
    m_label.ptrX = 1;
    m_label.ptrY = 1;
    m_label.DrawPointer(dc);
    m_label.Draw(dc, false);
}
