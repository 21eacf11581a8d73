// What the main program holds from log-in to exit: the single-instance name, the connection, the
// database-backed process configuration and the application settings page, released in a fixed order.
#pragma once

#include "main/login.h"
#include "main/start_options.h"
#include "wxUtils/report_header.h"

#include <wx/variant.h>

#include <memory>

class wxDbVibro;

class wxSettingsUIResource;

class AppSession
{
public:
    AppSession();
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // Logs in, prepares the user data folder, installs the configuration as the process-wide one and
    // loads the settings page; false when the log-in failed.
    bool Open(const StartOptions& options, const LoginPrompt& prompt);
    // Saves the settings page, writes the configuration back to the database, then disconnects.
    void Close();

    wxDbVibro* GetConnection() const { return m_login.connection.get(); }
    wxSettingsUIResource* GetSettings() const { return m_settings.get(); }
    // The settings page's present value of key in the property's own type; null when the page has no
    // such setting (or there is no page yet).
    wxVariant GetSetting(const wxString& key) const;
    // The same as an integer, defaultValue for a null value.
    long GetSettingLong(const wxString& key, long defaultValue) const;
    // The main window's title: program, version, data source, database and its version, user and host.
    wxString MakeMainTitle() const;

private:
    LoginResult m_login;
    std::unique_ptr<wxSettingsUIResource> m_settings;
};

// The user's data folder: the documents folder + "/KESTRON-Omnira".
wxString GetUserDataFolder();
