/*
 * Converts between items and label paths: the search recurses down one label at a time, the path
 * is built by climbing parents.
 */
#include "wxUtils/treepath.h"

wxTreeItemId FindTreeItemByPath(wxTreeCtrl* tree, const wxString& path, wxTreeItemId start)
{
    if (!start.IsOk())
        start = tree->GetRootItem();
    if (!start.IsOk())
        return wxTreeItemId();
    wxString rest;
    // "Line/Pump" gives first "Line" and rest "Pump"; without a slash rest is empty, which ends
    // the recursion.
    const wxString first = path.BeforeFirst('/', &rest);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(start, cookie); child.IsOk();
         child = tree->GetNextChild(start, cookie))
    {
        if (tree->GetItemText(child) == first)
            return rest.empty() ? child : FindTreeItemByPath(tree, rest, child);
    }
    return wxTreeItemId();
}

wxString GetTreeItemPath(wxTreeCtrl* tree, const wxTreeItemId& item, const wxString& separator)
{
    // The loop below asks for the parent's parent, so item must have a valid parent.
    if (!item.IsOk() || !tree->GetItemParent(item).IsOk())
        return wxString();
    wxString path = tree->GetItemText(item);
    for (wxTreeItemId parent = tree->GetItemParent(item); tree->GetItemParent(parent).IsOk();
         parent = tree->GetItemParent(parent))
        path = tree->GetItemText(parent) + separator + path;
    return path;
}
