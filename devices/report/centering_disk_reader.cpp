/*
 * Forwards location, clearing, options, settings and file search to the ReportFolder in m_disk,
 * which a derived reader supplies through the protected constructor; deleting a single report is
 * refused without touching the disk.
 */
#include "devices/report/centering_disk_reader.h"

#include <wx/intl.h>

wxString wxDeviceCenteringDiskReader::GetLocation()
{
    return m_disk.GetLocation();
}

bool wxDeviceCenteringDiskReader::DeleteRecord(int)
{
    return false;
}

// Only files go; m_records keeps its entries.
bool wxDeviceCenteringDiskReader::ClearDevice()
{
    return m_disk.ClearReports();
}

bool wxDeviceCenteringDiskReader::ShowOptions(wxWindow* parent, const wxString& title)
{
    return m_disk.ShowOptions(parent, title);
}

void wxDeviceCenteringDiskReader::LoadSettings()
{
    m_disk.LoadSettings();
}

void wxDeviceCenteringDiskReader::SaveSettings()
{
    m_disk.SaveSettings();
}

bool wxDeviceCenteringDiskReader::FindReports(wxWindow* parent, wxArrayString& files)
{
    return m_disk.FindReports(parent, _("Load alignment reports"), files);
}
