// The roll-up of node states with their images, and the report rows of a subtree.
#include "wxMsrConfig/dbtree.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxDbVibro/ui/scalar_states_map.h"
#include "wxMsrConfig/tree_lookup.h"
#include "wxUtils/html_escape.h"
#include "wxUtils/htmlmaps.h"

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
