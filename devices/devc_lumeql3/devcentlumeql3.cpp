/*
 * Loads binary alignment reports from the instrument's disk or from picked files and looks after
 * that disk until the reader ends. Load turns each file found into a record through the report
 * parser. Release only flushes the disk, while the destructor unmounts it, so the two can follow
 * each other.
 */
#include "devices/devc_lumeql3/devcentlumeql3.h"

#include "devices/devc_lumeql3/lumeql3_report.h"
#include "devices/disk/drive_helpers.h"

#include <wx/intl.h>

#include <string>

namespace
{
// How long a release waits for a volume that another program still uses.
constexpr int kReleaseWaitMs = 600;
} // namespace

wxDeviceCenteringLumeqL3::wxDeviceCenteringLumeqL3()
    : wxDeviceCenteringDiskReader(ReportFolder("KESTRON LUMEQ-", "reports", "*.*"))
{
}

wxDeviceCenteringLumeqL3::~wxDeviceCenteringLumeqL3()
{
    if (!m_disk.GetDrive().empty())
        ReleaseVolume(m_disk.GetDrive(), kReleaseWaitMs, true);
}

wxString wxDeviceCenteringLumeqL3::GetName()
{
    return "Lumeq-LM_SM";
}

wxString wxDeviceCenteringLumeqL3::GetTitle()
{
    return _("KESTRON MX-6300/6400");
}

bool wxDeviceCenteringLumeqL3::Load(wxWindow* parent)
{
    m_records.clear();
    wxArrayString files;
    if (!FindReports(parent, files))
        return false;
    for (const wxString& file : files)
    {
        // Both are new for each file, because a failed parse leaves its record half filled.
        std::string bytes;
        sCenteringData record;
        if (ReportFolder::ReadReport(file, kMaxLumeqL3ReportSize, bytes) &&
            ParseLumeqL3Report(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), record))
            m_records.push_back(record);
    }
    // Finding files is what counts as success, so the list may be empty here.
    return true;
}

bool wxDeviceCenteringLumeqL3::Release()
{
    return m_disk.GetDrive().empty() || FlushVolume(m_disk.GetDrive());
}
