#include "wxMsrConfig/dbtree.h"

#include "RotorNode/treenodebase.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/db_images.h"
#include "wxDbVibro/db_nodetypes.h"
#include "wxDbVibro/db_scalarstates.h"
#include "wxDbVibro/db_trees.h"
#include "wxDbVibro/db_treetable.h"
#include "wxDbVibro/scalar_states_map.h"
#include "wxMsrConfig/nodeitemdata.h"
#include "wxMsrConfig/nodetype_rules.h"
#include "wxMsrConfig/tree_lookup.h"
#include "wxUtils/html_escape.h"
#include "wxUtils/htmlmaps.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/accel.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <map>
#include <vector>

struct wxDbTree::TreeRows
{
    std::map<unsigned, std::vector<wxDbVibroTr::Row>> byParent;
};

namespace
{
// What Copy and Deep Copy left for the next paste, in whichever tree it happens.
struct CopySource
{
    const wxDbTree* tree = nullptr;
    wxTreeItemId item;
    bool deep = false;
};

CopySource& TheCopySource()
{
    static CopySource source;
    return source;
}

// The report group that the tree report's template repeats per node.
const wxString reportGroup = "1";

bool AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption)
{
    return wxMessageBox(message, caption, wxYES_NO | wxICON_WARNING, parent) == wxYES;
}

void AppendEntry(wxMenu& menu, int id, const wxString& label, const wxString& bitmap, const wxArtID& stock,
                 bool enabled = true)
{
    auto* entry = new wxMenuItem(&menu, id, label);
    entry->SetBitmap(GetResourceBitmap(bitmap, stock));
    menu.Append(entry);
    entry->Enable(enabled);
}

wxString NodeValue(wxTreeNodeBase& node, const wxString& key)
{
    const wchar_t* value = node.GetValue(key);
    return value ? wxString(value) : wxString();
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxDbTree, wxTreeCtrl)
    EVT_CONTEXT_MENU(wxDbTree::OnContextMenu)
    EVT_TREE_ITEM_MENU(wxID_ANY, wxDbTree::OnItemMenu)
    EVT_TREE_ITEM_ACTIVATED(wxID_ANY, wxDbTree::OnItemActivated)
    EVT_TREE_ITEM_GETTOOLTIP(wxID_ANY, wxDbTree::OnGetToolTip)
    EVT_TREE_BEGIN_RDRAG(wxID_ANY, wxDbTree::OnBeginDrag)
    EVT_TREE_END_DRAG(wxID_ANY, wxDbTree::OnEndDrag)
    EVT_TREE_SEL_CHANGED(wxID_ANY, wxDbTree::OnSelChanged)
    EVT_MENU(ID_TREE_INSERT, wxDbTree::OnInsert)
    EVT_MENU(ID_TREE_DEEP_COPY, wxDbTree::OnDeepCopy)
    EVT_MENU(ID_TREE_COPY, wxDbTree::OnCopy)
    EVT_MENU(ID_TREE_PASTE, wxDbTree::OnPaste)
    EVT_MENU(ID_TREE_DELETE, wxDbTree::OnDelete)
    EVT_MENU(ID_TREE_EDIT, wxDbTree::OnEdit)
    EVT_MENU(ID_TREE_EXPAND, wxDbTree::OnExpand)
    EVT_MENU(ID_TREE_NODE_REPORT, wxDbTree::OnNodeReport)
    EVT_MENU_RANGE(ID_NODE_COMMAND_FIRST, ID_NODE_COMMAND_LAST, wxDbTree::OnNodeCommand)
    EVT_TIMER(ID_TREE_STATE_TIMER, wxDbTree::OnStateTimer)
wxEND_EVENT_TABLE()
    // clang-format on

    // The tree's own root stays hidden, so that a tree can hold several top items.
    wxDbTree::wxDbTree(wxDbVibroTrees* treesRow, wxDbVibroNT* nodetypes, wxDbVibroImg* images,
                       std::unique_ptr<wxDbVibroTr> treeTable, wxWindow* parent, wxWindowID id, int iconSize,
                       const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style | wxTR_HIDE_ROOT), m_treeTable(std::move(treeTable)),
      m_nodetypes(nodetypes), m_images(images), m_hasStates(treesRow->HasState != 0), m_type(treesRow->Type),
      m_timer(this, ID_TREE_STATE_TIMER), m_confirm(AskYesNo)
{
    if (m_hasStates)
        m_states = std::make_unique<wxScalarStatesMap>(&Db(), 16);

    if (std::unique_ptr<wxImageListEx> icons = m_images->CreateIconList(iconSize, iconSize))
    {
        m_iconList = icons.get();
        AssignImageList(icons.release());
    }
    if (m_hasStates)
    {
        wxDbVibroSt states(&Db(), false);
        if (std::unique_ptr<wxImageListEx> stateIcons = states.CreateIconList(iconSize, iconSize))
        {
            m_stateList = stateIcons.get();
            AssignStateImageList(stateIcons.release());
        }
    }

    wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, 'C', ID_TREE_COPY},
                                 {wxACCEL_CTRL, 'V', ID_TREE_PASTE},
                                 {wxACCEL_NORMAL, WXK_INSERT, ID_TREE_INSERT},
                                 {wxACCEL_NORMAL, WXK_DELETE, ID_TREE_DELETE}};
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));

    AddRoot(wxString());
    m_busy = true;
    TreeRows rows;
    std::vector<unsigned> path;
    if (ReadTreeRows(rows))
        FillItem(GetRootItem(), 0, rows, path);
    m_busy = false;
}

wxDbTree::~wxDbTree()
{
    m_timer.Stop();
    if (TheCopySource().tree == this)
        ClearCopySource();
    DestroyChildren();
    // Items go with their nodes and loaders before the tables the nodes were made from.
    DeleteAllItems();
    m_treeTable.reset();
    m_states.reset();
}

bool wxDbTree::ReadTreeRows(TreeRows& rows)
{
    // One query for the whole tree instead of one per item: a large plant opens in a moment. Children
    // keep the order in which the table gives them.
    m_treeTable->SetWhereClause(wxString::Format("TreeID=%d", GetId()));
    if (!m_treeTable->Query())
        return false;
    while (m_treeTable->GetNext())
        rows.byParent[m_treeTable->ParentID].push_back(m_treeTable->GetRow());
    return true;
}

void wxDbTree::FillItem(const wxTreeItemId& parentItem, unsigned parentId, const TreeRows& rows,
                        std::vector<unsigned>& path)
{
    const auto children = rows.byParent.find(parentId);
    if (children == rows.byParent.end())
        return;
    wxTreeNodeBase* parentNode = GetItemNode(*this, parentItem);
    for (const wxDbVibroTr::Row& row : children->second)
    {
        // The key lets one ID stand under two parents: a row that is its own ancestor would never end.
        if (std::find(path.begin(), path.end(), row.ID) != path.end())
            continue;
        // The node is made while the tree table stands on its row, as after a query of that row.
        m_treeTable->SetRow(row);
        const wxString name = m_treeTable->GetShortName();
        if (!PositionNodeType(row.NodeTypeID))
            continue;
        auto data = std::make_unique<wxNodeItemData>(m_nodetypes, m_treeTable.get(), static_cast<int>(row.ID),
                                                     parentNode);
        if (!data->GetNode())
            continue;
        const wxTreeItemId item = AppendItem(parentItem, name, GetIconIndex(row.IconID), -1, data.release());
        if (m_stateList)
            SetItemState(item, 0);
        path.push_back(row.ID);
        FillItem(item, row.ID, rows, path);
        path.pop_back();
    }
}

bool wxDbTree::PositionNodeType(unsigned typeId)
{
    // Rows of one type follow each other: the row the table stands on needs no second query.
    if (typeId != 0 && m_nodetypes->ID == typeId)
        return true;
    m_nodetypes->SetWhereClause(wxString::Format("ID=%u", typeId));
    return m_nodetypes->Query() && m_nodetypes->GetNext();
}

int wxDbTree::GetCreationReference(const wxTreeItemId& item) const
{
    const wxTreeNodeBase* node = GetItemNode(*this, item);
    if (!node)
        return 0;
    const int owner = GetOwnerNodeId(*this, item);
    return owner != 0 ? owner : static_cast<int>(node->m_treeRow->ID);
}

bool wxDbTree::InsertItem(const wxTreeItemId& item)
{
    wxTreeNodeBase* parentNode = GetItemNode(*this, item);
    if (ChooseNodeType(m_nodetypes, GetCreationReference(item), GetId(), this) == 0)
        return false;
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

    const int result = node->Insert();
    if (result != 1)
    {
        Db().RollbackTrans();
        if (result != -1)
            wxLogError(_("Error insert node"));
        return false;
    }
    const wxTreeItemId parent = parentNode ? item : GetRootItem();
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

bool wxDbTree::DeleteItem(const wxTreeItemId& item)
{
    if (!GetItemNode(*this, item))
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

    wxTreeItemId next = GetNextSibling(item);
    if (!next.IsOk())
        next = GetPrevSibling(item);
    if (!next.IsOk() && GetItemNode(*this, GetItemParent(item)))
        next = GetItemParent(item);
    if (next.IsOk())
        SelectItem(next);
    Db().CommitTrans();
    Delete(item);
    ClearCopySource();
    m_current = GetSelection();
    m_dragged = wxTreeItemId();
    if (!next.IsOk())
    {
        wxCommandEvent show(wxEVT_MENU, ID_TREE_SHOW_NODE);
        SendToParent(show);
    }
    return true;
}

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

bool wxDbTree::PasteItem(const wxTreeItemId& target)
{
    const CopySource source = TheCopySource();
    wxTreeNodeBase* sourceNode = source.tree ? GetItemNode(*source.tree, source.item) : nullptr;
    if (!sourceNode)
        return false;
    wxTreeNodeBase* targetNode = GetItemNode(*this, target);
    if (targetNode)
    {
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
    added =
        AppendItem(targetItem, node->GetShortName(), sourceTree.GetItemImage(sourceItem), -1, copy.release());
    if (m_hasStates)
        ShowState(added, NODE_STATE_NO_DATA);
    for (const wxTreeItemId& child : children)
    {
        wxTreeItemId childAdded;
        const int childResult = CopySubtree(sourceTree, child, added, deep, childAdded);
        if (childResult != 1 && childResult != -1)
            return childResult;
    }
    return 1;
}

bool wxDbTree::MoveItem(const wxTreeItemId& item, const wxTreeItemId& target)
{
    wxTreeNodeBase* node = GetItemNode(*this, item);
    wxTreeNodeBase* targetNode = GetItemNode(*this, target);
    if (!node || !targetNode || target == item || node->m_treeRow->ID == targetNode->m_treeRow->ID ||
        IsInSubtree(target, item))
        return false;
    if (!IsNodeTypeAllowed(m_nodetypes, GetOwnerNodeId(*this, target), GetId(),
                           static_cast<int>(node->m_treeRow->NodeTypeID)))
    {
        wxLogError(_("Invalid node type in Copy!"));
        return false;
    }

    const wxString label = node->GetShortName();
    const int image = GetItemImage(item);
    const int state = GetItemState(item);
    const bool bold = IsBold(item);
    const wxTreeItemId oldParent = GetItemParent(item);
    const wxTreeItemId previous = GetPrevSibling(item);
    wxTreeNodeBase* oldParentNode = node->m_parent;
    const SQLUINTEGER oldParentId = node->m_treeRow->ParentID;
    const SQLUINTEGER oldTreeId = node->m_treeRow->TreeID;
    const bool wasCopySource = TheCopySource().tree == this && TheCopySource().item == item;

    wxTreeItemData* data = GetItemData(item);
    SetItemData(item, nullptr);
    Delete(item);
    wxTreeItemId moved = AppendItem(target, label, image, -1, data);
    SetItemHasChildren(target, true);
    const bool stored = node->SetParent(targetNode, static_cast<int>(targetNode->m_treeRow->TreeID));
    if (!stored)
    {
        Db().RollbackTrans();
        wxLogError(_("Error move node"));
        node->m_parent = oldParentNode;
        node->m_treeRow->ParentID = oldParentId;
        node->m_treeRow->TreeID = oldTreeId;
        SetItemData(moved, nullptr);
        Delete(moved);
        moved = previous.IsOk() ? InsertItem(oldParent, previous, label, image, -1, data)
                                : InsertItem(oldParent, 0, label, image, -1, data);
    }
    if (m_stateList)
        SetItemState(moved, state);
    SetItemBold(moved, bold);
    m_current = moved;
    m_dragged = wxTreeItemId();
    if (wasCopySource)
        TheCopySource().item = moved;
    if (!stored)
        return false;
    Db().CommitTrans();
    if (m_hasStates)
    {
        UpdateStates(GetTopItem());
        Db().CommitTrans();
    }
    return true;
}

bool wxDbTree::IsInSubtree(wxTreeItemId item, const wxTreeItemId& top) const
{
    for (; item.IsOk(); item = GetItemParent(item))
    {
        if (item == top)
            return true;
    }
    return false;
}

std::vector<wxTreeItemId> wxDbTree::GetChildren(const wxTreeItemId& item) const
{
    std::vector<wxTreeItemId> children;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
        children.push_back(child);
    return children;
}

bool wxDbTree::RefreshStates(int period)
{
    if (!m_hasStates)
        return false;
    if (period <= 0)
        return m_timer.StartOnce(10);
    return m_timer.Start(period);
}

int wxDbTree::UpdateStates(const wxTreeItemId& item)
{
    if (!m_hasStates)
        return TREE_STATE_NONE;
    wxTreeNodeBase* node = GetItemNode(*this, item);
    if (!node)
        return NODE_STATE_NO_DATA;
    int state = NODE_STATE_NO_DATA;
    if (node->HasState())
    {
        node->RefreshState();
        state = node->GetState();
    }
    bool firstChild = true;
    for (const wxTreeItemId& child : GetChildren(item))
    {
        const int childState = UpdateStates(child);
        if (!m_states->Find(childState) || !m_states->Current()->valid)
            continue;
        if (firstChild || childState > state)
            state = childState;
        firstChild = false;
    }
    ShowState(item, state);
    node->SetState(state);
    return state;
}

void wxDbTree::ShowState(const wxTreeItemId& item, int state)
{
    if (!m_stateList)
        return;
    int index = -1;
    if (m_states->Find(state))
        index = m_stateList->GetIndex(m_states->Current()->iconID);
    // Setting a state measures the item again: the roll-up over a large tree changes only a few.
    const int shown = index >= 0 ? index : wxTREE_ITEMSTATE_NONE;
    if (GetItemState(item) != shown)
        SetItemState(item, shown);
}

void wxDbTree::ReportItem(const wxTreeItemId& item, wxHTMLMaps& maps)
{
    wxTreeNodeBase* node = GetItemNode(*this, item);
    if (!m_hasStates || !node)
        return;
    const auto add = [&maps](const wxString& name, const wxString& value)
    { maps.AddListValue(reportGroup, name, HtmlEscape(value)); };
    add("NAME", wxString('-', static_cast<size_t>(GetItemDepth(item))) + node->GetShortName());
    add("DESC", node->GetLongName());
    add("UNIT", node->GetUnitText());
    add("VAL", node->GetValueText());
    if (m_states->Find(node->GetState()))
    {
        add("STATE", m_states->Current()->longName);
        add("COLOR_STATE", m_states->Current()->colour.GetAsString(wxC2S_HTML_SYNTAX));
    }
    for (const char* key : {"DATE_CTRL", "COLOR_DATE_CTRL", "DATE_REPAIR_PROG", "DATE_REPAIR_PLAN"})
        add(key, NodeValue(*node, key));
    for (const wxTreeItemId& child : GetChildren(item))
        ReportItem(child, maps);
}

int wxDbTree::GetItemDepth(const wxTreeItemId& item) const
{
    if (!item.IsOk() || item == GetRootItem())
        return -1;
    int depth = 0;
    for (wxTreeItemId parent = GetItemParent(item); parent.IsOk() && parent != GetRootItem();
         parent = GetItemParent(parent))
        ++depth;
    return depth;
}

wxTreeItemId wxDbTree::GetTopItem() const
{
    wxTreeItemIdValue cookie;
    return GetRootItem().IsOk() ? GetFirstChild(GetRootItem(), cookie) : wxTreeItemId();
}

int wxDbTree::GetIconIndex(unsigned iconId) const
{
    return m_iconList ? m_iconList->GetIndex(static_cast<int>(iconId)) : -1;
}

wxIcon wxDbTree::GetIconAt(int index) const
{
    if (!m_iconList || index < 0 || index >= m_iconList->GetImageCount())
        return wxNullIcon;
    return m_iconList->GetIcon(index);
}

wxDb& wxDbTree::Db() const
{
    return *m_treeTable->GetDb();
}

void wxDbTree::SendToParent(wxCommandEvent& event)
{
    event.SetEventObject(this);
    if (GetParent())
        GetParent()->GetEventHandler()->ProcessEvent(event);
}

void wxDbTree::PostToParent(int command)
{
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(this);
    if (GetParent())
        wxPostEvent(GetParent()->GetEventHandler(), event);
}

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
    if (IsNodeTypeAllowed(m_nodetypes, GetOwnerNodeId(*this, item), GetId(), 0))
        AppendEntry(*menu, ID_TREE_INSERT, _("Add child node"), "IDC_BITMAP_ADDTREE", wxART_NEW);
    AppendEntry(*menu, ID_TREE_COPY, _("Copy"), "IDC_BITMAP_COPY", wxART_COPY);
    AppendEntry(*menu, ID_TREE_DEEP_COPY, _("Deep Copy"), "IDC_BITMAP_CLONE", wxART_COPY);
    AppendEntry(*menu, ID_TREE_PASTE, _("Paste"), "IDC_BITMAP_PASTE", wxART_PASTE, HasCopySource());
    AppendEntry(*menu, ID_TREE_DELETE, _("Delete"), "IDC_BITMAP_DELITEM", wxART_DELETE);
    menu->AppendSeparator();
    AppendEntry(*menu, ID_TREE_EDIT, _("Configure..."), "IDC_BMP_PROP", wxART_HELP_SETTINGS);
    if (ItemHasChildren(item))
    {
        menu->AppendSeparator();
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
    if (wxTreeNodeBase* node = GetItemNode(*this, item))
        node->BuildContextMenu(menu.get());
    return menu;
}

void wxDbTree::OnContextMenu(wxContextMenuEvent& event)
{
    // A click on an item gets the item menu instead.
    const wxPoint position = event.GetPosition();
    if (position != wxDefaultPosition && HitTest(ScreenToClient(position)).IsOk())
        return;
    const std::unique_ptr<wxMenu> menu = CreateTreeMenu();
    PopupMenu(menu.get());
}

void wxDbTree::OnItemMenu(wxTreeEvent& event)
{
    if (!GetItemNode(*this, event.GetItem()))
        return;
    m_current = event.GetItem();
    const std::unique_ptr<wxMenu> menu = CreateItemMenu(m_current);
    PopupMenu(menu.get());
}

void wxDbTree::OnItemActivated(wxTreeEvent& event)
{
    m_current = event.GetItem();
    wxCommandEvent edit(wxEVT_MENU, ID_TREE_EDIT);
    wxPostEvent(GetEventHandler(), edit);
}

void wxDbTree::OnGetToolTip(wxTreeEvent& event)
{
    wxTreeNodeBase* node = m_busy ? nullptr : GetItemNode(*this, event.GetItem());
    if (!node)
        return;
    wxString text = node->GetDescription();
    if (text.empty())
        text = node->GetLongName();
    event.SetToolTip(text);
}

void wxDbTree::OnBeginDrag(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!GetItemNode(*this, item) || item == GetTopItem() || ItemHasChildren(item))
        return;
    m_current = item;
    m_dragged = item;
    event.Allow();
}

void wxDbTree::OnEndDrag(wxTreeEvent& event)
{
    const wxTreeItemId dragged = m_dragged;
    m_dragged = wxTreeItemId();
    if (dragged.IsOk())
        MoveItem(dragged, event.GetItem());
}

void wxDbTree::OnSelChanged(wxTreeEvent& event)
{
    m_current = event.GetItem();
    wxCommandEvent show(wxEVT_MENU, ID_TREE_SHOW_NODE);
    SendToParent(show);
}

void wxDbTree::OnInsert(wxCommandEvent&)
{
    InsertItem(m_current);
}

void wxDbTree::OnDeepCopy(wxCommandEvent&)
{
    DeepCopyItem(m_current);
}

void wxDbTree::OnCopy(wxCommandEvent&)
{
    CopyItem(m_current);
}

void wxDbTree::OnPaste(wxCommandEvent&)
{
    PasteItem(m_current);
}

// Run after the menu has closed: the deletion removes the item the menu was opened on.
void wxDbTree::OnDelete(wxCommandEvent&)
{
    CallAfter(
        [this]
        {
            DeleteItem(m_current);
            m_current = GetSelection();
        });
}

void wxDbTree::OnEdit(wxCommandEvent&)
{
    EditItem(m_current);
}

void wxDbTree::OnExpand(wxCommandEvent&)
{
    if (!m_current.IsOk() || !ItemHasChildren(m_current))
        return;
    if (IsExpanded(m_current))
        CollapseAllChildren(m_current);
    else
        ExpandAllChildren(m_current);
}

// The item travels as the event's client data (its id's pointer, valid while the item lives), with the
// tree as the event object; the integer stays -1, so a receiver that reads only the integer acts on the
// selection and never takes the item for a child index.
void wxDbTree::OnNodeReport(wxCommandEvent&)
{
    if (!m_current.IsOk())
        return;
    wxCommandEvent report(wxEVT_MENU, ID_TREE_NODE_REPORT);
    report.SetInt(-1);
    report.SetClientData(m_current.GetID());
    SendToParent(report);
}

void wxDbTree::OnNodeCommand(wxCommandEvent& event)
{
    if (wxTreeNodeBase* node = GetItemNode(*this, m_current))
        node->OnContextMenuCommand(this, event.GetId());
}

void wxDbTree::OnStateTimer(wxTimerEvent&)
{
    const wxTreeItemId top = GetTopItem();
    if (!top.IsOk())
        return;
    UpdateStates(top);
    Db().CommitTrans();
}
