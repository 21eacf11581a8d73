// The balancing reports that the QT-5810 vibrometer-balancer keeps on its disk, read as balancing records
// for the machine node's balancing page.
#pragma once

#include "RotorNode/records/balancing_data.h"
#include "devices/devb_qt5810/devreportqt5810.h"

class wxDeviceBalancingQT5810 : public wxDeviceReportQT5810<wxDeviceBalancingBase, sBalancingData>
{
protected:
    wxString LoadTitle() override;
    bool ReadReport(const std::uint8_t* bytes, std::size_t size, sBalancingData& record) override;
    void CopyRecord(const sBalancingData& from, sBalancingData& to) override;
};
