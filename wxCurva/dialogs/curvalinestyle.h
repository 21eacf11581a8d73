// A read-only combo box that offers pen widths, pen styles or pen colours as drawn samples and keeps the
// chosen attribute in a pen of its own.
#pragma once

#include <wx/odcombo.h>
#include <wx/pen.h>

enum wxPENATTR
{
    wxPENATTR_WIDTH = 0,
    wxPENATTR_STYLE = 1,
    wxPENATTR_COLOUR = 2
};

class wxChoiceLineStyle : public wxOwnerDrawnComboBox
{
public:
    // The combo's pen is the stock black pen with the one attribute of pen that kind names. The caller sets
    // the selection.
    wxChoiceLineStyle(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, const wxPen& pen,
                      wxPENATTR kind);

    wxPen GetPen() const { return m_pen; }

    // The colour kind's "Custom..." asks for a colour; a cancelled question ends the selection here.
    void OnSelect(wxCommandEvent& event);
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;

private:
    wxPen m_pen;
    wxPENATTR m_kind;

    wxDECLARE_EVENT_TABLE();
};
