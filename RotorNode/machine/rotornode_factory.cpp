/*
 * Creates machine nodes for the host through the generic factory interface.
 */
#include "RotorNode/machine/rotornode_factory.h"

#include "RotorNode/machine/rotornode.h"

wxRotorNodeFactory::~wxRotorNodeFactory() = default;

wxTreeNodeBase* wxRotorNodeFactory::Create()
{
    return new wxRotorNode;
}
