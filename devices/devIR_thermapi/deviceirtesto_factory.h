// The factory that the devIR_thermapiu module's export hands to its host.
#pragma once

#include "devices/camera/deviceirbase.h"
#include "wxUtils/factorybase.h"

class wxDeviceIRTESTOFactory : public FactoryBase<wxDeviceIRBase>
{
public:
    // A new wxDeviceIRTESTO, closed, owned by the caller.
    wxDeviceIRBase* Create() override;
};
