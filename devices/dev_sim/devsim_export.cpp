// The export of the dev_simu module, the one entry the real-time program looks up by name.

#include "devices/dev_sim/devsim_factory.h"

extern "C" FactoryBase<cDeviceBase>* cDeviceBaseFactory()
{
    return new cDeviceSimFactory;
}
