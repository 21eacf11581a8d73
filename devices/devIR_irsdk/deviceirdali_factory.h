// The factory that the devIR_irsdku module's export hands to its host.
#pragma once

#include "devices/camera/deviceirbase.h"
#include "wxUtils/factorybase.h"

class wxDeviceIRDALIFactory : public FactoryBase<wxDeviceIRBase>
{
public:
    // A new wxDeviceIRDALI, closed, owned by the caller.
    wxDeviceIRBase* Create() override;
};
