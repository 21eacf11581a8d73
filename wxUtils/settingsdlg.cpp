#include "wxUtils/settingsdlg.h"

#include "wxCurva/windows/help_key.h"
#include "wxCurva/windows/window_place.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>

namespace
{
constexpr int kDefaultWidth = 640;
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxSettingsDlg, wxDialog)
    EVT_PG_CHANGED(wxID_ANY, wxSettingsDlg::OnPropertyChanged)
wxEND_EVENT_TABLE()
// clang-format on

wxSettingsDlg::wxSettingsDlg(wxWindow* parent, const wxString& title, long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style)
{
    // The program's art provider serves its icon resources; without one the dialog keeps the default icon.
    const wxIcon icon = wxArtProvider::GetIcon("IDC_ICO_PROPGRID", wxART_FRAME_ICON);
    if (icon.IsOk())
        SetIcon(icon);

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Settings"));
    m_grid = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    box->Add(m_grid, 1, wxEXPAND | wxALL, 2);
    top->Add(box, 1, wxEXPAND | wxALL, 4);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 10);
    m_status = new wxStatusBar(this, wxID_ANY);
    // The page marks settings that take effect only at the next start with "(*)".
    m_status->SetStatusText(_("* After restarting"));
    top->Add(m_status, 0, wxEXPAND);
    SetSizerAndFit(top);
    BindHelpKey(*this, kSettingsHelpTopic);

    FindWindow(wxID_OK)->Disable();
    RestoreLayout();
}

wxSettingsDlg::~wxSettingsDlg()
{
    SaveLayout();
}

void wxSettingsDlg::RestoreLayout()
{
    wxConfigBase* config = wxConfigBase::Get();
    const wxConfigPathChanger inGroup(config, "SettingsDlg/");
    // The stored size when it fits the screen; else as tall as most of the screen, so that the pages' rows
    // show, and of a width for names and values.
    PlaceWindow(*this,
                wxRect(wxDefaultCoord, wxDefaultCoord, static_cast<int>(config->ReadLong("W", 0)),
                       static_cast<int>(config->ReadLong("H", 0))),
                kDefaultScreenShare, wxSize(kDefaultWidth, -1));
    m_grid->RestoreEditableState(config->Read("Layout", wxString()), wxPropertyGrid::AllStates);
}

void wxSettingsDlg::SaveLayout()
{
    wxConfigBase* config = wxConfigBase::Get();
    const wxSize size = GetSize();
    const wxConfigPathChanger inGroup(config, "SettingsDlg/");
    config->Write("W", size.GetWidth());
    config->Write("H", size.GetHeight());
    config->Write("Layout", m_grid->SaveEditableState(wxPropertyGrid::AllStates));
}

void wxSettingsDlg::OnPropertyChanged(wxPropertyGridEvent& event)
{
    FindWindow(wxID_OK)->Enable();
    event.Skip();
}
