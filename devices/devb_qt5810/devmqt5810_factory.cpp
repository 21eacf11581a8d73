/*
 * Creates the route collector and hands it out as its base class.
 */
#include "devices/devb_qt5810/devmqt5810_factory.h"

#include "devices/devb_qt5810/devmqt5810.h"

wxDeviceMBase* wxDeviceMQT5810Factory::Create()
{
    return new wxDeviceMQT5810;
}
