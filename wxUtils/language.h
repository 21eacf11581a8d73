// The language a program starts in, as its command line names it, and its message catalogs.
#pragma once

#include <wx/string.h>

#include <initializer_list>

class wxLocale;

// The framework language named by name (canonical name such as "ru" or "en_GB", or description); the
// system default when name is empty or unknown.
int FindLanguageByName(const wxString& name);

// Starts locale in the language named by name (as FindLanguageByName finds it) with the framework's own
// catalog, then adds catalogs, looked for first in catalogFolder ("locale" of the program folder), each in
// the language the framework chooses for it among those installed.
void StartLanguage(wxLocale& locale, const wxString& name, const wxString& catalogFolder,
                   std::initializer_list<const char*> catalogs);
