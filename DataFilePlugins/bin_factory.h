// The factory of the .dsk reader, which the DL_Dsku module's export hands to the host.
#pragma once

#include "DataFilePlugins/dl_plugin.h"
#include "wxUtils/factorybase.h"

class BinFactory : public FactoryBase<DL_Plugin>
{
public:
    ~BinFactory() override;
    // A new closed .dsk reader, owned by the caller.
    DL_Plugin* Create() override;
};
