// What the main program holds from log-in to exit: the single-instance name, the connection, the
// database-backed process configuration and the application settings page, released in a fixed order.
#pragma once

#include "main/login.h"
#include "main/start_options.h"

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
    // The main window's title: program, version, data source, database and its version, user and host.
    wxString MakeMainTitle() const;

private:
    LoginResult m_login;
    std::unique_ptr<wxSettingsUIResource> m_settings;
};

// The user's data folder: the documents folder + "/KESTRON-Omnira".
wxString GetUserDataFolder();
