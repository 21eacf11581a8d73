#include "RotorNode/vectors/archivetree.h"

#include <wx/colour.h>
#include <wx/utils.h>

#include <utility>

// clang-format off
wxBEGIN_EVENT_TABLE(wxArchiveTree, wxTreeCtrl)
    EVT_TREE_ITEM_EXPANDING(wxID_ANY, wxArchiveTree::OnExpanding)
    EVT_TREE_ITEM_EXPANDED(wxID_ANY, wxArchiveTree::OnExpanded)
    EVT_CHAR(wxArchiveTree::OnChar)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
wxTAGItemData* TagData(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    return item.IsOk() ? static_cast<wxTAGItemData*>(tree.GetItemData(item)) : nullptr;
}
} // namespace

wxArchiveTree::wxArchiveTree(wxWindow* parent, wxWindowID id, long style)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style)
{
}

void wxArchiveTree::KeepVectors(const wxTreeItemId& tag, std::vector<sArchiveRow> rows)
{
    wxTAGItemData* data = TagData(*this, tag);
    if (!data || rows.empty())
        return;
    data->unmade = std::move(rows);
    SetItemHasChildren(tag, true);
}

bool wxArchiveTree::HasUnmadeVectors(const wxTreeItemId& tag) const
{
    const wxTAGItemData* data = TagData(*this, tag);
    return data && !data->unmade.empty();
}

void wxArchiveTree::MakeVectors(const wxTreeItemId& tag)
{
    Make(tag, false);
}

void wxArchiveTree::Make(const wxTreeItemId& tag, bool laterStates)
{
    wxTAGItemData* data = TagData(*this, tag);
    if (!data || data->unmade.empty() || m_estimating)
        return;
    std::vector<sArchiveRow> rows;
    rows.swap(data->unmade);
    const wxBusyCursor busy;
    static const wxColour backgrounds[] = {wxColour(232, 232, 255), wxColour(255, 255, 232),
                                           wxColour(255, 232, 232)};
    for (const sArchiveRow& row : rows)
    {
        const wxTreeItemId child = AppendItem(tag, row.time.Format("%c"), row.image, -1,
                                              new wxTAGItemData(static_cast<int>(row.id), *data, row.head));
        if (laterStates)
            data->unsetStates.push_back(row.state);
        else
            SetItemState(child, row.state);
        if (row.type >= 1 && row.type <= 3)
            SetItemBackgroundColour(child, backgrounds[row.type - 1]);
    }
    // From now on the button follows the items, so a tag whose vectors are all deleted shows none.
    SetItemHasChildren(tag, false);
}

// The const walkers make items: which items exist is this tree's own business, not a change its callers see.
void wxArchiveTree::MakeAll() const
{
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return;
    auto* self = const_cast<wxArchiveTree*>(this);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId tag = wxTreeCtrl::GetFirstChild(root, cookie); tag.IsOk();
         tag = GetNextChild(root, cookie))
        self->MakeVectors(tag);
}

unsigned int wxArchiveTree::GetCount() const
{
    MakeAll();
    return wxTreeCtrl::GetCount();
}

size_t wxArchiveTree::GetChildrenCount(const wxTreeItemId& item, bool recursively) const
{
    if (recursively && item == GetRootItem())
        MakeAll();
    else
        const_cast<wxArchiveTree*>(this)->MakeVectors(item);
    return wxTreeCtrl::GetChildrenCount(item, recursively);
}

wxTreeItemId wxArchiveTree::GetFirstChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const
{
    const_cast<wxArchiveTree*>(this)->MakeVectors(item);
    return wxTreeCtrl::GetFirstChild(item, cookie);
}

wxTreeItemId wxArchiveTree::GetLastChild(const wxTreeItemId& item) const
{
    const_cast<wxArchiveTree*>(this)->MakeVectors(item);
    return wxTreeCtrl::GetLastChild(item);
}

wxSize wxArchiveTree::DoGetBestSize() const
{
    m_estimating = true;
    const wxSize size = wxTreeCtrl::DoGetBestSize();
    m_estimating = false;
    return size;
}

void wxArchiveTree::SetWaitingStates(const wxTreeItemId& tag)
{
    wxTAGItemData* data = TagData(*this, tag);
    if (!data || data->unsetStates.empty())
        return;
    std::vector<int> states;
    states.swap(data->unsetStates);
    // The base class works the best size out from a layout of every expanded item, which measures the
    // texts with one drawing context; a state set afterwards costs a context but no measuring.
    DoGetBestSize();
    wxTreeItemIdValue cookie;
    size_t i = 0;
    for (wxTreeItemId child = wxTreeCtrl::GetFirstChild(tag, cookie); child.IsOk() && i < states.size();
         child = GetNextChild(tag, cookie))
        SetItemState(child, states[i++]);
}

int wxArchiveTree::DoGetItemState(const wxTreeItemId& item) const
{
    if (item.IsOk())
        const_cast<wxArchiveTree*>(this)->SetWaitingStates(GetItemParent(item));
    return wxTreeCtrl::DoGetItemState(item);
}

void wxArchiveTree::DeleteChildren(const wxTreeItemId& item)
{
    if (wxTAGItemData* data = TagData(*this, item))
    {
        data->unmade.clear();
        data->unsetStates.clear();
        SetItemHasChildren(item, false);
    }
    wxTreeCtrl::DeleteChildren(item);
}

void wxArchiveTree::OnExpanding(wxTreeEvent& event)
{
    Make(event.GetItem(), true);
    event.Skip();
}

void wxArchiveTree::OnExpanded(wxTreeEvent& event)
{
    SetWaitingStates(event.GetItem());
    event.Skip();
}

// The search by typing (letters, digits and '_' without modifiers) goes through every item, also those of
// collapsed tags.
void wxArchiveTree::OnChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (!event.HasModifiers() && ((key >= '0' && key <= '9') || (key >= 'a' && key <= 'z') ||
                                  (key >= 'A' && key <= 'Z') || key == '_'))
        MakeAll();
    event.Skip();
}
