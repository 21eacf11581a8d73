/*
 * Supplies what the shared report reader leaves open for balancing records: the load title, the
 * parsing of a report's bytes and the record copy.
 */
#include "devices/devb_qt5810/devbalancingqt5810.h"

#include "devices/devb_qt5810/qt5810_report.h"

#include <wx/intl.h>

wxString wxDeviceBalancingQT5810::LoadTitle()
{
    return _("Load balancing reports");
}

bool wxDeviceBalancingQT5810::ReadReport(const std::uint8_t* bytes, std::size_t size, sBalancingData& record)
{
    return ReadBalancingReport(bytes, size, GetTitle(), record);
}

void wxDeviceBalancingQT5810::CopyRecord(const sBalancingData& from, sBalancingData& to)
{
    to = from;
}
