/*
 * Supplies what the shared report reader leaves open for off-route reports: the dialog title, the
 * parsing, which receives the instrument's title, and the copy.
 */
#include "devices/devb_qt5810/devoffrouteqt5810.h"

#include "devices/devb_qt5810/qt5810_report.h"

#include <wx/intl.h>

wxString wxDeviceOffrouteQT5810::LoadTitle()
{
    return _("Load Off-route reports");
}

bool wxDeviceOffrouteQT5810::ReadReport(const std::uint8_t* bytes, std::size_t size, sOffrouteData& record)
{
    return ReadOffrouteReport(bytes, size, GetTitle(), record);
}

void wxDeviceOffrouteQT5810::CopyRecord(const sOffrouteData& from, sOffrouteData& to)
{
    CopyOffrouteRecord(from, to);
}
