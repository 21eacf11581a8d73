// The route dialog: the name, description and route collector of the routes table's current row, edited
// in place when the user confirms.
#pragma once

#include <wx/dialog.h>

class wxChoice;
class wxDbRoutes;
class wxTextCtrl;

class wxRouteDlg : public wxDialog
{
public:
    // routes stands on the row to edit (ID 0 for a new route); it stays the caller's.
    wxRouteDlg(wxDbRoutes* routes, wxWindow* parent);

private:
    // The route collectors whose module is in the program folder, with the entry of the row's device (of
    // the "Default collector" setting for a new row) chosen, else the first.
    void FillDevices();
    void OnOK(wxCommandEvent& event);

    wxDbRoutes* m_routes;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxChoice* m_device = nullptr;

    wxDECLARE_EVENT_TABLE();
};
