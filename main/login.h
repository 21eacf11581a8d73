// The log-in of the start: connection attempts to the plant database, each holding the single-instance
// name of its data source, with the login dialog before or between them.
#pragma once

#include "wxDbVibro/connection/db_vibro.h"

#include <wx/defs.h>
#include <wx/snglinst.h>
#include <wx/string.h>

#include <functional>
#include <memory>

// Asks for the data source, login name and password (the login dialog); false when the user gives up.
using LoginPrompt = std::function<bool(wxString& dsn, wxString& user, wxString& password)>;

struct LoginResult
{
    std::unique_ptr<wxSingleInstanceChecker> checker;
    std::unique_ptr<wxDbVibro> connection;
};

// An empty user asks first; a given user tries once with an empty password. Three failed attempts, a
// refused prompt or another running instance for the data source end the log-in with false.
bool LogIn(wxString dsn, wxString user, const LoginPrompt& prompt, LoginResult& result);

// The login dialog of the start as a prompt.
bool PromptLoginDialog(wxString& dsn, wxString& user, wxString& password);
