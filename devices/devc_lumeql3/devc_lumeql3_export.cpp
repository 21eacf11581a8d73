// The export of the devc_lumeql3u module, the entry the machine node looks up by name.

#include "devices/devc_lumeql3/devcentlumeql3.h"

using wxDeviceCenteringLumeqL3Factory = wxDeviceCenteringFactory<wxDeviceCenteringLumeqL3>;

extern "C" FactoryBase<wxDeviceCenteringBase>* wxDeviceCenteringBaseFactory()
{
    return new wxDeviceCenteringLumeqL3Factory;
}
