#include "wxMsrConfig/tree_lookup.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "wxMsrConfig/nodeitemdata.h"

#include <wx/treectrl.h>

#include <vector>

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
    // Depth first without recursion: a chain of items as long as a tree can hold does not exhaust the
    // stack.
    std::vector<wxTreeItemId> pending{start};
    std::vector<wxTreeItemId> children;
    while (!pending.empty())
    {
        const wxTreeItemId item = pending.back();
        pending.pop_back();
        const wxTreeNodeBase* node = GetItemNode(tree, item);
        if (node && static_cast<int>(node->m_treeRow->ID) == id)
            return item;
        children.clear();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
             child = tree.GetNextChild(item, cookie))
            children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return wxTreeItemId();
}
