// The dialog in which the user names a bookmark tree of the main window and describes it.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

class wxBookmarkDlg : public wxDialog
{
public:
    wxBookmarkDlg(wxWindow* parent, const wxString& title, const wxString& name, const wxString& description);

    // The name field's text.
    wxString GetName() const override;
    wxString GetDescription() const;

private:
    wxTextCtrl* m_name;
    wxTextCtrl* m_description;
};
