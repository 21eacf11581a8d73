/*
 * Opens the database connection in a loop of attempts. Each round may ask for the log-in data,
 * claims the instance name of the data source and then connects. The checker and the connection
 * pass to the caller together on success, so the name stays claimed as long as the result is kept.
 */
#include "main/login.h"

#include "main/start_options.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/dialogs/db_login_dlg.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace
{
constexpr int kMaxFailedAttempts = 3;
}

bool LogIn(wxString dsn, wxString user, const LoginPrompt& prompt, LoginResult& result)
{
    wxString password;
    bool ask = user.empty();
    for (int failed = 0;;)
    {
        if (ask && !prompt(dsn, user, password))
            return false;
        // Whatever the first round did, later ones ask: with a given user the prompt comes up at
        // most twice within the three attempts.
        ask = true;
        // Local to the round: a failed attempt releases its name before the user can choose
        // another data source.
        auto checker = std::make_unique<wxSingleInstanceChecker>();
        if (!checker->Create(MakeInstanceName(dsn)) || checker->IsAnotherRunning())
        {
            wxLogError("%s", _("Another instance of the program is running!"));
            return false;
        }
        auto connection = std::make_unique<wxDbVibro>(dsn, user, password);
        if (connection->GetDb())
        {
            result.checker = std::move(checker);
            result.connection = std::move(connection);
            return true;
        }
        wxLogError("%s", _("Can not get DB connection!"));
        if (++failed >= kMaxFailedAttempts)
            return false;
    }
}

bool PromptLoginDialog(wxString& dsn, wxString& user, wxString& password)
{
    // The dialog presets the data source and login remembered from the last log-in.
    wxDbLoginDlg dialog(nullptr, _("Data Base Login"), "RESOURCE");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dsn = dialog.GetDSN();
    user = dialog.GetUser();
    password = dialog.GetPassword();
    return true;
}
