/*
 * Finds, lists and deletes report files on the instrument's disk. The three settings say which
 * disk, folder and mask to use; FindReports and ClearReports first check that folder and mask stay
 * on the disk, then search for the drive, and list through the same FilesIn and Matches, so the
 * mask selects the same files for both. The drive path kept by FindDrive is shared state: Sync and
 * the destructor act on it and do nothing while it is empty.
 */
#include "devices/devb_qt5810/report_disk.h"

#include "devices/disk/devoptionsdlg.h"
#include "devices/disk/disk_folder.h"
#include "devices/disk/drive_helpers.h"

#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// How long a release waits for a volume that another program still uses.
constexpr int kReleaseWaitMs = 600;

// On the instrument's disk "*.*" takes every name, those without a dot too; the file dialog of this
// platform would show only names with a dot.
bool TakesEveryName(const wxString& mask)
{
    return mask == "*.*" || mask == "*";
}

bool ChooseFiles(wxWindow* parent, const wxString& title, const wxString& mask, wxArrayString& files)
{
    wxFileDialog dialog(parent, title, wxString(), wxString(), TakesEveryName(mask) ? wxString("*") : mask,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.GetPaths(files);
    return true;
}

// The regular files directly in folder (links and folders passed over) whose names match.
template <class Match>
wxArrayString FilesIn(const wxString& folder, Match matches)
{
    wxArrayString files;
    // With an error code the iterator does not throw: a folder that cannot be opened gives an
    // empty list, and a failure midway ends the list with the files found so far.
    std::error_code error;
    for (fs::directory_iterator it(fs::path(folder.utf8_string()), error), end; !error && it != end;
         it.increment(error))
    {
        std::error_code kind;
        const wxString name = wxString::FromUTF8(it->path().filename().string());
        // symlink_status looks at the entry itself, not at a link's target, so a link to a regular
        // file is not taken. On an error the type is not regular and the entry is passed over.
        if (it->symlink_status(kind).type() == fs::file_type::regular && matches(name))
            files.Add(wxString::FromUTF8(it->path().string()));
    }
    // Directory iteration has no defined order.
    files.Sort();
    return files;
}
} // namespace

// The same values LoadSettings falls back to, so the object is usable before any settings are
// loaded.
ReportDisk::ReportDisk() : m_chooser(ChooseFiles)
{
    m_settings[kDriveId] = "KESTRON QT-5810";
    m_settings[kReportFolder] = "reports";
    m_settings[kFileMask] = "*.*";
}

ReportDisk::~ReportDisk()
{
    if (!m_drivePath.empty())
        ReleaseVolume(m_drivePath, kReleaseWaitMs, true);
}

wxString ReportDisk::GetLocation() const
{
    return m_settings[kDriveId] + ":" + m_settings[kReportFolder] + "/" + m_settings[kFileMask];
}

bool ReportDisk::Matches(const wxString& name) const
{
    // A FAT disk shows names in any case.
    return TakesEveryName(m_settings[kFileMask]) ||
           wxMatchWild(m_settings[kFileMask].Lower(), name.Lower(), false);
}

bool ReportDisk::SettingsConfined() const
{
    for (int setting : {kReportFolder, kFileMask})
    {
        if (!IsConfinedSetting(m_settings[setting]))
        {
            wxLogError("The setting \"%s\" does not stay in the instrument's folder", m_settings[setting]);
            return false;
        }
    }
    return true;
}

bool ReportDisk::FindDrive()
{
    // The search fills a local, so when it fails the path of a disk found earlier stays, and Sync
    // and the destructor still act on it.
    wxString path;
    if (!FindDriveById(m_settings[kDriveId], path, m_settings[kDriveId].length(), 0, nullptr))
        return false;
    m_drivePath = path;
    return true;
}

bool ReportDisk::FindReports(wxWindow* parent, const wxString& title, wxArrayString& files)
{
    files.clear();
    if (!SettingsConfined())
        return false;
    // Only a disk that is not found leads to the chooser. Once it is found, a missing folder is a
    // failure, while a folder without matching files gives true and an empty list.
    if (!FindDrive())
    {
        if (!m_chooser(parent, title, m_settings[kFileMask], files))
            return false;
        files.Sort();
        return true;
    }
    const wxString folder = FolderOnDrive(m_drivePath, m_settings[kReportFolder]);
    if (folder.empty())
        return false;
    files = FilesIn(folder, [this](const wxString& name) { return Matches(name); });
    return true;
}

bool ReportDisk::ClearReports()
{
    if (!SettingsConfined() || !FindDrive())
        return false;
    const wxString folder = FolderOnDrive(m_drivePath, m_settings[kReportFolder]);
    if (folder.empty())
        return false;
    bool cleared = true;
    // The list is complete before the first file goes, so deleting does not disturb the directory
    // iteration.
    for (const wxString& file : FilesIn(folder, [this](const wxString& name) { return Matches(name); }))
    {
        std::error_code error;
        // remove stands before && so that the remaining files are still deleted after one has
        // failed. A file already gone also counts as a failure, as remove then returns false.
        cleared = fs::remove(fs::path(file.utf8_string()), error) && cleared;
    }
    return cleared;
}

bool ReportDisk::Sync()
{
    return m_drivePath.empty() || FlushVolume(m_drivePath);
}

bool ReportDisk::ShowOptions(wxWindow* parent, const wxString& title)
{
    DevOptionsDlg dialog(parent, title, m_settings);
    return dialog.ShowModal() == wxID_OK;
}

// A key that is absent gives its default. Keys are relative to the configuration's current path,
// so the caller must set the same path here and for SaveSettings.
void ReportDisk::LoadSettings()
{
    const wxConfigBase* config = wxConfigBase::Get();
    m_settings[kDriveId] = config->Read("DriveID", "KESTRON QT-5810");
    m_settings[kReportFolder] = config->Read("ReportDir", "reports");
    m_settings[kFileMask] = config->Read("FileMask", "*.*");
}

void ReportDisk::SaveSettings()
{
    wxConfigBase* config = wxConfigBase::Get();
    config->Write("DriveID", m_settings[kDriveId]);
    config->Write("ReportDir", m_settings[kReportFolder]);
    config->Write("FileMask", m_settings[kFileMask]);
}
