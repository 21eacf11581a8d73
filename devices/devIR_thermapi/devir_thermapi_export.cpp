// The export of the devIR_thermapiu module, the entry the machine node looks up by name.

#include "devices/devIR_thermapi/deviceirtesto_factory.h"

extern "C" FactoryBase<wxDeviceIRBase>* wxDeviceIRBaseFactory()
{
    return new wxDeviceIRTESTOFactory;
}
