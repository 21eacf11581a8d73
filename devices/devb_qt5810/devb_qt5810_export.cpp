// The exports of the devb_qt5810u module, the entries its hosts look up by name: the route collector for
// the main program, the balancing and off-route report readers for the machine node.

#include "devices/devb_qt5810/devmqt5810_factory.h"
#include "devices/devb_qt5810/devreportqt5810_factory.h"

extern "C" FactoryBase<wxDeviceMBase>* wxDeviceMBaseFactory()
{
    return new wxDeviceMQT5810Factory;
}

extern "C" FactoryBase<wxDeviceBalancingBase>* wxDeviceBalancingBaseFactory()
{
    return new wxDeviceBalancingQT5810Factory;
}

extern "C" FactoryBase<wxDeviceOffrouteBase>* wxDeviceOffrouteBaseFactory()
{
    return new wxDeviceOffrouteQT5810Factory;
}
