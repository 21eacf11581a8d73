// The off-route measurements that the QT-5810 keeps on its disk (overall values, waveforms, spectra, their
// envelope forms, peak and phase), read as off-route records for the machine node's off-route page.
#pragma once

#include "RotorNode/records/offroute_data.h"
#include "devices/devb_qt5810/devreportqt5810.h"

class wxDeviceOffrouteQT5810 : public wxDeviceReportQT5810<wxDeviceOffrouteBase, sOffrouteData>
{
protected:
    wxString LoadTitle() override;
    bool ReadReport(const std::uint8_t* bytes, std::size_t size, sOffrouteData& record) override;
    // The host's record gets values of its own; the listed record keeps its.
    void CopyRecord(const sOffrouteData& from, sOffrouteData& to) override;
};
