// The export of the devIR_irsdku module, the entry the machine node looks up by name.

#include "devices/devIR_irsdk/deviceirdali_factory.h"

extern "C" FactoryBase<wxDeviceIRBase>* wxDeviceIRBaseFactory()
{
    return new wxDeviceIRDALIFactory;
}
