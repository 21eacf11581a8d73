// The tree's "Documents" command: the document list of the current item's node or of one of its children.
#include "wxMsrConfig/dbtree.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "wxDbVibro/files/db_docs.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxMsrConfig/docslistdlg.h"
#include "wxMsrConfig/tree_lookup.h"

#include <wx/utils.h>

// An event int below 0 means the current item itself; 0 and up count its children in display
// order, so 2 opens the documents of the third child. An index past the last child leaves an
// invalid item, which has no node, and nothing opens.
void wxDbTree::OnDocuments(wxCommandEvent& event)
{
    wxTreeItemId item = m_current;
    if (item.IsOk() && event.GetInt() >= 0)
    {
        const std::vector<wxTreeItemId> children = GetChildren(item);
        const size_t n = static_cast<size_t>(event.GetInt());
        item = n < children.size() ? children[n] : wxTreeItemId();
    }
    wxTreeNodeBase* node = GetItemNode(*this, item);
    if (!node)
        return;
    // Declared before the dialog, which keeps a pointer to it and so must be destroyed first.
    wxDbNodeDocs docs(m_treeTable->GetDb(), true);
    wxDocsListDlg dialog(wxGetTopLevelParent(this), &docs, static_cast<int>(node->m_treeRow->ID),
                         node->GetShortName());
    dialog.SetLauncher(m_launch);
    dialog.ShowModal();
}
