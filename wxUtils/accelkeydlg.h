// The capture dialog of a hot key: the next key pressed, with the modifiers held, becomes the accelerator
// text shown and returned.
#pragma once

#include <wx/dialog.h>

class wxStaticText;

class wxAccelKeyDlg : public wxDialog
{
public:
    wxAccelKeyDlg(wxWindow* parent, const wxString& keyText, const wxString& action);

    // The captured accelerator text; empty for no hot key.
    wxString GetKeyText() const;

private:
    void OnCharHook(wxKeyEvent& event);
    void OnClear(wxCommandEvent& event);

    wxStaticText* m_key;

    wxDECLARE_EVENT_TABLE();
};
