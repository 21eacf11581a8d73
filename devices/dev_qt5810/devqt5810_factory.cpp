/*
 * Makes QT-5810 device objects behind the generic FactoryBase interface.
 */
#include "devices/dev_qt5810/devqt5810_factory.h"

#include "devices/dev_qt5810/devqt5810.h"

cDeviceBase* cDeviceQT5810Factory::Create()
{
    return new cDeviceQT5810;
}
