#include "wxUtils/dllfactory.h"

#include "wxUtils/program_folder.h"

#include <wx/intl.h>
#include <wx/log.h>

std::string MakePluginFileName(const std::string& base)
{
    return base + "u" + wxDynamicLibrary::GetDllExt(wxDL_MODULE).ToStdString();
}

DLLManager::DLLManager(const char* file)
{
    const wxString name = file ? wxString(file, *wxConvCurrent) : wxString();
    const wxString path = GetProgramModulePath(name);
    if (path.empty())
    {
        wxLogError(_("Error loading \"%s\"!"), name);
        return;
    }
    // Quiet: a missing plug-in is the host's to report.
    m_module.Load(path, wxDL_NOW | wxDL_QUIET);
}

bool DLLManager::IsOk() const
{
    return m_module.IsLoaded();
}

void* DLLManager::FindExport(const char* name) const
{
    if (!m_module.IsLoaded() || !m_module.HasSymbol(name))
        return nullptr;
    return m_module.GetSymbol(name);
}

DLLFactoryBase::DLLFactoryBase(const char* file, const char* exportName)
    : DLLManager(file), m_export(FindExport(exportName ? exportName : "factory"))
{
}

bool DLLFactoryBase::IsOk() const
{
    return DLLManager::IsOk() && m_export != nullptr;
}
