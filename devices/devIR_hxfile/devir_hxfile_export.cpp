// The export of the devIR_hxfileu module, the entry the machine node looks up by name.

#include "devices/devIR_hxfile/deviceirulirhx_factory.h"

extern "C" FactoryBase<wxDeviceIRBase>* wxDeviceIRBaseFactory()
{
    return new wxDeviceIRULIRHXFactory;
}
