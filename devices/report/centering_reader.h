// What every alignment instrument's reader shares: its description, and the reports read by its last Load,
// counted, named and handed to the host by index.
#pragma once

#include "devices/report/offroutedevicebase.h"

#include "RotorNode/records/centering_data.h"
#include "wxUtils/factorybase.h"

#include <vector>

class wxDeviceCenteringReader : public wxDeviceCenteringBase
{
public:
    // GetTitle + " - shaft alignment system", translated.
    wxString GetDescription() override;
    int GetCount() override;
    bool GetRecordName(int index, wxString& name) override;
    // Assigns the listed report to record, which must be an sCenteringData (else false, untouched).
    bool GetRecord(int index, OffrouteRawDataBase& record) override;

protected:
    bool HasRecord(int index) const;

    std::vector<sCenteringData> m_records;
};

// The factory an alignment module's export hands to the machine node: Create makes a new Reader with its
// default settings, owned by the caller.
template <class Reader>
class wxDeviceCenteringFactory : public FactoryBase<wxDeviceCenteringBase>
{
public:
    wxDeviceCenteringBase* Create() override { return new Reader; }
};
