/*
 * Resolves a function by library name and function name through one process-wide map of open
 * libraries. The first request for a name loads the library from the path that
 * GetProgramModulePath gives, and later requests find it in the map. One lock covers lookup, load
 * and symbol search, so concurrent callers wait for each other even when they want different
 * libraries.
 */
#include "wxDbVibro/archive/comp_library.h"

#include <wx/dynlib.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <map>
#include <memory>
#include <mutex>

namespace
{
struct LibraryCache
{
    std::mutex lock;
    // Successful loads only, so a library installed later is found at the next call.
    std::map<wxString, std::unique_ptr<wxDynamicLibrary>> libraries;
};

LibraryCache& Cache()
{
    static LibraryCache cache;
    return cache;
}
} // namespace

CompFunction GetCompFunction(const wxString& library, const wxString& function)
{
    LibraryCache& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    auto found = cache.libraries.find(library);
    if (found == cache.libraries.end())
    {
        auto loaded = std::make_unique<wxDynamicLibrary>();
        const wxString path = GetProgramModulePath(wxDynamicLibrary::CanonicalizeName(library, wxDL_MODULE));
        if (!path.empty())
            loaded->Load(path, wxDL_NOW | wxDL_QUIET);
        if (!loaded->IsLoaded())
        {
            wxLogError(_("Error loading \"%s\"!"), library);
            return nullptr;
        }
        found = cache.libraries.emplace(library, std::move(loaded)).first;
    }
    // HasSymbol is asked first because GetSymbol logs its own error for a missing name, which
    // would double the message below.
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
