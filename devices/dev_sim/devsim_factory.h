// The factory that the dev_simu module's export hands to the real-time program.
#pragma once

#include "devices/online/devicebase.h"
#include "wxUtils/factorybase.h"

class cDeviceSimFactory : public FactoryBase<cDeviceBase>
{
public:
    // A new closed cDeviceSim, owned by the caller.
    cDeviceBase* Create() override;
};
