#include "wxMsrConfig/tree_lookup.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "wxMsrConfig/nodeitemdata.h"

#include <wx/treectrl.h>

wxTreeNodeBase* GetItemNode(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    if (!item.IsOk())
        return nullptr;
    const auto* data = static_cast<const wxNodeItemData*>(tree.GetItemData(item));
    return data ? data->GetNode() : nullptr;
}

int GetOwnerNodeId(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    for (wxTreeItemId at = item; at.IsOk(); at = tree.GetItemParent(at))
    {
        const wxTreeNodeBase* node = GetItemNode(tree, at);
        if (!node)
            return 0;
        if (!node->m_isContainer)
            return static_cast<int>(node->m_treeRow->ID);
    }
    return 0;
}

wxTreeItemId FindItemById(const wxTreeCtrl& tree, int id, const wxTreeItemId& startItem)
{
    const wxTreeItemId start = startItem.IsOk() ? startItem : tree.GetRootItem();
    if (!start.IsOk())
        return wxTreeItemId();
    const wxTreeNodeBase* node = GetItemNode(tree, start);
    if (node && static_cast<int>(node->m_treeRow->ID) == id)
        return start;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(start, cookie); child.IsOk();
         child = tree.GetNextChild(start, cookie))
    {
        const wxTreeItemId found = FindItemById(tree, id, child);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}
