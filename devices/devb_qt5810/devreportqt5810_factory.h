// The factories that the devb_qt5810u module's report reader exports hand to the machine node.
#pragma once

#include "devices/report/offroutedevicebase.h"
#include "wxUtils/factorybase.h"

class wxDeviceBalancingQT5810Factory : public FactoryBase<wxDeviceBalancingBase>
{
public:
    // A new wxDeviceBalancingQT5810 with the default settings, owned by the caller.
    wxDeviceBalancingBase* Create() override;
};

class wxDeviceOffrouteQT5810Factory : public FactoryBase<wxDeviceOffrouteBase>
{
public:
    // A new wxDeviceOffrouteQT5810 with the default settings, owned by the caller.
    wxDeviceOffrouteBase* Create() override;
};
