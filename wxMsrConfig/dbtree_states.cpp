// The roll-up of node states with their images, and the report rows of a subtree.
#include "wxMsrConfig/dbtree.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "platform/odbc/batch.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxDbVibro/ui/scalar_states_map.h"
#include "wxMsrConfig/nodeitemdata.h"
#include "wxMsrConfig/tree_lookup.h"
#include "wxUtils/html_escape.h"
#include "wxUtils/htmlmaps.h"

#include <utility>
#include <vector>

namespace
{
// The report group that the tree report's template repeats per node.
const wxString reportGroup = "1";

wxString NodeValue(wxTreeNodeBase& node, const wxString& key)
{
    const wchar_t* value = node.GetValue(key);
    return value ? wxString(value) : wxString();
}
} // namespace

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
    // One batch for the walk: the machines of a fill read their states together, and the changed states of
    // the rows are written in one statement when it ends, before the caller commits.
    wxDbBatch batch(Db());
    // Depth first without recursion, so a chain of nodes as long as the table can hold does not exhaust
    // the stack: a node refreshes its own state before its children, and takes the worst valid one of
    // theirs when all of them are done.
    struct Level
    {
        wxTreeItemId item;
        wxTreeNodeBase* node;
        int state;
        bool firstChild;
        std::vector<wxTreeItemId> children;
        size_t next;
    };
    std::vector<Level> levels;
    const auto enter = [this, &levels](const wxTreeItemId& at)
    {
        wxTreeNodeBase* node = GetItemNode(*this, at);
        if (!node)
            return false;
        int state = NODE_STATE_NO_DATA;
        if (node->HasState())
        {
            node->RefreshState();
            state = node->GetState();
        }
        levels.push_back({at, node, state, true, GetChildren(at), 0});
        return true;
    };
    const auto addChildState = [this](Level& level, int childState)
    {
        if (!m_states->Find(childState) || !m_states->Current()->valid)
            return;
        if (level.firstChild || childState > level.state)
            level.state = childState;
        level.firstChild = false;
    };
    if (!enter(item))
        return NODE_STATE_NO_DATA;
    for (;;)
    {
        Level& level = levels.back();
        if (level.next < level.children.size())
        {
            const wxTreeItemId child = level.children[level.next++];
            if (!enter(child))
                addChildState(level, NODE_STATE_NO_DATA);
            continue;
        }
        ShowState(level.item, level.state);
        level.node->SetState(level.state);
        const int state = level.state;
        levels.pop_back();
        if (levels.empty())
            return state;
        addChildState(levels.back(), state);
    }
}

void wxDbTree::ShowState(const wxTreeItemId& item, int state)
{
    if (!m_stateList)
        return;
    int index = -1;
    if (m_states->Find(state))
        index = m_stateList->GetIndex(m_states->Current()->iconID);
    SetStateImage(item, index >= 0 ? index : wxTREE_ITEMSTATE_NONE);
}

bool wxDbTree::IsBranchShown(const wxTreeItemId& item) const
{
    const wxTreeItemId parent = GetItemParent(item);
    return !parent.IsOk() || parent == GetRootItem() || IsExpanded(parent);
}

int wxDbTree::GetStateImage(const wxTreeItemId& item) const
{
    const auto* data = static_cast<const wxNodeItemData*>(GetItemData(item));
    if (data && data->GetPendingStateImage())
        return *data->GetPendingStateImage();
    return GetItemState(item);
}

void wxDbTree::SetStateImage(const wxTreeItemId& item, int image)
{
    auto* data = static_cast<wxNodeItemData*>(GetItemData(item));
    if (data && !IsBranchShown(item))
    {
        data->SetPendingStateImage(image);
        return;
    }
    if (data)
        data->SetPendingStateImage(std::nullopt);
    // Setting a state measures the item again: the roll-up over a large tree changes only a few.
    if (GetItemState(item) != image)
        SetItemState(item, image);
}

void wxDbTree::OnItemExpanding(wxTreeEvent& event)
{
    event.Skip();
    if (!m_stateList)
        return;
    for (const wxTreeItemId& child : GetChildren(event.GetItem()))
    {
        auto* data = static_cast<wxNodeItemData*>(GetItemData(child));
        int image = GetItemState(child);
        if (data && data->GetPendingStateImage())
            image = *data->GetPendingStateImage();
        else if (image == wxTREE_ITEMSTATE_NONE)
            image = 0;
        if (data)
            data->SetPendingStateImage(std::nullopt);
        if (GetItemState(child) != image)
            SetItemState(child, image);
    }
}

void wxDbTree::ReportItem(const wxTreeItemId& item, wxHTMLMaps& maps)
{
    if (!m_hasStates)
        return;
    const auto add = [&maps](const wxString& name, const wxString& value)
    { maps.AddListValue(reportGroup, name, HtmlEscape(value)); };
    // Depth first, parents before their children, without recursion; an item without node is left out
    // with its subtree.
    std::vector<std::pair<wxTreeItemId, int>> pending{{item, GetItemDepth(item)}};
    while (!pending.empty())
    {
        const auto [at, depth] = pending.back();
        pending.pop_back();
        wxTreeNodeBase* node = GetItemNode(*this, at);
        if (!node)
            continue;
        add("NAME", wxString('-', static_cast<size_t>(depth)) + node->GetShortName());
        add("DESC", node->GetLongName());
        add("UNIT", node->GetUnitText());
        add("VAL", node->GetValueText());
        if (m_states->Find(node->GetState()))
        {
            add("STATE", m_states->Current()->longName);
            add("COLOR_STATE", m_states->Current()->colour.GetAsString(wxC2S_HTML_SYNTAX));
        }
        else
        {
            // A state the map does not know keeps its row: a value that equals its name stands for none,
            // so the template's defaults fill the cells and the rows below keep their own states.
            add("STATE", "STATE");
            add("COLOR_STATE", "COLOR_STATE");
        }
        for (const char* key : {"DATE_CTRL", "COLOR_DATE_CTRL", "DATE_REPAIR_PROG", "DATE_REPAIR_PLAN"})
            add(key, NodeValue(*node, key));
        const std::vector<wxTreeItemId> children = GetChildren(at);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.emplace_back(*child, depth + 1);
    }
}
