// The export of the DL_QT5810u module, the one entry the host looks up by name.

#include "DataFilePlugins/qt5810_factory.h"

extern "C" FactoryBase<DL_Plugin>* DL_PluginFactory()
{
    return new QT5810Factory;
}
