// The language a program starts in, as its command line names it.
#pragma once

#include <wx/string.h>

// The framework language named by name (canonical name such as "ru" or "en_GB", or description); the
// system default when name is empty or unknown.
int FindLanguageByName(const wxString& name);
