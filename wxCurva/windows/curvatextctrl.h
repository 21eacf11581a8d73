// The small read-only fields beside the axes of a cursor chart that show the X value and the Y value of
// each axis at the cursor.
#pragma once

#include <wx/textctrl.h>

class wxCurvaTextCtrl : public wxTextCtrl
{
public:
    wxCurvaTextCtrl(wxWindow* parent, int id);

    // Rewrites the field only when the text differs from the one shown. Returns the text's width.
    int SetText(const wxString& text);
    // The size that shows a text of this width whole, and fits under an axis: at least the text + 6 pixels.
    wxSize FieldSize(int textWidth) const;
    const wxString& GetText() const { return m_text; }

private:
    wxString m_text;
};
