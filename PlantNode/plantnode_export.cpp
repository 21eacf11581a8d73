// The export of the PlantNodeu module, the one entry the host looks up by name.

#include "PlantNode/plantnode_factory.h"

extern "C" FactoryBase<wxTreeNodeBase>* wxTreeNodeBaseFactory()
{
    return new wxPlantNodeFactory;
}
