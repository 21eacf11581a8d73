// Creating, configuring, deleting, copying, pasting and moving nodes, each in one transaction.
#include "wxMsrConfig/dbtree.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_rights.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxMsrConfig/nodeitemdata.h"
#include "wxMsrConfig/nodetype_rules.h"
#include "wxMsrConfig/tree_lookup.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace
{
// What Copy and Deep Copy left for the next paste, in whichever tree it happens.
struct CopySource
{
    // Null means that nothing is copied; the item has a meaning only together with this tree.
    const wxDbTree* tree = nullptr;
    wxTreeItemId item;
    bool deep = false;
};

// One static instance serves all trees, which is how a node copied in one can be pasted into
// another.
CopySource& TheCopySource()
{
    static CopySource source;
    return source;
}
} // namespace

// Gives the ID that the node type rules are checked against: the owner's if there is one,
// otherwise the node's own. With owner 12 the result is 12; with owner 0 and row ID 7 it is 7. An
// item without node gives 0, as when a root is being added.
int wxDbTree::GetCreationReference(const wxTreeItemId& item) const
{
    const wxTreeNodeBase* node = GetItemNode(*this, item);
    if (!node)
        return 0;
    const int owner = GetOwnerNodeId(*this, item);
    return owner != 0 ? owner : static_cast<int>(node->m_treeRow->ID);
}

// The scheme view disables its editing below this level; menus and keys reach the operations without it.
constexpr int kNodeChangeLevel = 3;

int wxDbTree::GetAccessLevel() const
{
    // Zero stands for "not read yet", so the level is read from the database once and then kept; a
    // level that is itself read as 0 is asked for again on the next call.
    if (m_accessLevel == 0)
        m_accessLevel = ReadAccessLevel(*m_treeTable->GetDb());
    return m_accessLevel;
}

// Logs the refusal itself, so callers just return false without a message of their own.
bool wxDbTree::MayChangeNodes() const
{
    if (GetAccessLevel() >= kNodeChangeLevel)
        return true;
    wxLogError(_("Your access level does not allow changing the tree."));
    return false;
}

// Until AppendItem takes it over, the new node belongs to the local unique_ptr, which frees it on
// each early return. The row is stored before the item is added, so a failed insert leaves nothing
// to remove from the tree.
bool wxDbTree::InsertItem(const wxTreeItemId& item)
{
    if (!MayChangeNodes())
        return false;
    wxTreeNodeBase* parentNode = GetItemNode(*this, item);
    if (ChooseNodeType(m_nodetypes, GetCreationReference(item), GetId(), this) == 0)
        return false;
    // A root has no parent node to take its tree from, so the tree's ID is put into the table row
    // before the node is built on it.
    if (!parentNode)
        m_treeTable->TreeID = static_cast<SQLUINTEGER>(GetId());
    auto data = std::make_unique<wxNodeItemData>(m_nodetypes, m_treeTable.get(), 0, parentNode);
    wxTreeNodeBase* node = data->GetNode();
    if (!node)
    {
        wxLogError(_("Error create node"));
        return false;
    }
    if (!node->ShowConfigDialog(this, GetIconAt(GetIconIndex(node->m_treeRow->IconID))))
        return false;

    // 1 means stored. Any other result is rolled back, but -1 adds no error message here.
    const int result = node->Insert();
    if (result != 1)
    {
        Db().RollbackTrans();
        if (result != -1)
            wxLogError(_("Error insert node"));
        return false;
    }
    const wxTreeItemId parent = parentNode ? item : GetRootItem();
    // The tree control owns the data from here on; the raw node pointer stays usable because
    // release() gives up ownership without destroying anything.
    const wxTreeItemId added =
        AppendItem(parent, node->GetShortName(), GetIconIndex(node->m_treeRow->IconID), -1, data.release());
    if (parentNode)
        SetItemHasChildren(parent, true);
    else
        RefreshStates(0);
    if (m_hasStates)
        ShowState(added, node->GetState());
    SelectItem(added);
    Db().CommitTrans();
    PostToParent(ID_TREE_SHOW_NODE);
    return true;
}

bool wxDbTree::EditItem(const wxTreeItemId& item)
{
    wxTreeNodeBase* node = GetItemNode(*this, item);
    if (!node || !node->ShowConfigDialog(this, GetIconAt(GetItemImage(item))))
        return false;
    // The item keeps its old text and image until the row is stored, so a failed update changes
    // nothing on display.
    if (!node->Update())
    {
        Db().RollbackTrans();
        wxLogError(_("Error update node"));
        return false;
    }
    Db().CommitTrans();
    SetItemText(item, node->GetShortName());
    SetItemImage(item, GetIconIndex(node->m_treeRow->IconID));
    UpdateStates(item);
    PostToParent(ID_TREE_SHOW_NODE);
    return true;
}

// Deletes the rows first and the items last: while the transaction can still fail, the tree is
// untouched and a rollback needs no repair on display.
bool wxDbTree::DeleteItem(const wxTreeItemId& item)
{
    if (!GetItemNode(*this, item) || !MayChangeNodes())
        return false;
    const wxString message =
        wxString(_("This will delete the node and all children nodes!\n")) + _("Are You sure?");
    if (!m_confirm(this, message, _("Confirm deleting of the node")))
        return false;
    if (!DeleteNodes(item))
    {
        Db().RollbackTrans();
        wxLogError(_("Error delete node"));
        return false;
    }

    // The selection goes to the next sibling, else the previous one, else the parent. With A, B
    // and C, deleting B selects C and deleting C selects B. The parent counts only if it has a
    // node, which keeps the control's own root item from being selected.
    wxTreeItemId next = GetNextSibling(item);
    if (!next.IsOk())
        next = GetPrevSibling(item);
    if (!next.IsOk() && GetItemNode(*this, GetItemParent(item)))
        next = GetItemParent(item);
    // Done while the item still exists, so that the selection is already elsewhere when Delete
    // removes it.
    if (next.IsOk())
        SelectItem(next);
    Db().CommitTrans();
    Delete(item);
    // The copied item may lie anywhere in the deleted subtree, and its ID would then be stale; the
    // source is dropped without checking.
    ClearCopySource();
    m_current = GetSelection();
    m_dragged = wxTreeItemId();
    if (!next.IsOk())
    {
        // With no neighbour or parent left to select, the parent window is told directly to
        // refresh what it shows.
        wxCommandEvent show(wxEVT_MENU, ID_TREE_SHOW_NODE);
        SendToParent(show);
    }
    return true;
}

// Deletes the node's row, then those of its children, and stops at the first failure. Items are
// not touched and nothing is rolled back here; both are up to DeleteItem.
bool wxDbTree::DeleteNodes(const wxTreeItemId& item)
{
    wxTreeNodeBase* node = GetItemNode(*this, item);
    if (!node || !node->Delete())
        return false;
    for (const wxTreeItemId& child : GetChildren(item))
    {
        if (!DeleteNodes(child))
            return false;
    }
    return true;
}

void wxDbTree::CopyItem(const wxTreeItemId& item)
{
    SetCopySource(item, false);
}

void wxDbTree::DeepCopyItem(const wxTreeItemId& item)
{
    SetCopySource(item, true);
}

void wxDbTree::SetCopySource(const wxTreeItemId& item, bool deep)
{
    if (!GetItemNode(*this, item))
        return;
    // Only the place is remembered, not the node's content, so a paste takes the node as it is at
    // that time.
    TheCopySource() = CopySource{this, item, deep};
}

void wxDbTree::ClearCopySource()
{
    TheCopySource() = CopySource();
}

bool wxDbTree::HasCopySource()
{
    return TheCopySource().tree != nullptr;
}

// Pastes under the target's node or, when the target has none, as the root of an empty tree. All
// rows of a deep copy share one transaction: either the commit keeps them or the rollback drops
// them together with their items.
bool wxDbTree::PasteItem(const wxTreeItemId& target)
{
    const CopySource source = TheCopySource();
    wxTreeNodeBase* sourceNode = source.tree ? GetItemNode(*source.tree, source.item) : nullptr;
    if (!sourceNode || !MayChangeNodes())
        return false;
    wxTreeNodeBase* targetNode = GetItemNode(*this, target);
    if (targetNode)
    {
        // The allowed types are those of the tree being pasted into, whichever tree the source
        // comes from.
        if (!IsNodeTypeAllowed(m_nodetypes, GetCreationReference(target), GetId(),
                               static_cast<int>(sourceNode->m_treeRow->NodeTypeID)))
        {
            wxLogError(_("Invalid node type in Copy!"));
            return false;
        }
        // Deeper down, the source's children would include the copies made on the way there, without end.
        if (source.deep && source.tree == this && IsInSubtree(target, source.item))
        {
            wxLogError(_("Cannot paste a node with its children into itself or one of its children!"));
            return false;
        }
    }
    else
    {
        // A tree holds one top node, so a paste outside the items works only while it is empty,
        // and only for a node that has no parent itself.
        if (GetTopItem().IsOk())
            return false;
        if (sourceNode->m_parent)
        {
            wxLogError(_("Must be ROOT node in Copy!"));
            return false;
        }
    }

    m_busy = true;
    wxTreeItemId added;
    const int result =
        CopySubtree(*source.tree, source.item, targetNode ? target : GetRootItem(), source.deep, added);
    if (result == 1)
    {
        Db().CommitTrans();
        PostToParent(ID_TREE_SHOW_NODE);
    }
    else
    {
        Db().RollbackTrans();
        // Items of a paste that was rolled back would show nodes that are not stored.
        if (added.IsOk())
            Delete(added);
        if (result != -1)
            wxLogError(_("Error clone node"));
    }
    m_busy = false;
    return result == 1;
}

// Copies one node and, if deep, its children by recursion, storing each row before its item is
// added. Returns 1 on success; otherwise the result of the failed insert, or 0 if a node is
// missing. It neither commits nor rolls back, which PasteItem does once for the whole subtree.
int wxDbTree::CopySubtree(const wxDbTree& sourceTree, const wxTreeItemId& sourceItem,
                          const wxTreeItemId& targetItem, bool deep, wxTreeItemId& added)
{
    const auto* sourceData = static_cast<const wxNodeItemData*>(sourceTree.GetItemData(sourceItem));
    if (!sourceData || !sourceData->GetNode())
        return 0;
    // Taken before the copy is added: pasted into the source item itself, it would copy its own copy.
    const std::vector<wxTreeItemId> children =
        deep ? sourceTree.GetChildren(sourceItem) : std::vector<wxTreeItemId>();
    auto copy = std::make_unique<wxNodeItemData>(*sourceData);
    wxTreeNodeBase* node = copy->GetNode();
    if (!node)
        return 0;
    // The copy has no row yet: only its fields move.
    node->SetParent(GetItemNode(*this, targetItem), GetId());
    const int result = node->InsertCopy(sourceData->GetNode());
    if (result != 1)
        return result;
    // Set as soon as the item exists, so that after a later failure among the children the caller
    // can delete this one item and everything under it.
    added =
        AppendItem(targetItem, node->GetShortName(), sourceTree.GetItemImage(sourceItem), -1, copy.release());
    if (m_hasStates)
        ShowState(added, NODE_STATE_NO_DATA);
    for (const wxTreeItemId& child : children)
    {
        wxTreeItemId childAdded;
        // A child whose insert gives -1 is left out with its subtree and its siblings go on. Any
        // other failure ends the whole copy.
        const int childResult = CopySubtree(sourceTree, child, added, deep, childAdded);
        if (childResult != 1 && childResult != -1)
            return childResult;
    }
    return 1;
}

// Checks the move first in the displayed tree and then in the stored one, moves the item, and only
// then stores the new parent. If storing fails, the item and the node's fields are put back.
bool wxDbTree::MoveItem(const wxTreeItemId& item, const wxTreeItemId& target)
{
    wxTreeNodeBase* node = GetItemNode(*this, item);
    wxTreeNodeBase* targetNode = GetItemNode(*this, target);
    // The access check stands last, so its message appears only for a move that is otherwise
    // possible. Row IDs are compared as well as items, since two items can stand for the same row.
    if (!node || !targetNode || target == item || node->m_treeRow->ID == targetNode->m_treeRow->ID ||
        IsInSubtree(target, item) || !MayChangeNodes())
        return false;
    if (!IsNodeTypeAllowed(m_nodetypes, GetOwnerNodeId(*this, target), GetId(),
                           static_cast<int>(node->m_treeRow->NodeTypeID)))
    {
        wxLogError(_("Invalid node type in Copy!"));
        return false;
    }
    // Another client may have moved the target under the node since this tree was filled: the stored tree
    // decides, read with its rows locked until the move is committed.
    bool inside = false;
    // A failed query and a target found under the node both refuse the move; the rollback also
    // releases the rows that were locked by the read.
    if (!m_treeTable->FindStoredAncestor(node->m_treeRow->ID, targetNode->m_treeRow->ID, inside) || inside)
    {
        Db().RollbackTrans();
        wxLogError(inside ? _("Cannot move a node into itself or one of its children!")
                          : _("Error move node"));
        return false;
    }

    // Everything needed to rebuild the item is read now, because Delete makes its ID invalid.
    const wxString label = node->GetShortName();
    const int image = GetItemImage(item);
    const int state = GetStateImage(item);
    const bool bold = IsBold(item);
    const wxTreeItemId oldParent = GetItemParent(item);
    const wxTreeItemId previous = GetPrevSibling(item);
    wxTreeNodeBase* oldParentNode = node->m_parent;
    const SQLUINTEGER oldParentId = node->m_treeRow->ParentID;
    const SQLUINTEGER oldTreeId = node->m_treeRow->TreeID;
    const bool wasCopySource = TheCopySource().tree == this && TheCopySource().item == item;

    wxTreeItemData* data = GetItemData(item);
    // Deleting an item destroys its data. Detaching it first keeps the node object alive for the
    // new item.
    SetItemData(item, nullptr);
    Delete(item);
    wxTreeItemId moved = AppendItem(target, label, image, -1, data);
    SetItemHasChildren(target, true);
    const bool stored = node->SetParent(targetNode, static_cast<int>(targetNode->m_treeRow->TreeID));
    if (!stored)
    {
        Db().RollbackTrans();
        wxLogError(_("Error move node"));
        // The fields are restored directly, as SetParent would try to store the row again.
        node->m_parent = oldParentNode;
        node->m_treeRow->ParentID = oldParentId;
        node->m_treeRow->TreeID = oldTreeId;
        SetItemData(moved, nullptr);
        Delete(moved);
        // Goes back to its old place: behind its former previous sibling or, if it was the first
        // child, at position 0.
        moved = previous.IsOk() ? InsertItem(oldParent, previous, label, image, -1, data)
                                : InsertItem(oldParent, 0, label, image, -1, data);
    }
    if (m_stateList)
        SetStateImage(moved, state);
    SetItemBold(moved, bold);
    m_current = moved;
    m_dragged = wxTreeItemId();
    // The moved node has a new item ID, so a pending copy must follow it.
    if (wasCopySource)
        TheCopySource().item = moved;
    if (!stored)
        return false;
    // The move is committed before the states are rolled up, so the row locks end early and the
    // states get a transaction of their own.
    Db().CommitTrans();
    if (m_hasStates)
    {
        UpdateStates(GetTopItem());
        Db().CommitTrans();
    }
    return true;
}

// Walks up the parents. The top item counts as part of its own subtree, and an invalid item gives
// false.
bool wxDbTree::IsInSubtree(wxTreeItemId item, const wxTreeItemId& top) const
{
    for (; item.IsOk(); item = GetItemParent(item))
    {
        if (item == top)
            return true;
    }
    return false;
}

// Returns the direct children as a list of their own, so callers need not keep an iteration cookie
// while they change the tree.
std::vector<wxTreeItemId> wxDbTree::GetChildren(const wxTreeItemId& item) const
{
    std::vector<wxTreeItemId> children;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
        children.push_back(child);
    return children;
}

// The copy source holds a plain pointer to its tree, so it must be cleared before that tree goes
// away; a source in another tree is kept.
void wxDbTree::ForgetCopySourceOf(const wxDbTree* tree)
{
    if (TheCopySource().tree == tree)
        ClearCopySource();
}
