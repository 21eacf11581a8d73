// The factory of the machine node plug-in, which the module's export hands to the host.
#pragma once

#include "RotorNode/nodebase/treenodebase.h"
#include "wxUtils/factorybase.h"

class wxRotorNodeFactory : public FactoryBase<wxTreeNodeBase>
{
public:
    ~wxRotorNodeFactory() override;
    // A new empty wxRotorNode, owned by the caller, usable after its Init.
    wxTreeNodeBase* Create() override;
};
