// The disk settings of an instrument plug-in: the drive id, the folder on the disk and the file mask.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

class DevOptionsDlg : public wxDialog
{
public:
    // settings: the first of the plug-in's three adjacent setting texts (drive id, folder, mask); OK copies
    // the fields into them, Cancel leaves them as they were.
    DevOptionsDlg(wxWindow* parent, const wxString& title, wxString* settings);

    wxTextCtrl* GetField(int index) const { return m_fields[index]; }

private:
    void OnOK(wxCommandEvent& event);

    wxString* m_settings;
    wxTextCtrl* m_fields[3] = {};

    wxDECLARE_EVENT_TABLE();
};
