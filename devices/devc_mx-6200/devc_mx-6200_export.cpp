// The export of the devc_mx-6200u module, the entry the machine node looks up by name.

#include "devices/devc_mx-6200/devcentmx6200.h"

using wxDeviceCenteringMX6200Factory = wxDeviceCenteringFactory<wxDeviceCenteringMX6200>;

extern "C" FactoryBase<wxDeviceCenteringBase>* wxDeviceCenteringBaseFactory()
{
    return new wxDeviceCenteringMX6200Factory;
}
