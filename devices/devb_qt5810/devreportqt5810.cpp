/*
 * Finds report files through m_disk, parses them into m_records and serves the host from that list
 * by index. Load rebuilds the list and must run before names, records or deletions are asked for;
 * until then every index is refused. The dialog title, the parsing and the copying come from the
 * derived reader through virtual calls. The drive known to m_disk stays in use after Load: Release
 * flushes it and the destructor releases it.
 */
#include "devices/devb_qt5810/devreportqt5810.h"

#include "RotorNode/records/balancing_data.h"
#include "RotorNode/records/offroute_data.h"
#include "devices/devb_qt5810/qt5810_report.h"
#include "devices/disk/drive_helpers.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include <string>
#include <utility>

namespace
{
// How long a release waits for a volume that another program still uses.
constexpr int kReleaseWaitMs = 600;
} // namespace

template <class Interface, class Record>
wxDeviceReportQT5810<Interface, Record>::wxDeviceReportQT5810() : m_disk("KESTRON QT-5810", "reports", "*.*")
{
}

template <class Interface, class Record>
wxDeviceReportQT5810<Interface, Record>::~wxDeviceReportQT5810()
{
    if (!m_disk.GetDrive().empty())
        ReleaseVolume(m_disk.GetDrive(), kReleaseWaitMs, true);
}

template <class Interface, class Record>
wxString wxDeviceReportQT5810<Interface, Record>::GetName()
{
    return "QT-5810";
}

template <class Interface, class Record>
wxString wxDeviceReportQT5810<Interface, Record>::GetTitle()
{
    return _("KESTRON QT-5810");
}

template <class Interface, class Record>
wxString wxDeviceReportQT5810<Interface, Record>::GetDescription()
{
    return GetTitle() + " - " + _("vibrometer-balancer");
}

template <class Interface, class Record>
wxString wxDeviceReportQT5810<Interface, Record>::GetLocation()
{
    return m_disk.GetLocation();
}

template <class Interface, class Record>
bool wxDeviceReportQT5810<Interface, Record>::Load(wxWindow* parent)
{
    // Cleared before the search, so a failed search leaves an empty list and not the records of
    // the previous load.
    m_records.clear();
    wxArrayString files;
    if (!m_disk.FindReports(parent, LoadTitle(), files))
        return false;
    // Chosen files too are read in name order, as the instrument's disk lists them.
    files.Sort();
    std::string bytes;
    for (const wxString& file : files)
    {
        Record record;
        // A file that fails is skipped without ending the loop, so Load returns true even when no
        // file yields a record.
        if (!ReportFolder::ReadReport(file, kMaxReportFileSize, bytes) ||
            !ReadReport(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), record))
            continue;
        // DeleteRecord later removes the file at this path, so the path has to travel with the
        // record.
        record.sourceFile = file;
        m_records.push_back(std::move(record));
    }
    return true;
}

template <class Interface, class Record>
bool wxDeviceReportQT5810<Interface, Record>::Release()
{
    // With no drive there is nothing to flush, which counts as success.
    return m_disk.GetDrive().empty() || FlushVolume(m_disk.GetDrive());
}

template <class Interface, class Record>
int wxDeviceReportQT5810<Interface, Record>::GetCount()
{
    return static_cast<int>(m_records.size());
}

template <class Interface, class Record>
bool wxDeviceReportQT5810<Interface, Record>::GetRecordName(int index, wxString& name)
{
    if (!Has(index))
        return false;
    name = m_records[index].reportId;
    return true;
}

template <class Interface, class Record>
bool wxDeviceReportQT5810<Interface, Record>::GetRecord(int index, OffrouteRawDataBase& record)
{
    auto* target = dynamic_cast<Record*>(&record);
    if (!target || !Has(index))
        return false;
    // Type and index are checked first, so a refused call leaves the host's record as it was.
    CopyRecord(m_records[index], *target);
    return true;
}

template <class Interface, class Record>
bool wxDeviceReportQT5810<Interface, Record>::DeleteRecord(int index)
{
    if (!Has(index) || !wxRemoveFile(m_records[index].sourceFile))
        return false;
    // The entry goes only once its file is gone, so a failed removal keeps it listed. Later
    // records move down by one: after index 1 is deleted, the old index 2 answers to 1.
    m_records.erase(m_records.begin() + index);
    return true;
}

template <class Interface, class Record>
bool wxDeviceReportQT5810<Interface, Record>::ClearDevice()
{
    return m_disk.ClearReports();
}

template <class Interface, class Record>
bool wxDeviceReportQT5810<Interface, Record>::ShowOptions(wxWindow* parent, const wxString& title)
{
    return m_disk.ShowOptions(parent, title);
}

template <class Interface, class Record>
void wxDeviceReportQT5810<Interface, Record>::LoadSettings()
{
    m_disk.LoadSettings();
}

template <class Interface, class Record>
void wxDeviceReportQT5810<Interface, Record>::SaveSettings()
{
    m_disk.SaveSettings();
}

// The member bodies live in this source file and not in the header, so other sources link against
// these two instantiations. A reader for another pair of interface and record needs its own line
// here.
template class wxDeviceReportQT5810<wxDeviceBalancingBase, sBalancingData>;
template class wxDeviceReportQT5810<wxDeviceOffrouteBase, sOffrouteData>;
