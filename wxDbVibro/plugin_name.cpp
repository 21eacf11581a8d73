#include "wxDbVibro/plugin_name.h"

#include "wxDbVibro/safe_path.h"

#include <wx/dynlib.h>

wxString MakePluginFileName(const wxString& baseName)
{
    // The name comes from the database: it never leads out of the program folder.
    return SafePathComponent(baseName + "u" + wxDynamicLibrary::GetDllExt(wxDL_MODULE));
}
