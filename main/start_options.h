// The main program's command line: language, data source and user of the start, and whether the splash
// logo is shown.
#pragma once

#include <wx/string.h>

struct StartOptions
{
    wxString language;
    wxString dsn = "RESOURCE";
    wxString user;
    bool noLogo = false;
};

// False on a help request (the usage text is shown). A malformed command line shows the usage text with
// the parser's error and keeps what was recognised.
bool ParseStartOptions(int argc, const wxChar* const* argv, StartOptions& options);

// The single-instance name of a data source: the application name followed by the data source, reduced
// to a valid file name.
wxString MakeInstanceName(const wxString& dsn);
