// The modal dialog that shows a settings page: its property grid, OK enabled by the first change, and its
// size and grid state kept in group "SettingsDlg" of the process-wide configuration.
#pragma once

#include <wx/dialog.h>

class wxPropertyGrid;
class wxPropertyGridEvent;
class wxStatusBar;

// The topic of the help book that the dialog asks for.
constexpr long kSettingsHelpTopic = 100730;

class wxSettingsDlg : public wxDialog
{
public:
    wxSettingsDlg(wxWindow* parent, const wxString& title, long style);
    ~wxSettingsDlg() override;

    wxPropertyGrid* GetGrid() const { return m_grid; }

    void RestoreLayout();
    void SaveLayout();

private:
    void OnPropertyChanged(wxPropertyGridEvent& event);

    wxPropertyGrid* m_grid;
    wxStatusBar* m_status;

    wxDECLARE_EVENT_TABLE();
};
