// The MX-6300 and MX-6400 alignment instruments' binary reports, read from the instruments' USB disk or
// from files the user picks, for the machine's alignment page; the disk goes back to the instrument when
// the reader is done.
#pragma once

#include "devices/report/centering_disk_reader.h"

class wxDeviceCenteringLumeqL3 : public wxDeviceCenteringDiskReader
{
public:
    // Disk settings "DriveID" ("KESTRON LUMEQ-"), "ReportDir" ("reports") and "FileMask" ("*.*").
    wxDeviceCenteringLumeqL3();
    // Unmounts and powers off the disk that Load or ClearDevice found.
    ~wxDeviceCenteringLumeqL3() override;

    wxString GetName() override;
    wxString GetTitle() override;
    // Every report of the report folder, or of the files the user picks when the disk is not found; a
    // file that does not read is passed over. False when the folder is missing or the user cancelled.
    bool Load(wxWindow* parent) override;
    // Writes what the system holds of the disk to it and leaves it mounted, since the instrument is used
    // again right after; true without a disk, false when the disk is not a removable USB volume.
    bool Release() override;
};
