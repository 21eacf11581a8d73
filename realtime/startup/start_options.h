// The real-time program's command line: -h, -i/--inifile, -d/--device, -l/--lang.
#pragma once

#include <wx/string.h>

struct LiveMeterOptions
{
    bool iniGiven = false;
    wxString iniFile = "wxLiveMeter.ini";
    wxString device;
    wxString language;
};

// False on a help request (the parser has shown the usage). A syntax error shows the usage with the
// parser's error and keeps what was recognised.
bool ParseLiveMeterOptions(int argc, const wxChar* const* argv, LiveMeterOptions& options);
