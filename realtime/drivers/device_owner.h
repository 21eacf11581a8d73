// The owner of one online device object of a driver library loaded by its export "cDeviceBaseFactory".
#pragma once

#include "devices/online/devicebase.h"
#include "realtime/drivers/plugin_owner.h"

class cDeviceBaseImpl : public PluginOwner<cDeviceBase>
{
public:
    explicit cDeviceBaseImpl(const std::string& file);
};
