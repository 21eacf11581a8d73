// The export of the RotorNodeu module, the one entry the host looks up by name.

#include "RotorNode/machine/rotornode_factory.h"

extern "C" FactoryBase<wxTreeNodeBase>* wxTreeNodeBaseFactory()
{
    return new wxRotorNodeFactory;
}
