/*
 * Expands or collapses an item and its descendants by recursion, parent before children; a null
 * tree, an invalid item or one without children ends the walk.
 */
#include "signal/treeutils.h"

void ExpandTreeItems(wxTreeCtrlBase* tree, wxTreeItemId item, bool expand)
{
    if (!tree || !item.IsOk() || !tree->ItemHasChildren(item))
        return;
    // A hidden root cannot change state, but its children are still visited.
    const bool hiddenRoot = tree->HasFlag(wxTR_HIDE_ROOT) && item == tree->GetRootItem();
    if (!hiddenRoot)
    {
        if (expand && !tree->IsExpanded(item))
            tree->Expand(item);
        else if (!expand && tree->IsExpanded(item))
            tree->Collapse(item);
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
         child = tree->GetNextChild(item, cookie))
        ExpandTreeItems(tree, child, expand);
}
