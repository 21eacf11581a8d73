// The loader of one node-type plug-in module: keeps the module loaded and makes node objects through the
// module's "wxTreeNodeBaseFactory" export.
#pragma once

#include "RotorNode/nodebase/treenodebase.h"
#include "wxUtils/dllfactory.h"

#include <string>

class wxTreeNodeBaseFactory : public DLLFactory<FactoryBase<wxTreeNodeBase>>
{
public:
    // file is the module's file name in the program folder, as GetDllFileName gives it.
    explicit wxTreeNodeBaseFactory(const std::string& file);

    // A new node owned by the caller, who deletes it before this loader; null when the module made none.
    virtual wxTreeNodeBase* CreateObject() { return CreateFromFactory(); }
};
