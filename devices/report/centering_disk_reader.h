// What the alignment readers of instrument disks share: the report folder with its three disk settings
// and their dialog, the whole folder cleared, and no single report ever deleted there.
#pragma once

#include "devices/disk/report_folder.h"
#include "devices/report/centering_reader.h"

class wxDeviceCenteringDiskReader : public wxDeviceCenteringReader
{
public:
    // drive id:report folder\file mask.
    wxString GetLocation() override;
    // The instruments' files hold one report each but the host would take a deleted row for a deleted
    // report: false, the file stays.
    bool DeleteRecord(int index) override;
    // Deletes the files of the report folder that match the mask.
    bool ClearDevice() override;
    bool ShowOptions(wxWindow* parent, const wxString& title) override;
    // "DriveID", "ReportDir" and "FileMask", the reader's defaults for missing keys.
    void LoadSettings() override;
    void SaveSettings() override;

    // Replaces the file dialog that Load shows without the disk.
    void SetChooser(ReportFolder::Chooser chooser) { m_disk.SetChooser(std::move(chooser)); }

protected:
    explicit wxDeviceCenteringDiskReader(ReportFolder disk) : m_disk(std::move(disk)) {}

    // The report files for Load: the folder's, or those chosen, as ReportFolder::FindReports gives them.
    bool FindReports(wxWindow* parent, wxArrayString& files);

    ReportFolder m_disk;
};
