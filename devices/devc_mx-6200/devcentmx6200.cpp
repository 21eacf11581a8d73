/*
 * Loads text reports that each need a picture lying beside them. ReadReport finds the picture and
 * parses the text, and Load keeps the record and the picture's path only when both succeed. The
 * two lists therefore stay in step, and GetRecordText relies on that to return the picture path
 * for a record's index.
 */
#include "devices/devc_mx-6200/devcentmx6200.h"

#include "devices/devc_mx-6200/mx6200_report.h"

#include <wx/intl.h>

#include <string>

wxDeviceCenteringMX6200::wxDeviceCenteringMX6200()
    : wxDeviceCenteringDiskReader(ReportFolder("MSD GO", wxString(), "*.txt", true))
{
}

wxString wxDeviceCenteringMX6200::GetName()
{
    return "MX-6200";
}

wxString wxDeviceCenteringMX6200::GetTitle()
{
    return _("KESTRON MX-6200");
}

bool wxDeviceCenteringMX6200::ReadReport(const wxString& path, sCenteringData& record, wxString& picture)
{
    // A .bmp is preferred; .jpg is tried only when there is none.
    picture = ReportFolder::FindBeside(path, ".bmp");
    if (picture.empty())
        picture = ReportFolder::FindBeside(path, ".jpg");
    std::string bytes;
    return !picture.empty() && ReportFolder::ReadReport(path, kMaxMX6200ReportSize + 1, bytes) &&
           ParseMX6200Report(bytes.data(), bytes.size(), record);
}

bool wxDeviceCenteringMX6200::Load(wxWindow* parent)
{
    m_records.clear();
    m_pictures.clear();
    wxArrayString files;
    if (!FindReports(parent, files))
        return false;
    for (const wxString& file : files)
    {
        sCenteringData record;
        wxString picture;
        if (!ReadReport(file, record, picture))
            continue;
        // Both lists must grow together, or later records would show the wrong picture.
        m_records.push_back(record);
        m_pictures.Add(picture);
    }
    return true;
}

bool wxDeviceCenteringMX6200::Release()
{
    return true;
}

wxString wxDeviceCenteringMX6200::GetRecordText(int index)
{
    return HasRecord(index) ? m_pictures[index] : wxString();
}
