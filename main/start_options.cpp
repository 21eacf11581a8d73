/*
 * Turns the command line into start options and makes a file-name-safe name from a data source.
 * The two functions are independent: a caller passes the parsed source on itself.
 */
#include "main/start_options.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/intl.h>

bool ParseStartOptions(int argc, const wxChar* const* argv, StartOptions& options)
{
    const wxCmdLineEntryDesc entries[] = {
        {wxCMD_LINE_SWITCH, "h", "help", wxTRANSLATE("Show this help message"), wxCMD_LINE_VAL_NONE,
         wxCMD_LINE_OPTION_HELP},
        {wxCMD_LINE_OPTION, "l", "lang", wxTRANSLATE("Use specified language {ru|en[_{US|GB|...}]|...}"),
         wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_OPTION, "d", "DSN", wxTRANSLATE("Data source name"), wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_OPTION, "u", "username", wxTRANSLATE("User name"), wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_SWITCH, "n", "nologo", wxTRANSLATE("Don`t show splash logo screen"), wxCMD_LINE_VAL_NONE,
         0},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0}};
    wxCmdLineParser parser(entries, argc, const_cast<wxChar**>(argv));
    // Parse gives -1 for help, 0 for success and a positive count for syntax errors, so only help
    // stops here.
    if (parser.Parse(true) == -1)
        return false;
    // Found writes its target only when the option was given, so an absent -d leaves the default
    // source in place.
    parser.Found("l", &options.language);
    parser.Found("d", &options.dsn);
    parser.Found("u", &options.user);
    options.noLogo = parser.Found("n");
    return true;
}

wxString MakeInstanceName(const wxString& dsn)
{
    wxString name = "KESTRON-Omnira" + dsn;
    // Both slashes are added because the platform's own list need not hold them: "a/b" ends in
    // "a_b".
    const wxString forbidden = wxFileName::GetForbiddenChars() + "/\\";
    for (auto it = name.begin(); it != name.end(); ++it)
    {
        if (forbidden.Find(*it) != wxNOT_FOUND || *it < ' ')
            *it = '_';
    }
    return name;
}
