// Computation libraries (comp_1 and those named by calculation types), loaded by bare base name from the
// program folder and kept loaded for the rest of the process.
#pragma once

#include "platform/comp_1/comp_block.h"

#include <wx/string.h>

// The folder of the running program, or the one set by SetProgramFolder.
wxString GetProgramFolder();
void SetProgramFolder(const wxString& folder);

// Whether name may name a library: letters, digits, "_" and "-" only, so that it can only mean a file of
// the program folder.
bool IsBareLibraryName(const wxString& name);

// The entry function of library; null after logging "Error loading \"<library>\"!" (a name that is not
// bare, or a library that does not load) or "Function \"<function>\" not found!".
CompFunction GetCompFunction(const wxString& library, const wxString& function);
