// The export of the dev_qt5810u module, the one entry the real-time program looks up by name.

#include "devices/dev_qt5810/devqt5810_factory.h"

extern "C" FactoryBase<cDeviceBase>* cDeviceBaseFactory()
{
    return new cDeviceQT5810Factory;
}
