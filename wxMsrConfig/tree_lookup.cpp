/*
 * Looks up nodes in a wxTreeCtrl and measures the tree's width. Both lookups by id reach a node
 * through the data attached to its item; one climbs from an item to its ancestors, the other
 * searches downwards. The functions keep no state between calls and leave the tree unchanged.
 */
#include "wxMsrConfig/tree_lookup.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "wxMsrConfig/nodeitemdata.h"

#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <utility>
#include <vector>

// Gives null for an invalid item or one without data. The cast is unchecked, so any data attached
// to the tree's items must be wxNodeItemData.
wxTreeNodeBase* GetItemNode(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    if (!item.IsOk())
        return nullptr;
    const auto* data = static_cast<const wxNodeItemData*>(tree.GetItemData(item));
    return data ? data->GetNode() : nullptr;
}

// Returns the id of the nearest node that is not a container, starting with the item itself, or 0
// if there is none. An item without a node ends the climb.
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

// The start item itself is searched too, and an invalid one means the whole tree. With duplicate
// ids the topmost item in tree order wins.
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
        // Pushed in reverse so that the first child is popped first: children A, B go on as B, A,
        // and A's whole subtree is visited before B.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return wxTreeItemId();
}

// Collapsed branches count as well, so the width does not change as items are opened.
int GetContentWidth(const wxTreeCtrl& tree)
{
    const wxTreeItemId root = tree.GetRootItem();
    if (!root.IsOk())
        return 0;
    const auto imageWidth = [](const wxImageList* list)
    {
        int width = 0;
        int height = 0;
        return list && list->GetImageCount() > 0 && list->GetSize(0, width, height) ? width + 4 : 0;
    };
    const int images = imageWidth(tree.GetImageList()) + imageWidth(tree.GetStateImageList());
    // A hidden root starts at level 0 and is not measured, so its children are at level 1, where a
    // visible root would be.
    const bool rootShown = !tree.HasFlag(wxTR_HIDE_ROOT);
    // Depth first without recursion, as the lookups above.
    std::vector<std::pair<wxTreeItemId, int>> pending{{root, rootShown ? 1 : 0}};
    int widest = 0;
    while (!pending.empty())
    {
        const auto [item, level] = pending.back();
        pending.pop_back();
        if (level > 0 || rootShown)
        {
            const int label = tree.GetTextExtent(tree.GetItemText(item)).x;
            // With an indent of 15, images of 20 and a label of 60, an item at level 2 needs 15 *
            // 2 + 20 + 60 = 110 pixels.
            widest = std::max(widest, static_cast<int>(tree.GetIndent()) * level + images + label);
        }
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
             child = tree.GetNextChild(item, cookie))
            pending.emplace_back(child, level + 1);
    }
    // The item's margins and room for a vertical scroll bar.
    return widest > 0 ? widest + 8 + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &tree) : 0;
}
