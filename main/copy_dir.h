// Recursive folder copy, used to give a new user the program's machine-wide data folder.
#pragma once

#include <wx/string.h>

// Copies every entry of from (hidden ones too) into to, creating to when missing and overwriting files;
// false, with an error logged, when from is not a folder or an entry cannot be copied.
bool CopyDir(wxString from, wxString to);
