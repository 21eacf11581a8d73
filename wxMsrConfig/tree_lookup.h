// Lookups over the items of an equipment tree that the tree and the main window share.
#pragma once

#include <wx/treebase.h>

class wxTreeCtrl;
class wxTreeNodeBase;

// The node of item, null for an invalid item or one without node.
wxTreeNodeBase* GetItemNode(const wxTreeCtrl& tree, const wxTreeItemId& item);

// The tree-table ID of the nearest node from item upwards that is not a container; 0 when the item is
// invalid or all of them are containers.
int GetOwnerNodeId(const wxTreeCtrl& tree, const wxTreeItemId& item);

// The item whose node has tree-table ID id, depth first from startItem (the whole tree when startItem is
// invalid); an invalid item when there is none.
wxTreeItemId FindItemById(const wxTreeCtrl& tree, int id, const wxTreeItemId& startItem);

// The width in pixels that shows the label of every item of the fully opened tree beside its indent,
// state image and image; 0 for an empty tree.
int GetContentWidth(const wxTreeCtrl& tree);
