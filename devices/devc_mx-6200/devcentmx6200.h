// The MX-6200 alignment system's text reports, each with its picture, read from the instrument's USB disk
// or from files the user picks, for the machine's alignment page.
#pragma once

#include "devices/report/centering_disk_reader.h"

#include <wx/arrstr.h>

class wxDeviceCenteringMX6200 : public wxDeviceCenteringDiskReader
{
public:
    // Disk settings "DriveID" ("MSD GO"), "ReportDir" (empty: the disk's top folder) and "FileMask"
    // ("*.txt"), empty until LoadSettings runs.
    wxDeviceCenteringMX6200();

    wxString GetName() override;
    wxString GetTitle() override;
    // The reports of the report folder, or of the files the user picks when the disk is not found; a
    // report without a picture beside it, or one that does not read, is passed over. False when the folder
    // is missing or the user cancelled.
    bool Load(wxWindow* parent) override;
    // The disk stays as it is; true.
    bool Release() override;
    // The picture beside report index; empty when index is out of range.
    wxString GetRecordText(int index) override;

private:
    // The report of path with its picture; false when it has none or does not read.
    static bool ReadReport(const wxString& path, sCenteringData& record, wxString& picture);

    // The picture of each record, same order.
    wxArrayString m_pictures;
};
