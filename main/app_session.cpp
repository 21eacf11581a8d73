/*
 * Start-up and shut-down of a program session around one database connection, held in m_login.
 * Open logs in first, because the configuration object and the settings page are both built on
 * that connection. Close takes them down in reverse and disconnects last. The getters read the
 * live settings page, while the window title is made from the connection and so needs a successful
 * Open before it.
 */
#include "main/app_session.h"

#include "main/copy_dir.h"
#include "main/settings_resource.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/config/db_config.h"
#include "wxDbVibro/connection/db_utils.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxUtils/documents_folder.h"
#include "wxUtils/program_folder.h"

#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/intl.h>

namespace
{
constexpr const char* kAppName = "KESTRON-Omnira";
} // namespace

wxString GetUserDataFolder()
{
    return GetDocumentsFolder() + "/" + kAppName;
}

AppSession::AppSession() = default;

AppSession::~AppSession()
{
    // Does nothing if Close has run already, since the connection is null by then.
    Close();
}

bool AppSession::Open(const StartOptions& options, const LoginPrompt& prompt)
{
    if (!LogIn(options.dsn, options.user, prompt, m_login))
        return false;
    // The machine-wide data folder of an install is its share folder; in the build tree, the program folder.
    const wxString userFolder = GetUserDataFolder();
    // The copy is made only when the folder is absent, so files the user has changed are not
    // overwritten at a later start.
    if (!wxDirExists(userFolder))
        CopyDir(GetProgramFolder() + "/share/" + kAppName, userFolder);
    delete wxConfigBase::Set(new wxDbConfig(*m_login.connection, kAppName)); // Set hands back the old one
    m_settings = std::make_unique<wxSettingsUIResource>(nullptr, _("Kestron-Omnira settings"),
                                                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                                                        m_login.connection->GetDb());
    // The page is built before stored values are loaded into it.
    m_settings->BuildPage();
    m_settings->Load();
    m_settings->EnableTechnologyTabs(m_login.connection->GetDb());
    return true;
}

void AppSession::Close()
{
    m_login.checker.reset();
    if (!m_login.connection)
        return;
    // The page was given the connection's database pointer, so it is saved and destroyed while
    // that is still valid.
    if (m_settings)
    {
        m_settings->Save();
        m_settings.reset();
    }
    // The configuration refers to the connection and must be deleted before the next line frees
    // it.
    delete wxConfigBase::Set(nullptr); // Set hands back the old one
    m_login.connection.reset();
}

wxVariant AppSession::GetSetting(const wxString& key) const
{
    return m_settings ? m_settings->GetSetting(key) : wxVariant();
}

long AppSession::GetSettingLong(const wxString& key, long defaultValue) const
{
    const wxVariant value = GetSetting(key);
    // Only a null value gives the default; a stored 0 comes back as 0.
    return value.IsNull() ? defaultValue : value.GetLong();
}

wxString AppSession::MakeMainTitle() const
{
    wxDbVibro& connection = *m_login.connection;
    wxDb* db = connection.GetDb();
    return _("Software KESTRON-Omnira") + " " + kVersion + " (" + _("DSN: ") + db->GetDatasourceName() +
           _(" DB: ") + DbGetDatabaseName(db) + " " + connection.GetGeneralValue("DBVersion", wxString()) +
           _(" User: ") + db->GetUsername() + _(" Host: ") + DbGetServerName(db) + ")";
}
