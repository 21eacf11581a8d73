/*
 * Passes the driver file and the fixed export name to PluginOwner, which does the loading.
 */
#include "realtime/drivers/device_owner.h"

cDeviceBaseImpl::cDeviceBaseImpl(const std::string& file) : PluginOwner(file, "cDeviceBaseFactory")
{
}
