// The main program's application object: start-up (command line, language, log-in, configuration,
// settings page, help, splash or main window) and the orderly exit.
#pragma once

#include "main/app_session.h"

#include <wx/app.h>
#include <wx/intl.h>

class MyApp : public wxApp
{
public:
    MyApp();
    ~MyApp() override;

    bool OnInit() override;
    int OnExit() override;

    AppSession& GetSession() { return m_session; }
    // The live values of the settings page (not the stored ones).
    wxVariant GetSetting(const wxString& key) const { return m_session.GetSetting(key); }
    long GetSettingLong(const wxString& key, long defaultValue) const
    {
        return m_session.GetSettingLong(key, defaultValue);
    }

private:
    void SelectLanguage(const wxString& name);
    void ShowMainWindow(bool noLogo);

    wxLocale m_locale;
    AppSession m_session;
};

wxDECLARE_APP(MyApp);
