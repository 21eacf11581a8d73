/*
 * Keeps one program folder for the whole process behind a mutex, works it out from the
 * executable's path when it is first asked for or has been set to empty, and builds module paths
 * inside it.
 */
#include "wxUtils/program_folder.h"

#include <wx/dynlib.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <mutex>

namespace
{
struct ProgramFolder
{
    std::mutex lock;
    wxString folder;
};

ProgramFolder& TheFolder()
{
    static ProgramFolder folder;
    return folder;
}
} // namespace

wxString GetProgramFolder()
{
    ProgramFolder& state = TheFolder();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.folder.empty())
        state.folder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    return state.folder;
}

void SetProgramFolder(const wxString& folder)
{
    ProgramFolder& state = TheFolder();
    std::lock_guard<std::mutex> guard(state.lock);
    state.folder = folder;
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

wxString GetProgramModulePath(const wxString& fileName)
{
    wxString stem;
    // The extension is cut off into stem before the check, since its dot would fail it: with
    // ".so", "abc.so" leaves "abc" and passes, "../abc.so" leaves "../abc" and is refused.
    if (!fileName.EndsWith(wxDynamicLibrary::GetDllExt(wxDL_MODULE), &stem) || !IsBareLibraryName(stem))
        return wxString();
    return wxFileName(GetProgramFolder(), fileName).GetFullPath();
}
