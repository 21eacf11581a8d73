// The user's documents folder, where the program keeps its user data folder and writes its reports.
#pragma once

#include <wx/string.h>

// The desktop's documents folder: the XDG documents folder of user-dirs.dirs, else a "Documents" folder of
// the home folder when it exists, else the home folder itself.
wxString GetDocumentsFolder();
