// The program folder, where programs, shared libraries and plug-in modules lie side by side, and the rule
// that keeps a module name read from a table or a file inside that folder.
#pragma once

#include <wx/string.h>

// The folder of the running program, or the one set by SetProgramFolder.
wxString GetProgramFolder();
void SetProgramFolder(const wxString& folder);

// Whether name may name a library: letters, digits, "_" and "-" only, so that it can only mean a file of
// the program folder.
bool IsBareLibraryName(const wxString& name);

// The absolute path of the module file fileName (a bare name followed by the platform's module extension)
// in the program folder; empty when fileName is anything else. The dynamic loader never searches its own
// folders for an absolute path.
wxString GetProgramModulePath(const wxString& fileName);
