/*
 * Walks up the m_parent links, putting each name in front, so the topmost ancestor comes first.
 */
#include "RotorNode/nodebase/node_plant.h"

#include "RotorNode/nodebase/treenodebase.h"

wxString GetNodePlant(const wxTreeNodeBase& node)
{
    wxString plant;
    for (wxTreeNodeBase* above = node.m_parent; above; above = above->m_parent)
        plant = plant.empty() ? above->GetShortName() : above->GetShortName() + " - " + plant;
    return plant;
}
