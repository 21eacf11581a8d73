// The log-in dialog of the plant database: data source, login and password, with the data sources used
// before and the last data source and login kept in the process configuration (never the password).
#pragma once

#include <wx/dialog.h>

class wxComboBox;
class wxTextCtrl;

enum
{
    ID_LOGIN_DELETE_DSN = 5038,
    ID_LOGIN_OK = 5100,
    ID_LOGIN_CANCEL = 5101
};

class wxDbLoginDlg : public wxDialog
{
public:
    wxDbLoginDlg(wxWindow* parent, const wxString& title, const wxString& dsn);

    wxString GetDSN() const;
    wxString GetUser() const;
    wxString GetPassword() const;

    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnDeleteDSN(wxCommandEvent& event);

    wxComboBox* GetDsnControl() const { return m_dsn; }
    wxTextCtrl* GetUserControl() const { return m_user; }
    wxTextCtrl* GetPasswordControl() const { return m_password; }

private:
    void OnClose(wxCloseEvent& event);
    // Ends the dialog with code after the process configuration is written and dropped, so that the next
    // access creates a fresh one.
    void Finish(int code);

    wxComboBox* m_dsn;
    wxTextCtrl* m_user;
    wxTextCtrl* m_password;

    wxDECLARE_EVENT_TABLE();
};
