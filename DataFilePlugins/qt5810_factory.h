// The factory of the QT-5810 file reader, which the DL_QT5810u module's export hands to the host.
#pragma once

#include "DataFilePlugins/dl_plugin.h"
#include "wxUtils/factorybase.h"

class QT5810Factory : public FactoryBase<DL_Plugin>
{
public:
    ~QT5810Factory() override;
    // A new closed QT-5810 reader, owned by the caller.
    DL_Plugin* Create() override;
};
