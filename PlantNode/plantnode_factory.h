// The factory of the equipment node plug-in, which the module's export hands to the host.
#pragma once

#include "RotorNode/nodebase/treenodebase.h"
#include "wxUtils/factorybase.h"

class wxPlantNodeFactory : public FactoryBase<wxTreeNodeBase>
{
public:
    ~wxPlantNodeFactory() override;
    // A new empty wxPlantNode, owned by the caller, usable after its Init.
    wxTreeNodeBase* Create() override;
};
