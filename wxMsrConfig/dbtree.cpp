// The tree control of one equipment tree: its filling from the tree table, icons, events and the commands
// it sends to the main window.
#include "wxMsrConfig/dbtree.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_trees.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxDbVibro/ui/db_scalarstates.h"
#include "wxDbVibro/ui/scalar_states_map.h"
#include "wxMsrConfig/nodeitemdata.h"
#include "wxMsrConfig/tree_lookup.h"

#include <wx/accel.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <functional>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

struct wxDbTree::TreeRows
{
    std::map<unsigned, std::vector<wxDbVibroTr::Row>> byParent;
    // Every node type, read with the rows: the items take their types from here.
    std::map<unsigned, wxDbVibroNT::Row> nodeTypes;
};

namespace
{
bool AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption)
{
    return wxMessageBox(message, caption, wxYES_NO | wxICON_WARNING, parent) == wxYES;
}

// Icon lists by connection and icon size while a tree shows them: the trees of a plant share their icons.
using SharedLists = std::map<std::pair<const wxDb*, int>, std::weak_ptr<wxImageListEx>>;

std::shared_ptr<wxImageListEx> SharedList(SharedLists& lists, const wxDb& db, int size,
                                          const std::function<std::unique_ptr<wxImageListEx>()>& make)
{
    std::weak_ptr<wxImageListEx>& known = lists[{&db, size}];
    std::shared_ptr<wxImageListEx> list = known.lock();
    if (!list)
    {
        list = make();
        known = list;
    }
    return list;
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
    EVT_TREE_ITEM_EXPANDING(wxID_ANY, wxDbTree::OnItemExpanding)
    EVT_MENU(ID_TREE_INSERT, wxDbTree::OnInsert)
    EVT_MENU(ID_TREE_DEEP_COPY, wxDbTree::OnDeepCopy)
    EVT_MENU(ID_TREE_COPY, wxDbTree::OnCopy)
    EVT_MENU(ID_TREE_PASTE, wxDbTree::OnPaste)
    EVT_MENU(ID_TREE_DELETE, wxDbTree::OnDelete)
    EVT_MENU(ID_TREE_EDIT, wxDbTree::OnEdit)
    EVT_MENU(ID_TREE_EXPAND, wxDbTree::OnExpand)
    EVT_MENU(ID_TREE_NODE_REPORT, wxDbTree::OnNodeReport)
    EVT_MENU(ID_TREE_DOCUMENTS, wxDbTree::OnDocuments)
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
      m_timer(this, ID_TREE_STATE_TIMER), m_confirm(AskYesNo), m_launch(LaunchDocument)
{
    if (m_hasStates)
        m_states = std::make_unique<wxScalarStatesMap>(&Db(), 16);

    static SharedLists icons, stateIcons;
    m_iconList =
        SharedList(icons, Db(), iconSize, [&] { return m_images->CreateIconList(iconSize, iconSize); });
    SetImageList(m_iconList.get());
    if (m_hasStates)
    {
        m_stateList = SharedList(stateIcons, Db(), iconSize,
                                 [&]
                                 {
                                     wxDbVibroSt states(&Db(), false);
                                     return states.CreateIconList(iconSize, iconSize);
                                 });
        SetStateImageList(m_stateList.get());
    }

    wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, 'C', ID_TREE_COPY},
                                 {wxACCEL_CTRL, 'V', ID_TREE_PASTE},
                                 {wxACCEL_NORMAL, WXK_INSERT, ID_TREE_INSERT},
                                 {wxACCEL_NORMAL, WXK_DELETE, ID_TREE_DELETE}};
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));

    AddRoot(wxString());
    m_busy = true;
    TreeRows rows;
    if (ReadTreeRows(rows))
        FillItems(rows);
    m_busy = false;
}

wxDbTree::~wxDbTree()
{
    m_timer.Stop();
    ForgetCopySourceOf(this);
    DestroyChildren();
    // Items go with their nodes and loaders before the tables the nodes were made from.
    DeleteAllItems();
    // The shared lists may go with this tree's members, before the control's own end.
    SetImageList(nullptr);
    SetStateImageList(nullptr);
    m_treeTable.reset();
    m_states.reset();
}

bool wxDbTree::ReadTreeRows(TreeRows& rows)
{
    // One query for the whole tree instead of one per item: a large plant opens in a moment. Children
    // keep the order in which the table gives them.
    m_treeTable->SetWhereClause(wxString::Format("TreeID=%d", GetId()));
    if (!m_treeTable->QueryInBlocks())
        return false;
    while (m_treeTable->GetNext())
        rows.byParent[m_treeTable->ParentID].push_back(m_treeTable->GetRow());
    m_nodetypes->SetWhereClause(wxString());
    if (m_nodetypes->QueryInBlocks())
    {
        while (m_nodetypes->GetNext())
            rows.nodeTypes[m_nodetypes->ID] = m_nodetypes->GetRow();
    }
    return true;
}

void wxDbTree::FillItems(const TreeRows& rows)
{
    // One level per item whose children are being added; the IDs above keep a row that is its own
    // ancestor (the key lets one ID stand under two parents) from repeating for ever.
    struct Level
    {
        wxTreeItemId item;
        wxTreeNodeBase* node;
        const std::vector<wxDbVibroTr::Row>* children;
        size_t next;
    };
    const auto childrenOf = [&rows](unsigned id)
    {
        const auto children = rows.byParent.find(id);
        return children == rows.byParent.end() ? nullptr : &children->second;
    };
    std::vector<Level> levels{{GetRootItem(), GetItemNode(*this, GetRootItem()), childrenOf(0), 0}};
    std::vector<unsigned> path;
    std::unordered_set<unsigned> onPath;
    // Rows of one ID under two node types are items of their own, but the ID's children come once, under
    // the first: expanded under each, rows sharing IDs would multiply at every level.
    std::unordered_set<unsigned> expanded;
    while (!levels.empty())
    {
        Level& level = levels.back();
        if (level.children == nullptr || level.next >= level.children->size())
        {
            levels.pop_back();
            if (!path.empty())
            {
                onPath.erase(path.back());
                path.pop_back();
            }
            continue;
        }
        const wxDbVibroTr::Row& row = (*level.children)[level.next++];
        if (onPath.count(row.ID) != 0)
            continue;
        // The node is made while the tree table stands on its row, as after a query of that row.
        m_treeTable->SetRow(row);
        const wxString name = m_treeTable->GetShortName();
        const auto nodeType = rows.nodeTypes.find(row.NodeTypeID);
        if (nodeType == rows.nodeTypes.end())
            continue;
        m_nodetypes->SetRow(nodeType->second);
        auto data = std::make_unique<wxNodeItemData>(m_nodetypes, m_treeTable.get(), static_cast<int>(row.ID),
                                                     level.node);
        wxTreeNodeBase* node = data->GetNode();
        if (!node)
        {
            // The node and its branch are left out; a module that made none says why.
            if (!data->GetLoadError().empty())
                wxLogWarning(_("The node \"%s\" is left out: \"%s\": %s"), name,
                             m_nodetypes->GetDllFileName(), data->GetLoadError());
            continue;
        }
        const wxTreeItemId item = AppendItem(level.item, name, GetIconIndex(row.IconID), -1, data.release());
        if (m_stateList && level.item == GetRootItem())
            SetItemState(item, 0);
        path.push_back(row.ID);
        onPath.insert(row.ID);
        levels.push_back({item, node, expanded.insert(row.ID).second ? childrenOf(row.ID) : nullptr, 0});
    }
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
    wxCommandEvent refreshed(wxEVT_MENU, ID_TREE_STATES_REFRESHED);
    refreshed.SetEventObject(this);
    wxPostEvent(GetEventHandler(), refreshed);
}
