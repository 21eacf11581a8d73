// The file name of a plug-in library from the base name a table stores (devices.Driver, nodetypes.DllName).
#pragma once

#include <wx/string.h>

// baseName, "u" and the platform's shared-module extension, as one file name (no folder): the plug-in
// loader looks for it in the program folder.
wxString MakePluginFileName(const wxString& baseName);
