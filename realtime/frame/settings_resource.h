// The real-time program's settings page: measurement (centring, averaging, window, octave bands), window
// appearance, the number format of saved files, the orbit filter and the dB base levels, kept in group
// "SettingsUI" of the ini configuration.
#pragma once

#include "wxUtils/settingsui.h"

class wxSettingsUIResource : public wxSettingsUI
{
public:
    wxSettingsUIResource(wxWindow* parent, const wxString& title, long style);
    ~wxSettingsUIResource() override;

    void BuildPage() override;
};
