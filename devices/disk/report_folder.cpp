/*
 * Finds, reads and clears report files by three settings: drive id, folder and mask. Finding and
 * clearing use the same steps to locate the drive, check the settings, resolve the folder and list
 * matching regular files, so both select by the same rule. The folder is built on the drive path
 * kept from the last successful search, hence the drive has to be found first. Without a drive,
 * finding turns to the chooser, while clearing fails.
 */
#include "devices/disk/report_folder.h"

#include "devices/disk/devoptionsdlg.h"
#include "devices/disk/disk_folder.h"
#include "devices/disk/drive_helpers.h"

#include <wx/config.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// In the order of the settings enum, because loading and saving pair key and value by index.
const char* const kKeys[] = {"DriveID", "ReportDir", "FileMask"};

bool TakesEveryName(const wxString& mask)
{
    return mask == "*.*" || mask == "*";
}

bool ChooseFiles(wxWindow* parent, const wxString& title, const wxString& mask, wxArrayString& files)
{
    // The dialog's patterns are case-sensitive and "*.*" there wants a dot: offer what the disk would match.
    wxString wildcard = TakesEveryName(mask) ? wxString("*") : mask;
    // "*.pnt" becomes "*.pnt;*.PNT"; a mask without lower-case letters stays as it is.
    if (wildcard.Upper() != wildcard)
        wildcard += ";" + wildcard.Upper();
    wxFileDialog dialog(parent, title, wxString(), wxString(), wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.GetPaths(files);
    return true;
}

// The regular files directly in folder, links and folders passed over, in name order.
wxArrayString RegularFiles(const wxString& folder)
{
    wxArrayString files;
    // With an error code the iterator does not throw: a folder that cannot be opened gives an
    // empty list.
    std::error_code error;
    for (fs::directory_iterator it(fs::path(folder.utf8_string()), error), end; !error && it != end;
         it.increment(error))
    {
        std::error_code kind;
        if (it->symlink_status(kind).type() == fs::file_type::regular)
            files.Add(wxString::FromUTF8(it->path().string()));
    }
    // Directory iteration has no defined order, so the name order comes from this sort.
    files.Sort();
    return files;
}
} // namespace

ReportFolder::ReportFolder(const wxString& driveId, const wxString& reportDir, const wxString& fileMask,
                           bool startEmpty)
    : m_defaults{driveId, reportDir, fileMask}, m_chooser(ChooseFiles)
{
    // Left empty, the mask does not count as confined, so FindReports refuses until a mask is set.
    if (!startEmpty)
    {
        for (int i = 0; i < 3; ++i)
            m_settings[i] = m_defaults[i];
    }
}

wxString ReportFolder::GetLocation() const
{
    return m_settings[kDriveId] + ":" + m_settings[kReportDir] + "\\" + m_settings[kFileMask];
}

bool ReportFolder::MatchesMask(const wxString& mask, const wxString& name)
{
    // Both sides are lowered because wxMatchWild compares case; the false lets wildcards match a
    // leading dot as well.
    return TakesEveryName(mask) || wxMatchWild(mask.Lower(), name.Lower(), false);
}

wxString ReportFolder::FindBeside(const wxString& path, const wxString& extension)
{
    const wxFileName report(path);
    // For "12.pnt" and ".bmp" this looks for "12.bmp" and also accepts "12.BMP"; of several such
    // names the first in name order wins.
    const wxString wanted = report.GetName() + extension;
    for (const wxString& file : RegularFiles(report.GetPath()))
    {
        if (wxFileName(file).GetFullName().IsSameAs(wanted, false))
            return file;
    }
    return wxString();
}

bool ReportFolder::ReadReport(const wxString& path, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    wxFile file;
    // wxFile::Open logs an error for a missing file; checking first keeps that case quiet.
    if (!wxFileExists(path) || !file.Open(path))
        return false;
    bytes.resize(limit);
    const ssize_t count = file.Read(bytes.data(), limit);
    if (count == wxInvalidOffset)
        return false;
    // Cut from limit to the bytes actually read; an empty file therefore succeeds with empty
    // bytes.
    bytes.resize(static_cast<std::size_t>(count));
    return true;
}

bool ReportFolder::FindDrive()
{
    const wxString& id = m_settings[kDriveId];
    // Comparing over the id's own length makes the id a prefix of the drive's text; an empty id
    // finds nothing.
    return FindDriveById(id, m_drive, id.length(), 0, nullptr);
}

bool ReportFolder::SettingsConfined() const
{
    // The drive itself is the folder when its setting is empty; anything else must stay below it.
    const wxString& dir = m_settings[kReportDir];
    const wxString& mask = m_settings[kFileMask];
    if ((dir.empty() || IsConfinedSetting(dir)) && IsConfinedSetting(mask))
        return true;
    wxLogError("The report folder \"%s\" or file mask \"%s\" leads off the instrument's disk: nothing is "
               "read or deleted",
               dir, mask);
    return false;
}

wxString ReportFolder::Folder() const
{
    const wxString& dir = m_settings[kReportDir];
    // FolderOnDrive refuses an empty setting, so the drive itself is returned here directly.
    return dir.empty() ? m_drive : FolderOnDrive(m_drive, dir);
}

wxArrayString ReportFolder::MatchingFiles(const wxString& folder) const
{
    wxArrayString matching;
    for (const wxString& file : RegularFiles(folder))
    {
        if (MatchesMask(m_settings[kFileMask], wxFileName(file).GetFullName()))
            matching.Add(file);
    }
    return matching;
}

bool ReportFolder::FindReports(wxWindow* parent, const wxString& title, wxArrayString& files)
{
    files.clear();
    // Checked ahead of the drive search because the chooser receives the mask too.
    if (!SettingsConfined())
        return false;
    if (!FindDrive())
        return m_chooser(parent, title, m_settings[kFileMask], files);
    const wxString folder = Folder();
    // A disk without the folder is a failure and does not open the chooser; a folder without
    // matches succeeds with an empty list.
    if (folder.empty())
        return false;
    files = MatchingFiles(folder);
    return true;
}

bool ReportFolder::ClearReports()
{
    if (!FindDrive() || !SettingsConfined())
        return false;
    const wxString folder = Folder();
    if (folder.empty())
        return false;
    bool removed = true;
    for (const wxString& file : MatchingFiles(folder))
        removed = RemoveInsideFolder(m_drive, folder, file) && removed;
    return removed;
}

bool ReportFolder::ShowOptions(wxWindow* parent, const wxString& title)
{
    DevOptionsDlg dialog(parent, title, m_settings);
    return dialog.ShowModal() == wxID_OK;
}

void ReportFolder::LoadSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    for (int i = 0; i < 3; ++i)
        m_settings[i] = config->Read(kKeys[i], m_defaults[i]);
}

void ReportFolder::SaveSettings() const
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    for (int i = 0; i < 3; ++i)
        config->Write(kKeys[i], m_settings[i]);
}
