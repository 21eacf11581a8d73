// The export of the DLMS_Packu module, the one entry the host looks up by name.

#include "DataFileMSPlugins/dlms_pack.h"
#include "wxUtils/program_folder.h"

#include <wx/filename.h>

#include <dlfcn.h>

extern "C" FactoryBase<DLMS_Base>* DLMS_BaseFactory()
{
    // The back-ends lie beside this module in the program folder, whichever program loaded it; the module
    // keeps its own copy of the folder rule.
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&DLMS_BaseFactory), &info) && info.dli_fname)
        SetProgramFolder(wxFileName(wxString(info.dli_fname, *wxConvFileName)).GetPath());
    return new DLMS_PackFactory;
}
