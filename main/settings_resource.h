// The main program's settings page: default devices, the look of the windows, the technology pages of the
// machine view, peak finding and labelling on spectrum charts, and the charts' hot keys.
#pragma once

#include "wxUtils/settingsui.h"

class wxDb;
class wxDbDeviceM;

class wxSettingsUIResource : public wxSettingsUI
{
public:
    // db is the connection whose devices table gives the device choices.
    wxSettingsUIResource(wxWindow* parent, const wxString& title, long style, wxDb* db);
    ~wxSettingsUIResource() override;

    void BuildPage() override;

    // Whether some row of the type has a plug-in file in the program folder.
    static bool HasDeviceOfType(wxDbDeviceM& devices, int type);
    // Switches off, for good, every technology page without an installed device, then saves the page.
    void EnableTechnologyTabs(wxDb* db);
    // The page's present value of key in the property's own type, null when the page has no such setting.
    wxVariant GetSetting(const wxString& key) const;

private:
    wxDb* m_db;
};
