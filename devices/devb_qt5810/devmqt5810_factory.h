// The factory that the devb_qt5810u module's route collector export hands to the main program.
#pragma once

#include "devices/route/devicembase.h"
#include "wxUtils/factorybase.h"

class wxDeviceMQT5810Factory : public FactoryBase<wxDeviceMBase>
{
public:
    // A new wxDeviceMQT5810 with the default settings, owned by the caller.
    wxDeviceMBase* Create() override;
};
