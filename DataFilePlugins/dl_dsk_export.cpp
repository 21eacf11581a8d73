// The export of the DL_Dsku module, the one entry the host looks up by name.

#include "DataFilePlugins/bin_factory.h"

extern "C" FactoryBase<DL_Plugin>* DL_PluginFactory()
{
    return new BinFactory;
}
