/*
 * Fills ViewerOptions from the command line, then takes the password from the environment if the
 * line gave none. Options that are not given keep what the struct already held, such as its
 * default data source name.
 */
#include "viewer/app/start_options.h"

#include <wx/cmdline.h>
#include <wx/intl.h>
#include <wx/utils.h>

const char* const kViewerPasswordVariable = "KESTRON_VIEWER_PASSWORD";

bool ParseViewerOptions(int argc, const wxChar* const* argv, ViewerOptions& options)
{
    // wxTRANSLATE only marks the texts for the catalogs. The parser reads entries up to
    // wxCMD_LINE_NONE, which must stay last.
    const wxCmdLineEntryDesc entries[] = {
        {wxCMD_LINE_SWITCH, "h", "help", wxTRANSLATE("show this help message"), wxCMD_LINE_VAL_NONE,
         wxCMD_LINE_OPTION_HELP},
        {wxCMD_LINE_OPTION, "l", "lang", wxTRANSLATE("Use specified language {ru|en[_{US|GB|...}]|...}"),
         wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_OPTION, "d", "DSN", wxTRANSLATE("data source name"), wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_OPTION, "u", "username", wxTRANSLATE("user name"), wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_OPTION, "p", "password", wxTRANSLATE("password"), wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_SWITCH, "a", "archive", wxTRANSLATE("for archive charts"), wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_PARAM, nullptr, nullptr, wxTRANSLATE("Setname"), wxCMD_LINE_VAL_STRING,
         wxCMD_LINE_PARAM_OPTIONAL},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0}};
    wxCmdLineParser parser(entries, argc, const_cast<wxChar**>(argv));
    // Parse gives -1 for help, 0 for success and a positive number for a syntax error, so only
    // help ends here.
    if (parser.Parse(true) == -1)
        return false;
    parser.Found("l", &options.language);
    parser.Found("d", &options.dsn);
    parser.Found("u", &options.user);
    options.hasPassword = parser.Found("p", &options.password);
    options.archive = parser.Found("a");
    if (parser.GetParamCount() > 0)
        options.setName = parser.GetParam(0);
    wxString fromEnvironment;
    if (wxGetEnv(kViewerPasswordVariable, &fromEnvironment))
    {
        // An explicit -p wins, even with an empty text. The variable is removed in either case, so
        // processes started later do not inherit it.
        if (!options.hasPassword)
            options.password = fromEnvironment;
        wxUnsetEnv(kViewerPasswordVariable);
    }
    return true;
}
