/*
 * Serves the reports in m_records by index, with HasRecord guarding each lookup.
 */
#include "devices/report/centering_reader.h"

#include <wx/intl.h>

wxString wxDeviceCenteringReader::GetDescription()
{
    return GetTitle() + " - " + _("shaft alignment system");
}

int wxDeviceCenteringReader::GetCount()
{
    return static_cast<int>(m_records.size());
}

bool wxDeviceCenteringReader::HasRecord(int index) const
{
    // With two records, 1 passes while 2 and -1 fail.
    return index >= 0 && static_cast<std::size_t>(index) < m_records.size();
}

bool wxDeviceCenteringReader::GetRecordName(int index, wxString& name)
{
    if (!HasRecord(index))
        return false;
    name = m_records[index].reportId;
    return true;
}

bool wxDeviceCenteringReader::GetRecord(int index, OffrouteRawDataBase& record)
{
    // The pointer cast yields null for a record of another kind, where a reference cast would
    // throw.
    auto* target = dynamic_cast<sCenteringData*>(&record);
    if (!target || !HasRecord(index))
        return false;
    *target = m_records[index];
    return true;
}
