/*
 * Confines an instrument's folders and deletions to its disk in two stages: a textual check of the
 * setting before it is joined to the drive path, then a comparison of canonical paths, so that
 * links are followed before the answer is given. The comparisons share one lexical test of whether
 * a path lies below a base. A path that cannot be resolved counts as lying outside.
 */
#include "devices/disk/disk_folder.h"

#include <wx/log.h>
#include <wx/tokenzr.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool IsConfinedSetting(const wxString& setting)
{
    if (setting.empty() || setting.StartsWith("/") || setting.StartsWith("\\"))
        return false;
    wxStringTokenizer parts(setting, "/\\");
    while (parts.HasMoreTokens())
    {
        // Only a whole part equal to ".." is refused, so "..reports" passes while "a/../b" does
        // not, although it would end below the drive.
        if (parts.GetNextToken() == "..")
            return false;
    }
    return true;
}

namespace
{
// Whether path lies below base (both resolved); strictly: not base itself.
bool IsBelow(const fs::path& path, const fs::path& base, bool strictly)
{
    // The relative path is "." for base itself and starts with ".." for a path beside or above it:
    // /d/reports2 against /d/reports gives "../reports2", which a plain prefix comparison would
    // accept.
    const fs::path inside = path.lexically_relative(base);
    if (inside.empty() || *inside.begin() == "..")
        return false;
    return !strictly || inside != ".";
}
} // namespace

wxString FolderOnDrive(const wxString& drivePath, const wxString& setting)
{
    if (!IsConfinedSetting(setting))
    {
        wxLogError("The folder \"%s\" does not lie on the instrument's disk", setting);
        return wxString();
    }
    // Joined without a separator, so drivePath must already end in "/".
    const wxString folder = drivePath + setting;
    std::error_code error;
    if (!fs::is_directory(fs::path(folder.utf8_string()), error))
        return wxString();
    if (!LiesOnDrive(drivePath, folder))
    {
        wxLogError("The folder %s leads off the instrument's disk", folder);
        return wxString();
    }
    return folder;
}

bool IsInsideFolder(const wxString& folder, const wxString& path)
{
    std::error_code error;
    const fs::path base = fs::canonical(fs::path(folder.utf8_string()), error);
    if (error)
        return false;
    const fs::path resolved = fs::canonical(fs::path(path.utf8_string()), error);
    return !error && IsBelow(resolved, base, true);
}

bool RemoveInsideFolder(const wxString& drivePath, const wxString& folder, const wxString& target)
{
    std::error_code error;
    const fs::path targetPath(target.utf8_string());
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing and gets removed.
    if (!fs::exists(fs::symlink_status(targetPath, error)))
        return true;
    const fs::path drive = fs::canonical(fs::path(drivePath.utf8_string()), error);
    if (error)
        return false;
    const fs::path base = fs::canonical(fs::path(folder.utf8_string()), error);
    if (error)
        return false;
    // A link is removed as a link, so only its own place counts; a folder counts where it resolves to.
    const fs::path resolved = fs::is_symlink(fs::symlink_status(targetPath, error))
                                  ? fs::canonical(targetPath.parent_path(), error) / targetPath.filename()
                                  : fs::canonical(targetPath, error);
    if (error)
        return false;
    // The folder may be the drive itself, but the target may not be the folder itself.
    if (!IsBelow(base, drive, false) || !IsBelow(resolved, base, true))
    {
        wxLogError("Refused to delete %s: it is not inside %s", target, folder);
        return false;
    }
    fs::remove_all(resolved, error);
    return !error;
}

bool LiesOnDrive(const wxString& drivePath, const wxString& path)
{
    std::error_code error;
    const fs::path drive = fs::canonical(fs::path(drivePath.utf8_string()), error);
    if (error)
        return false;
    const fs::path resolved = fs::canonical(fs::path(path.utf8_string()), error);
    return !error && IsBelow(resolved, drive, false);
}
