// The factory that the dev_qt5810u module's export hands to the real-time program.
#pragma once

#include "devices/online/devicebase.h"
#include "wxUtils/factorybase.h"

class cDeviceQT5810Factory : public FactoryBase<cDeviceBase>
{
public:
    // A new closed cDeviceQT5810, owned by the caller.
    cDeviceBase* Create() override;
};
