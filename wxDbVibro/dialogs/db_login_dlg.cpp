/*
 * Asks for a data source, login and password, and remembers the first two for next time. The
 * constructor offers the known sources and puts in the last values from the process configuration.
 * OnOK writes the new ones, and both OK and the ways of cancelling leave through Finish, which
 * drops the configuration object. The getters read the controls, so the caller must call them
 * before the dialog is destroyed.
 */
#include "wxDbVibro/dialogs/db_login_dlg.h"

#include "platform/odbc/data_sources.h"
#include "wxDbVibro/connection/db_utils.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

// clang-format off
wxBEGIN_EVENT_TABLE(wxDbLoginDlg, wxDialog)
    EVT_BUTTON(ID_LOGIN_OK, wxDbLoginDlg::OnOK)
    EVT_BUTTON(ID_LOGIN_CANCEL, wxDbLoginDlg::OnCancel)
    EVT_BUTTON(ID_LOGIN_DELETE_DSN, wxDbLoginDlg::OnDeleteDSN)
    EVT_CLOSE(wxDbLoginDlg::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// The remembered data sources first, then those of the ODBC ini files not among them.
wxArrayString DataSourceChoices()
{
    wxArrayString choices = GetConfigDSNList();
    for (const wxString& name : wxDbGetDataSources())
    {
        // The comparison ignores case, so a source remembered as "Plant" and listed as "PLANT"
        // appears once, in the remembered spelling.
        if (choices.Index(name, false) == wxNOT_FOUND)
            choices.Add(name);
    }
    return choices;
}
} // namespace

wxDbLoginDlg::wxDbLoginDlg(wxWindow* parent, const wxString& title, const wxString& dsn)
    : wxDialog(parent, wxID_ANY, title)
{
    const wxSize width(200, -1);
    m_dsn = new wxComboBox(this, wxID_ANY, dsn, wxDefaultPosition, width, DataSourceChoices(), wxCB_DROPDOWN);
    m_user = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, width);
    m_password = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, width, wxTE_PASSWORD);
    auto* remove = new wxBitmapButton(this, ID_LOGIN_DELETE_DSN,
                                      wxArtProvider::GetBitmap(wxART_DELETE, wxART_OTHER, wxSize(16, 16)));

    auto* grid = new wxFlexGridSizer(3, 3, 5);
    grid->Add(new wxStaticText(this, wxID_ANY, _("DSN:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_dsn);
    grid->Add(remove, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Login:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_user);
    // The grid has three columns, and this empty text fills the third so that the next label
    // starts a new row.
    grid->Add(new wxStaticText(this, wxID_ANY, wxString()));
    grid->Add(new wxStaticText(this, wxID_ANY, _("Password:")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_password);
    grid->Add(new wxStaticText(this, wxID_ANY, wxString()));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    // The standard buttons come with wxID_OK and wxID_CANCEL, which are 5100 and 5101 like
    // ID_LOGIN_OK and ID_LOGIN_CANCEL, so the event table catches them.
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
    SetSizerAndFit(top);
    Centre(wxBOTH);

    // A remembered source replaces the dsn passed in, which stays when none is remembered.
    const wxString last = GetConfigDSN();
    if (!last.empty())
        m_dsn->SetValue(last);
    m_user->SetValue(GetConfigUser());

    // The focus goes to the first field still to be filled. The password starts empty, so it is
    // the last resort.
    if (m_dsn->GetValue().empty())
        m_dsn->SetFocus();
    else if (m_user->GetValue().empty())
        m_user->SetFocus();
    else
        m_password->SetFocus();
}

wxString wxDbLoginDlg::GetDSN() const
{
    return m_dsn->GetValue();
}

wxString wxDbLoginDlg::GetUser() const
{
    return m_user->GetValue();
}

wxString wxDbLoginDlg::GetPassword() const
{
    return m_password->GetValue();
}

void wxDbLoginDlg::Finish(int code)
{
    // Set(nullptr) detaches the current object and hands over its ownership; deleting it flushes
    // pending changes. Pointers taken earlier from wxConfigBase::Get are invalid after this.
    std::unique_ptr<wxConfigBase> config(wxConfigBase::Set(nullptr));
    config.reset();
    EndModal(code);
}

// Just the data source is required; an empty login or password passes. The entries must be written
// before Finish, as it deletes the object config points to.
void wxDbLoginDlg::OnOK(wxCommandEvent&)
{
    const wxString dsn = m_dsn->GetValue();
    if (dsn.empty())
    {
        wxLogWarning(_("You have to fill DSN field!"));
        m_dsn->SetFocus();
        return;
    }
    wxConfigBase* config = wxConfigBase::Get();
    config->Write("DSN", dsn);
    config->Write("Username", m_user->GetValue());
    AddConfigDSN(dsn);
    Finish(ID_LOGIN_OK);
}

void wxDbLoginDlg::OnCancel(wxCommandEvent&)
{
    Finish(ID_LOGIN_CANCEL);
}

// The close box leaves through Finish too, so the configuration is dropped in the same way as with
// Cancel.
void wxDbLoginDlg::OnClose(wxCloseEvent&)
{
    Finish(ID_LOGIN_CANCEL);
}

// Acts at once, without waiting for OK, and a later Cancel doesn't bring the source back.
void wxDbLoginDlg::OnDeleteDSN(wxCommandEvent&)
{
    const wxString dsn = m_dsn->GetValue();
    if (dsn.empty())
        return;
    DeleteConfigDSN(dsn);
    for (unsigned i = 0; i < m_dsn->GetCount(); ++i)
    {
        const wxString choice = m_dsn->GetString(i);
        if (choice.IsSameAs(dsn, false))
        {
            // The remembered entry too, when it was typed in another case.
            if (choice != dsn)
                DeleteConfigDSN(choice);
            // Deleting shifts the later entries down, so the loop ends here; DataSourceChoices
            // leaves at most one match among the sources it adds.
            m_dsn->Delete(i);
            m_dsn->SetValue(wxString());
            break;
        }
    }
}
