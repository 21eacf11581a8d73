// The edit dialog of a stored report row of any of the three report tables: it shows the row's date,
// device and kind and lets the user change the operator, the report name and the comment, which OK writes
// into the row (or its record) for the caller's Update.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;
class OffrouteDbBase;

class wxDbMechOffrouteDlg : public wxDialog
{
public:
    // table stands on the row to edit; the dialog does not own it.
    wxDbMechOffrouteDlg(wxWindow* parent, OffrouteDbBase* table);

private:
    void OnOK(wxCommandEvent& event);

    OffrouteDbBase* m_table;
    wxTextCtrl* m_master = nullptr;
    wxTextCtrl* m_reportId = nullptr;
    wxTextCtrl* m_comment = nullptr;

    wxDECLARE_EVENT_TABLE();
};
