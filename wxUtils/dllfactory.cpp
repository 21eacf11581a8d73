#include "wxUtils/dllfactory.h"

#include "wxUtils/program_folder.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <dlfcn.h>

#include <map>
#include <mutex>

const char* const kTracePlugins = "plugins";

namespace
{
// The loaded modules by path, shared by every loader that holds one: a tree loads its plug-in once per
// item, and a look-up here is much cheaper than another pass of the dynamic linker. Without a module, error
// says why.
std::shared_ptr<DLLManager::Module> LoadShared(const wxString& path, const wxString& name, wxString& error)
{
    static std::mutex lock;
    static std::map<wxString, std::weak_ptr<DLLManager::Module>> modules;
    const std::lock_guard<std::mutex> guard(lock);
    std::weak_ptr<DLLManager::Module>& entry = modules[path];
    if (std::shared_ptr<DLLManager::Module> loaded = entry.lock())
        return loaded;
    auto module = std::make_shared<DLLManager::Module>();
    module->name = name.ToStdString();
    // Quiet: a missing plug-in is the host's to report, with the reason kept here.
    if (!wxFileName::FileExists(path))
    {
        modules.erase(path);
        error = _("file not found");
        return nullptr;
    }
    if (!module->library.Load(path, wxDL_NOW | wxDL_QUIET))
    {
        // A quiet load leaves the dynamic linker's own text unread.
        const char* text = ::dlerror();
        modules.erase(path);
        error = _("cannot load: ") + (text ? wxString(text, *wxConvCurrent) : wxString());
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

std::string StripPluginFileName(const std::string& file)
{
    std::string base = file.substr(0, file.rfind('.'));
    if (!base.empty() && base.back() == 'u')
        base.pop_back();
    return base;
}

DLLManager::DLLManager(const char* file) : m_file(file ? wxString(file, *wxConvCurrent) : wxString())
{
    const wxString path = GetProgramModulePath(m_file);
    if (path.empty())
    {
        wxLogError(_("Error loading \"%s\"!"), m_file);
        SetError(_("file not found"));
        return;
    }
    wxString error;
    m_module = LoadShared(path, m_file, error);
    if (!m_module)
        SetError(error);
}

bool DLLManager::IsOk() const
{
    return m_module != nullptr;
}

std::string DLLManager::GetModuleFileName() const
{
    return m_module ? m_module->name : std::string();
}

void DLLManager::SetError(const wxString& reason)
{
    m_error = reason;
    wxLogTrace(kTracePlugins, "\"%s\": %s", m_file, reason);
}

void* DLLManager::FindExport(const char* name) const
{
    if (!m_module || !m_module->library.HasSymbol(name))
        return nullptr;
    return m_module->library.GetSymbol(name);
}

DLLFactoryBase::DLLFactoryBase(const char* file, const char* exportName) : DLLManager(file)
{
    const char* name = exportName ? exportName : "factory";
    m_export = FindExport(name);
    if (DLLManager::IsOk() && !m_export)
        SetError(_("no export ") + name);
}

bool DLLFactoryBase::IsOk() const
{
    return DLLManager::IsOk() && m_export != nullptr;
}

wxString DLLFactoryBase::NoObjectText()
{
    return _("the factory made no object");
}
