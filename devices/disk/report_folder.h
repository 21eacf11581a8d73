// Where a disk instrument's report files are found: the report folder and file mask on the instrument's
// removable disk, found by its drive id (the plug-in's three disk settings), or, without the disk, the
// files the user picks; clearing that folder, and the settings with their dialog.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string>

class wxWindow;

class ReportFolder
{
public:
    // Picks report files when no disk is found: the files chosen into files (in the order chosen), false
    // when the user cancelled. The default shows the file dialog for opening several existing files.
    using Chooser = std::function<bool(wxWindow* parent, const wxString& title, const wxString& mask,
                                       wxArrayString& files)>;

    // The defaults that LoadSettings gives missing keys; the settings start as them, or empty with
    // startEmpty until LoadSettings runs.
    ReportFolder(const wxString& driveId, const wxString& reportDir, const wxString& fileMask,
                 bool startEmpty = false);

    // drive id + ":" + report folder + "\" + file mask, as the instruments' software has always shown it.
    wxString GetLocation() const;
    // The drive's path ("/media/user/DISK/") as the drive id last found it; empty until then.
    const wxString& GetDrive() const { return m_drive; }

    // The report files: with the disk found, the regular files directly in the report folder whose names
    // match the mask, in name order (false when the folder is missing or, once links are resolved, lies
    // off the disk); else those the chooser gives, titled title (false when cancelled). A folder or mask
    // that would lead off the disk is refused (logged) before anything is looked at.
    bool FindReports(wxWindow* parent, const wxString& title, wxArrayString& files);
    // Deletes every regular file directly in the report folder that matches the mask; false without the
    // disk, without the folder, with a folder or mask that would lead off the disk (logged), or when a
    // file stays.
    bool ClearReports();

    // The disk settings dialog over the three settings, titled title; true when confirmed.
    bool ShowOptions(wxWindow* parent, const wxString& title);
    // "DriveID", "ReportDir" and "FileMask" at the current path of the process configuration.
    void LoadSettings();
    void SaveSettings() const;

    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }

    // Whether name matches mask as on the instruments' FAT disks: in any case, "*.*" and "*" matching every
    // name, those without a dot too.
    static bool MatchesMask(const wxString& mask, const wxString& name);
    // The file beside path with path's name up to its last "." followed by extension (".bmp"), in any
    // case of the name; empty when there is none.
    static wxString FindBeside(const wxString& path, const wxString& extension);
    // The bytes of the report file path, at most limit of them; false when it cannot be read.
    static bool ReadReport(const wxString& path, std::size_t limit, std::string& bytes);

private:
    enum
    {
        kDriveId,
        kReportDir,
        kFileMask
    };

    // Keeps the path of the disk whose text begins with the drive id; false when none is mounted.
    bool FindDrive();
    // Whether the report folder (empty: the drive itself) and the mask stay below the drive; logs them
    // when they do not.
    bool SettingsConfined() const;
    // The report folder on the drive found; empty when it is not a folder or resolves off the drive.
    wxString Folder() const;
    wxArrayString MatchingFiles(const wxString& folder) const;

    wxString m_drive;
    // Side by side, as the options dialog edits them.
    wxString m_settings[3];
    wxString m_defaults[3];
    Chooser m_chooser;
};
