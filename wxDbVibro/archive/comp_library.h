// Computation libraries (comp_1 and those named by calculation types), loaded by bare base name from the
// program folder and kept loaded for the rest of the process.
#pragma once

#include "platform/comp_1/comp_block.h"

#include "wxUtils/program_folder.h"

#include <wx/string.h>

// The entry function of library; null after logging "Error loading \"<library>\"!" (a name that is not
// bare, or a library that does not load) or "Function \"<function>\" not found!".
CompFunction GetCompFunction(const wxString& library, const wxString& function);
