/*
 * Resolves user functions in dynamic libraries and keeps their descriptions in the configuration.
 * LoadConfig reads the keys and ends in Load, which finds the file through UserLibraryPath and
 * sets the entry. Save writes the same keys back, and FindCompFunction looks a function up by
 * name, adding it to the list if it is new and resolved.
 */
#include "realtime/computed/comp_function.h"

#include "wxUtils/program_folder.h"

#include <wx/config.h>
#include <wx/dynlib.h>
#include <wx/filename.h>

wxString UserLibraryPath(const wxString& dllName)
{
    wxFileName path(dllName);
    // GetDllExt returns the extension with its dot, while SetExt wants it without: where modules
    // end in ".so", "rms" becomes "rms.so".
    if (!path.HasExt())
        path.SetExt(wxDynamicLibrary::GetDllExt(wxDL_MODULE).Mid(1));
    if (path.IsRelative())
        path.MakeAbsolute(GetProgramFolder());
    return path.GetFullPath();
}

bool sCompFunction::Load()
{
    if (DllName.empty() || FunName.empty())
        return false;
    // The dynamic loader logs why a library does not load or lacks the name.
    wxDynamicLibrary library;
    // With wxDL_NOW a library with unresolved symbols fails here, not in the middle of a later
    // call.
    if (!library.Load(UserLibraryPath(DllName), wxDL_NOW))
        return false;
    void* symbol = library.GetSymbol(FunName);
    if (!symbol)
        return false; // the library is unloaded with its loader
    // Never unloaded: computed values keep copies of the entry for the life of the process.
    library.Detach();
    entry = reinterpret_cast<UserFunction>(symbol);
    return true;
}

bool sCompFunction::LoadConfig(wxConfigBase* config)
{
    DllName = config->Read("DllName", wxString());
    FunName = config->Read("FunName", wxString());
    Name = config->Read("Name", wxString());
    Domain = static_cast<int>(config->ReadLong("Domain", kDomainAny));
    Params.clear();
    // Numbers must run on from 1: with groups 1, 2 and 4, only two names are read.
    for (int k = 1; config->HasGroup(wxString::Format("Params/%d", k)); ++k)
    {
        const wxString name = config->Read(wxString::Format("Params/%d/Name", k), wxString());
        if (name.empty())
            break;
        Params.push_back(name);
    }
    return Load();
}

void sCompFunction::Save(wxConfigBase* config) const
{
    config->Write("DllName", DllName);
    config->Write("FunName", FunName);
    config->Write("Name", Name);
    config->Write("Domain", Domain);
    // Without this, saving two names over three would leave "Params/3" for LoadConfig to read
    // back.
    config->DeleteGroup("Params");
    for (size_t k = 0; k < Params.size(); ++k)
        config->Write(wxString::Format("Params/%d/Name", static_cast<int>(k + 1)), Params[k]);
}

int FindCompFunction(std::vector<sCompFunction>& list, const sCompFunction& f)
{
    for (size_t k = 0; k < list.size(); ++k)
    {
        if (list[k].Name == f.Name)
            return static_cast<int>(k);
    }
    // Tested after the search, so an unresolved f still finds its namesake. The 0 returned here is
    // a fallback position, not a match.
    if (!f.entry)
        return list.empty() ? -1 : 0;
    list.push_back(f);
    return static_cast<int>(list.size() - 1);
}
