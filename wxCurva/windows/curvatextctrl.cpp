#include "wxCurva/windows/curvatextctrl.h"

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
