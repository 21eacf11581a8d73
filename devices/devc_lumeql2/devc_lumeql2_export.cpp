// The export of the devc_lumeql2u module, the entry the machine node looks up by name.

#include "devices/devc_lumeql2/devcentlumeql.h"

using wxDeviceCenteringLumeqLFactory = wxDeviceCenteringFactory<wxDeviceCenteringLumeqL>;

extern "C" FactoryBase<wxDeviceCenteringBase>* wxDeviceCenteringBaseFactory()
{
    return new wxDeviceCenteringLumeqLFactory;
}
