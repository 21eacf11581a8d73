// The export of the devm_rsku module, the entry the main program looks up by name.

#include "devices/devm_rsk/devmrsk_factory.h"

extern "C" FactoryBase<wxDeviceMBase>* wxDeviceMBaseFactory()
{
    return new wxDeviceMRSKFactory;
}
