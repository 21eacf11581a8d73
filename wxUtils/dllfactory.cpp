#include "wxUtils/dllfactory.h"

#include "wxUtils/program_folder.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <map>
#include <mutex>

namespace
{
// The loaded modules by path, shared by every loader that holds one: a tree loads its plug-in once per
// item, and a look-up here is much cheaper than another pass of the dynamic linker.
std::shared_ptr<DLLManager::Module> LoadShared(const wxString& path, const wxString& name)
{
    static std::mutex lock;
    static std::map<wxString, std::weak_ptr<DLLManager::Module>> modules;
    const std::lock_guard<std::mutex> guard(lock);
    std::weak_ptr<DLLManager::Module>& entry = modules[path];
    if (std::shared_ptr<DLLManager::Module> loaded = entry.lock())
        return loaded;
    auto module = std::make_shared<DLLManager::Module>();
    module->name = name.ToStdString();
    // Quiet: a missing plug-in is the host's to report.
    if (!module->library.Load(path, wxDL_NOW | wxDL_QUIET))
    {
        modules.erase(path);
        return nullptr;
    }
    entry = module;
    return module;
}
} // namespace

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
    m_module = LoadShared(path, name);
}

bool DLLManager::IsOk() const
{
    return m_module != nullptr;
}

std::string DLLManager::GetModuleFileName() const
{
    return m_module ? m_module->name : std::string();
}

void* DLLManager::FindExport(const char* name) const
{
    if (!m_module || !m_module->library.HasSymbol(name))
        return nullptr;
    return m_module->library.GetSymbol(name);
}

DLLFactoryBase::DLLFactoryBase(const char* file, const char* exportName)
    : DLLManager(file), m_export(FindExport(exportName ? exportName : "factory"))
{
}

bool DLLFactoryBase::IsOk() const
{
    return DLLManager::IsOk() && m_export != nullptr;
}
