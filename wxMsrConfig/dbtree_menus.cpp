// The tree's context menus: the one outside items and the one of an item with its node's own entries.
#include "wxMsrConfig/dbtree.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxMsrConfig/nodetype_rules.h"
#include "wxMsrConfig/tree_lookup.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/intl.h>
#include <wx/menu.h>

namespace
{
// The menu owns the entry once it is appended. The bitmap is set before that because some
// wxWidgets ports do not show one added later.
void AppendEntry(wxMenu& menu, int id, const wxString& label, const wxString& bitmap, const wxArtID& stock,
                 bool enabled = true)
{
    auto* entry = new wxMenuItem(&menu, id, label);
    entry->SetBitmap(GetResourceBitmap(bitmap, stock));
    menu.Append(entry);
    entry->Enable(enabled);
}
} // namespace

// A filled tree gets the commands for the whole tree and returns early. An empty one gets Paste
// and "Add root" instead, matching PasteItem, which accepts a paste outside the items only while
// there is no top item.
std::unique_ptr<wxMenu> wxDbTree::CreateTreeMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    if (GetTopItem().IsOk())
    {
        AppendEntry(*menu, ID_TREE_RENAME, _("Rename"), "IDC_BITMAP_REN", wxART_EDIT);
        menu->AppendSeparator();
        AppendEntry(*menu, ID_TREE_EXPAND_ALL, _("Expand all"), "IDC_BITMAP_EXPAND", wxART_PLUS);
        AppendEntry(*menu, ID_TREE_COLLAPSE_ALL, _("Collapse all"), "IDC_BITMAP_COLLAPSE", wxART_MINUS);
        if (m_hasStates)
        {
            menu->AppendSeparator();
            AppendEntry(*menu, ID_TREE_REPORT, _("Report"), "IDC_BMP_PRINT", wxART_PRINT);
        }
        return menu;
    }
    AppendEntry(*menu, ID_TREE_PASTE, _("Paste"), "IDC_BITMAP_PASTE", wxART_PASTE, HasCopySource());
    AppendEntry(*menu, ID_TREE_INSERT, _("Add root"), "IDC_BITMAP_ADDTREE", wxART_NEW);
    AppendEntry(*menu, ID_TREE_DELETE_TREE, _("Delete current tree"), "IDC_BITMAP_DEL", wxART_DELETE);
    menu->AppendSeparator();
    AppendEntry(*menu, ID_TREE_RENAME, _("Rename"), "IDC_BITMAP_REN", wxART_EDIT);
    return menu;
}

std::unique_ptr<wxMenu> wxDbTree::CreateItemMenu(const wxTreeItemId& item) const
{
    auto menu = std::make_unique<wxMenu>();
    // Asks the rules with type 0 rather than a particular type, as none has been chosen yet;
    // InsertItem lets the user choose it later.
    if (IsNodeTypeAllowed(m_nodetypes, GetOwnerNodeId(*this, item), GetId(), 0))
        AppendEntry(*menu, ID_TREE_INSERT, _("Add child node"), "IDC_BITMAP_ADDTREE", wxART_NEW);
    AppendEntry(*menu, ID_TREE_COPY, _("Copy"), "IDC_BITMAP_COPY", wxART_COPY);
    AppendEntry(*menu, ID_TREE_DEEP_COPY, _("Deep Copy"), "IDC_BITMAP_CLONE", wxART_COPY);
    // Enabled as soon as anything is copied, in whichever tree. Whether its type fits under this
    // item is checked only by PasteItem, which reports a mismatch.
    AppendEntry(*menu, ID_TREE_PASTE, _("Paste"), "IDC_BITMAP_PASTE", wxART_PASTE, HasCopySource());
    AppendEntry(*menu, ID_TREE_DELETE, _("Delete"), "IDC_BITMAP_DELITEM", wxART_DELETE);
    menu->AppendSeparator();
    AppendEntry(*menu, ID_TREE_EDIT, _("Configure..."), "IDC_BMP_PROP", wxART_HELP_SETTINGS);
    AppendEntry(*menu, ID_TREE_DOCUMENTS, _("Documents"), "IDC_BMP_PREVIEW", wxART_FIND);
    if (ItemHasChildren(item))
    {
        menu->AppendSeparator();
        // Both labels send the same command ID, so the handler cannot tell them apart by ID and
        // has to go by the item's state.
        if (IsExpanded(item))
            AppendEntry(*menu, ID_TREE_EXPAND, _("Collapse"), "IDC_BITMAP_COLLAPSE", wxART_MINUS);
        else
            AppendEntry(*menu, ID_TREE_EXPAND, _("Expand"), "IDC_BITMAP_EXPAND", wxART_PLUS);
    }
    if (m_hasStates)
    {
        menu->AppendSeparator();
        AppendEntry(*menu, ID_TREE_NODE_REPORT, _("Report"), "IDC_BMP_PRINT", wxART_PRINT);
    }
    // The node adds its own entries last, which puts them below the common ones. An item without
    // node keeps just the common part.
    if (wxTreeNodeBase* node = GetItemNode(*this, item))
        node->BuildContextMenu(menu.get());
    return menu;
}
