// Where the QT-5810's report readers find their reports: the instrument's disk found by its drive id, the
// report folder and file mask on it (the reader's three settings), or, without the disk, the files the
// user chooses; deleting reports there, and giving the disk back.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

class wxWindow;

class ReportDisk
{
public:
    // The chooser of report files when no disk is found: the files chosen into files, false when the user
    // cancelled. The default shows the file dialog for opening several existing files.
    using Chooser = std::function<bool(wxWindow* parent, const wxString& title, const wxString& mask,
                                       wxArrayString& files)>;

    ReportDisk();
    // Releases and powers off the disk when one was found.
    ~ReportDisk();
    ReportDisk(const ReportDisk&) = delete;
    ReportDisk& operator=(const ReportDisk&) = delete;

    // drive id + ":" + report folder + "/" + file mask.
    wxString GetLocation() const;

    // The report files in name order: those of the report folder that match the mask when the disk is
    // found (false when the folder is missing, lies off the disk, or a setting would leave the disk),
    // else those the chooser gives, titled title (false when cancelled). Links are not taken.
    bool FindReports(wxWindow* parent, const wxString& title, wxArrayString& files);
    // Deletes every regular file of the report folder that matches the mask, not below it and not through
    // links; false without the disk, with the folder missing or off the disk, or when a file stays.
    bool ClearReports();
    // Writes what the system still holds of a disk found to it; true without one.
    bool Sync();

    // The disk settings dialog over the three settings; true when confirmed.
    bool ShowOptions(wxWindow* parent, const wxString& title);
    // "DriveID", "ReportDir" and "FileMask" at the current path of the process configuration.
    void LoadSettings();
    void SaveSettings();

    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }

private:
    enum
    {
        kDriveId,
        kReportFolder,
        kFileMask
    };

    // Whether the report folder and the file mask stay on the disk; logs the one that does not.
    bool SettingsConfined() const;
    // Keeps the drive path of the disk with the drive id; false when no such disk is mounted.
    bool FindDrive();
    bool Matches(const wxString& name) const;

    wxString m_drivePath;
    // Side by side, as the options dialog edits them.
    wxString m_settings[3];
    Chooser m_chooser;
};
