/*
 * Turns the command line into LiveMeterOptions by way of wxCmdLineParser. An option that was not
 * given leaves its field as the caller passed it, so the default ini name survives.
 */
#include "realtime/startup/start_options.h"

#include <wx/cmdline.h>
#include <wx/intl.h>

bool ParseLiveMeterOptions(int argc, const wxChar* const* argv, LiveMeterOptions& options)
{
    // wxTRANSLATE only marks the texts for the message catalogue. The wxCMD_LINE_NONE row ends the
    // table and has to stay last.
    const wxCmdLineEntryDesc entries[] = {
        {wxCMD_LINE_SWITCH, "h", "help", wxTRANSLATE("Show this help message"), wxCMD_LINE_VAL_NONE,
         wxCMD_LINE_OPTION_HELP},
        {wxCMD_LINE_OPTION, "i", "inifile", wxTRANSLATE("Ini file name"), wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_OPTION, "d", "device", wxTRANSLATE("Default device"), wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_OPTION, "l", "lang", wxTRANSLATE("Use specified language {ru|en[_{US|GB|...}]|...}"),
         wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0}};
    wxCmdLineParser parser(entries, argc, const_cast<wxChar**>(argv));
    // Parse returns -1 for help and a positive number for a syntax error, so only help stops here.
    if (parser.Parse(true) == -1)
        return false;
    options.iniGiven = parser.Found("i", &options.iniFile);
    parser.Found("d", &options.device);
    parser.Found("l", &options.language);
    return true;
}
