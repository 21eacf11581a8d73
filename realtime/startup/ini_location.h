// Where the real-time program keeps its ini file: in the user's own configuration folder, readable and
// writable by the user alone, since the file names the driver libraries the program loads; the program
// folder's file is the template copied there at the first run.
#pragma once

#include <wx/string.h>

// $XDG_CONFIG_HOME/wxLiveMeter, or ~/.config/wxLiveMeter when that variable is unset or not absolute.
wxString GetUserConfigFolder();

// The ini path of a start. With iniGiven: programFolder/name, and nothing is copied. Otherwise the file of
// that name in the user's folder, which is made with permissions 0700 (an existing one of the user's is
// set to 0700) and, when it lacks the file, gets a copy of the program folder's (0600). The program
// folder's file when the folder is not the user's own, cannot be made, or the copy fails (logged).
wxString ChooseIniPath(const wxString& programFolder, const wxString& name, bool iniGiven);
