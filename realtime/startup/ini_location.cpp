/*
 * Settles which ini file a start uses, preparing the user's folder on the way. The parent folders
 * are made first, then the program's own folder is made or checked, and only then is the shipped
 * file copied into it. A step that fails falls back to the shipped path, so the caller gets a path
 * in every case.
 */
#include "realtime/startup/ini_location.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{
// Makes folder (0700) or tightens an existing one of this user to 0700; false, logged, for anything else.
bool MakePrivateFolder(const wxString& folder)
{
    const wxCharBuffer path = folder.fn_str();
    // An existing path is no error yet; the checks below decide whether it can be used.
    if (::mkdir(path, 0700) != 0 && errno != EEXIST)
    {
        wxLogError(_("Cannot create the configuration folder \"%s\": %s"), folder,
                   wxString(std::strerror(errno)));
        return false;
    }
    struct stat info;
    // lstat does not follow a symbolic link, so a link to a folder is refused as well.
    if (::lstat(path, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
    {
        wxLogError(_("The configuration folder \"%s\" is not a folder of this user!"), folder);
        return false;
    }
    // Only group and other bits count: 0755 leaves 0055 and is tightened, 0700 leaves 0 and needs
    // no chmod.
    if ((info.st_mode & 0077) != 0 && ::chmod(path, 0700) != 0)
    {
        wxLogError(_("Cannot restrict the configuration folder \"%s\": %s"), folder,
                   wxString(std::strerror(errno)));
        return false;
    }
    return true;
}
} // namespace

wxString GetUserConfigFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    wxString base = xdg && *xdg == '/' ? wxString::FromUTF8(xdg) : wxFileName::GetHomeDir() + "/.config";
    return base + "/wxLiveMeter";
}

wxString ChooseIniPath(const wxString& programFolder, const wxString& name, bool iniGiven)
{
    const wxString shipped = programFolder + "/" + name;
    if (iniGiven)
        return shipped;
    const wxString folder = GetUserConfigFolder();
    // GetPath drops the last part, so this makes only the parents and leaves the folder itself to
    // MakePrivateFolder.
    if (!wxFileName::Mkdir(wxFileName(folder).GetPath(), 0700, wxPATH_MKDIR_FULL) ||
        !MakePrivateFolder(folder))
        return shipped;
    const wxString own = folder + "/" + name;
    // The user's file wins over the shipped one. When neither exists, the path returned names a
    // file still to be created.
    if (wxFileExists(own) || !wxFileExists(shipped))
        return own;
    if (!wxCopyFile(shipped, own, true) || ::chmod(own.fn_str(), 0600) != 0)
    {
        wxLogError(_("Cannot copy \"%s\" to \"%s\"!"), shipped, own);
        return shipped;
    }
    return own;
}
