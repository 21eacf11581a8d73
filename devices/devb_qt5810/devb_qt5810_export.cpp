// The exports of the devb_qt5810u module, the entries the main program looks up by name.

#include "devices/devb_qt5810/devmqt5810_factory.h"

extern "C" FactoryBase<wxDeviceMBase>* wxDeviceMBaseFactory()
{
    return new wxDeviceMQT5810Factory;
}
