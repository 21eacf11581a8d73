#include "devices/devb_qt5810/devreportqt5810.h"

#include "RotorNode/records/balancing_data.h"
#include "RotorNode/records/offroute_data.h"
#include "devices/devb_qt5810/qt5810_report.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include <fstream>
#include <utility>

namespace
{
// The first kMaxReportFileSize bytes of a file at most; false when it cannot be opened.
bool ReadReportFile(const wxString& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream file(path.utf8_string(), std::ios::binary);
    if (!file)
        return false;
    bytes.resize(kMaxReportFileSize);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return true;
}
} // namespace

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
    m_records.clear();
    wxArrayString files;
    if (!m_disk.FindReports(parent, LoadTitle(), files))
        return false;
    std::vector<std::uint8_t> bytes;
    for (const wxString& file : files)
    {
        Record record;
        if (!ReadReportFile(file, bytes) || !ReadReport(bytes.data(), bytes.size(), record))
            continue;
        record.sourceFile = file;
        m_records.push_back(std::move(record));
    }
    return true;
}

template <class Interface, class Record>
bool wxDeviceReportQT5810<Interface, Record>::Release()
{
    return m_disk.Sync();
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
    CopyRecord(m_records[index], *target);
    return true;
}

template <class Interface, class Record>
bool wxDeviceReportQT5810<Interface, Record>::DeleteRecord(int index)
{
    if (!Has(index) || !wxRemoveFile(m_records[index].sourceFile))
        return false;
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

template class wxDeviceReportQT5810<wxDeviceBalancingBase, sBalancingData>;
template class wxDeviceReportQT5810<wxDeviceOffrouteBase, sOffrouteData>;
