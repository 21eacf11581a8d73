#include "wxCurva/windows/curvatextctrl.h"

#include <algorithm>

wxCurvaTextCtrl::wxCurvaTextCtrl(wxWindow* parent, int id)
    : wxTextCtrl(parent, id, wxString(), wxPoint(0, 0), wxSize(0, -1),
                 wxTE_READONLY | wxTE_RIGHT | wxTE_NO_VSCROLL)
{
    SetFont(wxFont(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT));
}

int wxCurvaTextCtrl::SetText(const wxString& text)
{
    if (text != m_text)
    {
        m_text = text;
        ChangeValue(text);
    }
    int width = 0;
    GetTextExtent(text, &width, nullptr);
    return width;
}

wxSize wxCurvaTextCtrl::FieldSize(int textWidth) const
{
    // This toolkit's entry keeps a frame and padding beside its text and two pixels for its text cursor,
    // more than the 6 of a plain edit box. Its default height is that of a dialog's entry, taller than the
    // tick labels under an axis; a line of the field's font with two pixels above and below shows it whole.
    const int width = std::max(textWidth + 6, GetSizeFromTextSize(textWidth).x + 2);
    return wxSize(width, GetCharHeight() + 4);
}
