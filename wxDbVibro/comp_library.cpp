/*
 * Turns a library name and a function name into a callable entry point, loading the library on
 * first use and answering from a process-wide cache afterwards. One mutex guards both the program
 * folder and the loaded libraries, so lookups from several threads run one at a time. A new folder
 * affects only libraries not loaded yet, so SetProgramFolder belongs before the first lookup.
 */
#include "wxDbVibro/comp_library.h"

#include <wx/dynlib.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <map>
#include <memory>
#include <mutex>

namespace
{
struct LibraryCache
{
    std::mutex lock;
    wxString folder;
    // Successful loads only, so a library installed later is found at the next call.
    std::map<wxString, std::unique_ptr<wxDynamicLibrary>> libraries;
};

LibraryCache& Cache()
{
    static LibraryCache cache;
    return cache;
}

// The caller must hold cache.lock. GetCompFunction holds it already, and calling GetProgramFolder
// there would lock the same mutex twice.
wxString FolderLocked(LibraryCache& cache)
{
    // Empty means not set, so SetProgramFolder with an empty string brings back the executable's
    // folder.
    if (cache.folder.empty())
        cache.folder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    return cache.folder;
}
} // namespace

wxString GetProgramFolder()
{
    LibraryCache& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    return FolderLocked(cache);
}

void SetProgramFolder(const wxString& folder)
{
    LibraryCache& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    cache.folder = folder;
}

bool IsBareLibraryName(const wxString& name)
{
    if (name.empty())
        return false;
    for (wxUniChar c : name)
    {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '-')
            return false;
    }
    return true;
}

CompFunction GetCompFunction(const wxString& library, const wxString& function)
{
    LibraryCache& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    auto found = cache.libraries.find(library);
    if (found == cache.libraries.end())
    {
        // A name that is not bare skips Load and so ends in the same error as a library that fails
        // to load.
        auto loaded = std::make_unique<wxDynamicLibrary>();
        if (IsBareLibraryName(library))
        {
            // An absolute path: the loader never searches its own folders for the name.
            const wxFileName path(FolderLocked(cache),
                                  wxDynamicLibrary::CanonicalizeName(library, wxDL_MODULE));
            loaded->Load(path.GetFullPath(), wxDL_NOW | wxDL_QUIET);
        }
        if (!loaded->IsLoaded())
        {
            wxLogError(_("Error loading \"%s\"!"), library);
            return nullptr;
        }
        found = cache.libraries.emplace(library, std::move(loaded)).first;
    }
    // HasSymbol is asked first because GetSymbol logs an error of its own for a missing symbol.
    void* symbol = function.empty() || !found->second->HasSymbol(function)
                       ? nullptr
                       : found->second->GetSymbol(function);
    if (!symbol)
    {
        wxLogError(_("Function \"%s\" not found!"), function);
        return nullptr;
    }
    return reinterpret_cast<CompFunction>(symbol);
}
