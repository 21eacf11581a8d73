// The route transfer dialog that every route collector shows: loading the routes the main program handed
// over, or unloading what the collector measured and then clearing the instrument.
#pragma once

#include <wx/dialog.h>

class wxBitmapButton;
class wxButton;
class wxDeviceMBase;
class wxGauge;
class wxHelpEvent;
class wxTextCtrl;

class wxDeviceMDlg : public wxDialog
{
public:
    // Load mode when the collector holds a route now, else unload mode. text names the target in the
    // title; empty: the collector's title. The collector stays the caller's.
    wxDeviceMDlg(wxDeviceMBase* device, wxWindow* parent, const wxString& text);

    bool IsLoadMode() const { return m_loadMode; }
    wxTextCtrl* GetLocationField() const { return m_location; }
    wxTextCtrl* GetStateField() const { return m_state; }
    wxGauge* GetGauge() const { return m_gauge; }
    wxBitmapButton* GetSetupButton() const { return m_setup; }
    // Null in load mode.
    wxButton* GetDeleteButton() const { return m_delete; }

private:
    void OnStart(wxCommandEvent& event);
    void OnDone(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnOptions(wxCommandEvent& event);
    void OnHelp(wxHelpEvent& event);

    // Opens the device and checks it is ready, saying so in the state line; false when either failed.
    bool OpenReady();
    // The two runs of Start between Open and Close; the unload one says whether the host stored what it
    // brought.
    void LoadRoutes();
    bool UnloadRoutes();
    void SetState(const wxString& text);
    // Repaints while input to every window stays blocked, so a run cannot be interrupted.
    void Yield();

    wxDeviceMBase* m_device;
    bool m_loadMode;
    wxTextCtrl* m_location = nullptr;
    wxTextCtrl* m_state = nullptr;
    wxGauge* m_gauge = nullptr;
    wxBitmapButton* m_setup = nullptr;
    wxButton* m_delete = nullptr;

    wxDECLARE_EVENT_TABLE();
};
