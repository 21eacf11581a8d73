// The factory that the devIR_hxfileu module's export hands to its host.
#pragma once

#include "devices/camera/deviceirbase.h"
#include "wxUtils/factorybase.h"

class wxDeviceIRULIRHXFactory : public FactoryBase<wxDeviceIRBase>
{
public:
    // A new wxDeviceIRULIRHX, closed, owned by the caller.
    wxDeviceIRBase* Create() override;
};
