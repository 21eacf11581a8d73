// The viewer's command line: language, data source, login, the archive switch and the chart set to select.
#pragma once

#include <wx/string.h>

struct ViewerOptions
{
    wxString language;
    wxString dsn = "TARVIK";
    wxString user;
    wxString password;
    // Whether -p was given; without it the password comes from the environment.
    bool hasPassword = false;
    bool archive = false;
    // The tree path ("group/chart") of the chart set to select; empty for the one selected last.
    wxString setName;
};

// The variable the machine node passes the password in, so that it never shows in a process list.
extern const char* const kViewerPasswordVariable;

// False on a help request (the usage text is shown). A malformed command line shows the usage text with
// the parser's error and keeps what was recognised. Without -p the password is taken from
// kViewerPasswordVariable, which is then removed from the environment.
bool ParseViewerOptions(int argc, const wxChar* const* argv, ViewerOptions& options);
