/*
 * Default-constructs nodes; their Init later binds them to type and row.
 */
#include "PlantNode/plantnode_factory.h"

#include "PlantNode/plantnode.h"

wxPlantNodeFactory::~wxPlantNodeFactory() = default;

wxTreeNodeBase* wxPlantNodeFactory::Create()
{
    return new wxPlantNode;
}
