// The factory that the devm_rsku module's route collector export hands to the main program.
#pragma once

#include "devices/route/devicembase.h"
#include "wxUtils/factorybase.h"

class wxDeviceMRSKFactory : public FactoryBase<wxDeviceMBase>
{
public:
    // A new wxDeviceMRSK with the default port settings, owned by the caller.
    wxDeviceMBase* Create() override;
};
