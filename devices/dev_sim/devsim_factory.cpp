/*
 * Creates simulators here, so the factory's header needs only the base class.
 */
#include "devices/dev_sim/devsim_factory.h"

#include "devices/dev_sim/devsim.h"

cDeviceBase* cDeviceSimFactory::Create()
{
    return new cDeviceSim;
}
