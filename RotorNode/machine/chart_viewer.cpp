/*
 * Starts the viewer as a separate process on the log-in of an open connection. StartChartViewer
 * has the argument list and the environment built by the other two functions, converts them to the
 * forms wxExecute takes and returns without waiting. Nothing is kept between calls.
 */
#include "RotorNode/machine/chart_viewer.h"

#include "platform/odbc/connection.h"
#include "wxUtils/program_folder.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <vector>

wxArrayString ChartViewerArguments(const wxDb& db, const wxString& language)
{
    wxArrayString arguments;
    arguments.Add(GetProgramFolder() + "/wxCurvaView");
    arguments.Add("-u");
    arguments.Add(db.GetUsername());
    arguments.Add("-d");
    arguments.Add(db.GetDatasourceName());
    arguments.Add("-a");
    // The option and its value go in together or not at all, so that -l does not end up without a
    // value.
    if (!language.empty())
    {
        arguments.Add("-l");
        arguments.Add(language);
    }
    return arguments;
}

std::map<wxString, wxString> ChartViewerEnvironment(const wxDb& db)
{
    wxEnvVariableHashMap inherited;
    wxGetEnvMap(&inherited);
    std::map<wxString, wxString> environment;
    for (const auto& variable : inherited)
        environment[variable.first] = variable.second;
    // Erased, not just left unset: this process may itself have inherited the variable, and the
    // viewer would then take a password that is not this connection's.
    if (db.GetPassword().empty())
        environment.erase(kViewerPasswordVariable);
    else
        environment[kViewerPasswordVariable] = db.GetPassword();
    return environment;
}

long StartChartViewer(const wxDb& db)
{
    // Null when the program has set no locale; the empty name then leaves out -l.
    const wxLocale* locale = wxGetLocale();
    const wxArrayString arguments =
        ChartViewerArguments(db, locale ? locale->GetCanonicalName() : wxString());
    std::vector<const wchar_t*> argv;
    // argv only points into the strings of arguments, which must stay alive and unchanged until
    // wxExecute has been called.
    for (const wxString& argument : arguments)
        argv.push_back(argument.wc_str());
    argv.push_back(nullptr);
    wxExecuteEnv env;
    env.cwd = GetProgramFolder();
    for (const auto& [name, value] : ChartViewerEnvironment(db))
        env.env[name] = value;
    // Mutes log messages, wxExecute's own included, until the function returns.
    const wxLogNull quiet;
    return wxExecute(argv.data(), wxEXEC_ASYNC, nullptr, &env);
}
