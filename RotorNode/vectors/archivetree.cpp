// The archive tree's items: building, reading and deleting them, expanding and collapsing, the selection.

#include "RotorNode/vectors/archivetree.h"
#include "RotorNode/vectors/archivetree_item.h"

#include <wx/settings.h>

#include <algorithm>

// clang-format off
wxBEGIN_EVENT_TABLE(wxArchiveTree, wxTreeCtrlBase)
    EVT_PAINT(wxArchiveTree::OnPaint)
    EVT_IDLE(wxArchiveTree::OnIdle)
    EVT_SET_FOCUS(wxArchiveTree::OnFocus)
    EVT_KILL_FOCUS(wxArchiveTree::OnFocus)
    EVT_MOUSE_EVENTS(wxArchiveTree::OnMouse)
    EVT_KEY_DOWN(wxArchiveTree::OnKeyDown)
    EVT_CHAR(wxArchiveTree::OnChar)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// Indexed by an archive's Type less one, so Type 1 takes the first colour; AppendVectors checks
// the range 1 to 3 before it looks here.
const wxColour kTypeBackgrounds[] = {wxColour(232, 232, 255), wxColour(255, 255, 232),
                                     wxColour(255, 232, 232)};

// Whether item lies in the subtree of top (top itself counted when withTop).
bool IsUnder(const sArchiveTreeItem* item, const sArchiveTreeItem* top, bool withTop)
{
    // Climbs the parent links, so the cost is the depth of item and not the size of the subtree. A
    // null item is under nothing.
    for (const sArchiveTreeItem* up = withTop ? item : (item ? item->parent : nullptr); up; up = up->parent)
    {
        if (up == top)
            return true;
    }
    return false;
}

// Counts all descendants, those of collapsed items too, but not item itself: a root with two tags
// of three vectors each gives 2 + 3 + 3 = 8.
size_t CountUnder(const sArchiveTreeItem& item)
{
    size_t count = item.children.size();
    for (const auto& child : item.children)
        count += CountUnder(*child);
    return count;
}
} // namespace

wxArchiveTree::wxArchiveTree(wxWindow* parent, wxWindowID id, long style) : wxScrollHelper(this)
{
    // The control is created here in a second step, as the base was default constructed.
    // wxWANTS_CHARS lets keys such as the arrows and Enter reach the key handlers instead of
    // moving the focus within a dialog.
    wxControl::Create(parent, id, wxDefaultPosition, wxDefaultSize,
                      style | wxHSCROLL | wxVSCROLL | wxWANTS_CHARS, wxDefaultValidator, "archiveTree");
    const wxVisualAttributes look = GetDefaultAttributes();
    SetOwnBackgroundColour(look.colBg);
    SetOwnForegroundColour(look.colFg);
    SetOwnFont(look.font);
    UpdateRowHeight();
}

// Defined here and not in the class, because destroying m_root needs the complete item type.
wxArchiveTree::~wxArchiveTree() = default;

wxVisualAttributes wxArchiveTree::GetDefaultAttributes() const
{
    wxVisualAttributes look;
    look.colFg = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
    look.colBg = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
    look.font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    return look;
}

// An id is the item's own address, so nothing is looked up or checked: an invalid id gives null,
// and an id kept after its item was deleted must not be passed in.
sArchiveTreeItem* wxArchiveTree::Item(const wxTreeItemId& id)
{
    return static_cast<sArchiveTreeItem*>(id.GetID());
}

// The const is cast away because wxTreeItemId holds a plain void pointer. A null item gives an id
// that is not IsOk, which callers use for "no such item".
wxTreeItemId wxArchiveTree::Id(const sArchiveTreeItem* item)
{
    return wxTreeItemId(const_cast<sArchiveTreeItem*>(item));
}

// A valid time means that the text has not been made yet. The first request formats it, so vectors
// that are never shown or asked for cost no string.
const wxString& wxArchiveTree::Text(sArchiveTreeItem* item)
{
    if (item->time.IsValid())
    {
        item->text = item->time.Format("%c");
        // Clearing the time marks the text as made; otherwise each call would format it again.
        item->time = wxDefaultDateTime;
    }
    return item->text;
}

// Makes the item and takes ownership of data. It does not call RowsChanged: the caller does so
// once it has finished, which lets AppendVectors add many items for one update. Items are held by
// unique_ptr, so their addresses, and with them the ids, survive any growth or shift of the
// children vector.
sArchiveTreeItem* wxArchiveTree::NewChild(sArchiveTreeItem* parent, size_t pos, const wxString& text,
                                          int image, int selImage, wxTreeItemData* data)
{
    auto item = std::make_unique<sArchiveTreeItem>();
    sArchiveTreeItem* made = item.get();
    made->parent = parent;
    made->text = text;
    made->images[wxTreeItemIcon_Normal] = image;
    made->images[wxTreeItemIcon_Selected] = selImage;
    made->data.reset(data);
    if (data)
        data->SetId(Id(made));
    auto& siblings = parent->children;
    // A position past the end means append; the base class passes the largest size_t for that.
    pos = std::min(pos, siblings.size());
    made->index = pos;
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(pos), std::move(item));
    // Each item's index must equal its place among its siblings, since deletion and the sibling
    // lookups rely on it. Inserting at 1 among three moves the old 1 and 2 to 2 and 3; an append
    // renumbers nothing.
    for (size_t i = pos + 1; i < siblings.size(); ++i)
        siblings[i]->index = i;
    return made;
}

void wxArchiveTree::AppendVectors(const wxTreeItemId& tag, const std::vector<sArchiveRow>& rows)
{
    sArchiveTreeItem* parent = Item(tag);
    // Vectors can only hang under an item that carries wxTAGItemData; an invalid id or other data
    // leaves the tree as it was.
    const auto* tagData = parent ? dynamic_cast<const wxTAGItemData*>(parent->data.get()) : nullptr;
    if (!tagData)
        return;
    parent->children.reserve(parent->children.size() + rows.size());
    for (const sArchiveRow& row : rows)
    {
        // The text stays empty and the time is set below, from which Text makes it later. The new
        // data keeps a pointer to the tag's data, so that object must stay in place as long as the
        // tag has vector items.
        sArchiveTreeItem* item = NewChild(parent, parent->children.size(), wxString(), row.image, -1,
                                          new wxTAGItemData(static_cast<int>(row.id), *tagData, row.head));
        item->time = row.time;
        item->state = row.state;
        if (row.type >= 1 && row.type <= 3)
        {
            const wxColour& colour = kTypeBackgrounds[row.type - 1];
            // Only the packed RGB value is stored; hasBackground tells a set black, which is 0,
            // from no background.
            item->background = colour.GetRGB();
            item->hasBackground = true;
        }
    }
    RowsChanged();
}

wxTreeItemId wxArchiveTree::AddRoot(const wxString& text, int image, int selImage, wxTreeItemData* data)
{
    // The tree holds one root at most. A second one is refused with an invalid id, and the first
    // stays.
    wxCHECK_MSG(!m_root, wxTreeItemId(), "the tree has a root already");
    m_root = std::make_unique<sArchiveTreeItem>();
    m_root->text = text;
    m_root->images[wxTreeItemIcon_Normal] = image;
    m_root->images[wxTreeItemIcon_Selected] = selImage;
    m_root->data.reset(data);
    if (data)
        data->SetId(Id(m_root.get()));
    // A hidden root shows its children from the start.
    m_root->expanded = HasFlag(wxTR_HIDE_ROOT);
    RowsChanged();
    return Id(m_root.get());
}

wxTreeItemId wxArchiveTree::DoInsertItem(const wxTreeItemId& parent, size_t pos, const wxString& text,
                                         int image, int selImage, wxTreeItemData* data)
{
    // An invalid parent is how the base class asks for a root; pos has no meaning then.
    if (!parent.IsOk())
        return AddRoot(text, image, selImage, data);
    sArchiveTreeItem* item = NewChild(Item(parent), pos, text, image, selImage, data);
    RowsChanged();
    return Id(item);
}

wxTreeItemId wxArchiveTree::DoInsertAfter(const wxTreeItemId& parent, const wxTreeItemId& idPrevious,
                                          const wxString& text, int image, int selImage, wxTreeItemData* data)
{
    // After the sibling at index 2 means position 3; without a previous item the new one becomes
    // the first child.
    const size_t pos = idPrevious.IsOk() ? Item(idPrevious)->index + 1 : 0;
    return DoInsertItem(parent, pos, text, image, selImage, data);
}

// Drops the kept pointers that lead into a subtree about to be deleted. It must run before the
// items are freed, because IsUnder climbs from each kept item through its parents. withItem is
// false when the top item itself survives.
void wxArchiveTree::Forget(const sArchiveTreeItem* item, bool withItem)
{
    for (sArchiveTreeItem** kept : {&m_current, &m_anchor, &m_tipItem, &m_dragItem, &m_pendingSelect})
    {
        if (IsUnder(*kept, item, withItem))
            *kept = nullptr;
    }
}

void wxArchiveTree::Delete(const wxTreeItemId& id)
{
    sArchiveTreeItem* item = Item(id);
    if (!item)
        return;
    // The root has no sibling list to be erased from, so deleting it means emptying the tree.
    if (!item->parent)
    {
        DeleteAllItems();
        return;
    }
    Forget(item, true);
    auto& siblings = item->parent->children;
    // Copied first, since the erase frees item and its index with it.
    const size_t index = item->index;
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(index));
    // The siblings after the gap have moved down by one: with index 1 deleted of four, the old 2
    // and 3 become 1 and 2.
    for (size_t i = index; i < siblings.size(); ++i)
        siblings[i]->index = i;
    RowsChanged();
}

// The item keeps its expanded and button flags, so one marked by SetItemHasChildren still counts
// as having children and can be filled again.
void wxArchiveTree::DeleteChildren(const wxTreeItemId& id)
{
    sArchiveTreeItem* item = Item(id);
    if (!item)
        return;
    Forget(item, false);
    item->children.clear();
    RowsChanged();
}

void wxArchiveTree::DeleteAllItems()
{
    // All five pointers lead into the tree, so they are cleared before the items go.
    m_current = m_anchor = m_tipItem = m_dragItem = m_pendingSelect = nullptr;
    m_root.reset();
    m_widest = 0;
    RowsChanged();
}

// Includes the items under collapsed ones. A hidden root is left out, so such a tree with nothing
// under its root counts 0.
unsigned int wxArchiveTree::GetCount() const
{
    if (!m_root)
        return 0;
    return static_cast<unsigned int>(CountUnder(*m_root) + (HasFlag(wxTR_HIDE_ROOT) ? 0 : 1));
}

size_t wxArchiveTree::GetChildrenCount(const wxTreeItemId& id, bool recursively) const
{
    const sArchiveTreeItem* item = Item(id);
    if (!item)
        return 0;
    return recursively ? CountUnder(*item) : item->children.size();
}

void wxArchiveTree::SetIndent(unsigned int indent)
{
    m_indent = indent;
    RowsChanged();
}

void wxArchiveTree::SetImageList(wxImageList* imageList)
{
    // The qualified call reaches the base class; an unqualified one would call this method again
    // without end.
    wxWithImages::SetImageList(imageList);
    UpdateRowHeight();
}

void wxArchiveTree::SetStateImageList(wxImageList* imageList)
{
    m_imagesState.SetImageList(imageList);
    UpdateRowHeight();
}

wxString wxArchiveTree::GetItemText(const wxTreeItemId& id) const
{
    wxCHECK_MSG(id.IsOk(), wxString(), "invalid tree item");
    // Asking for the text may write to the item, as Text stores the string it makes from the time.
    return Text(Item(id));
}

int wxArchiveTree::GetItemImage(const wxTreeItemId& id, wxTreeItemIcon which) const
{
    wxCHECK_MSG(id.IsOk() && which >= 0 && which < wxTreeItemIcon_Max, -1, "invalid tree item");
    return Item(id)->images[which];
}

wxTreeItemData* wxArchiveTree::GetItemData(const wxTreeItemId& id) const
{
    wxCHECK_MSG(id.IsOk(), nullptr, "invalid tree item");
    return Item(id)->data.get();
}

wxColour wxArchiveTree::GetItemTextColour(const wxTreeItemId& id) const
{
    wxCHECK_MSG(id.IsOk(), wxNullColour, "invalid tree item");
    const sArchiveTreeItem* item = Item(id);
    // Items get a look only when a text colour or a font is set on them; without one the null
    // colour says that nothing was set.
    return item->look ? item->look->text : wxNullColour;
}

wxColour wxArchiveTree::GetItemBackgroundColour(const wxTreeItemId& id) const
{
    wxCHECK_MSG(id.IsOk(), wxNullColour, "invalid tree item");
    const sArchiveTreeItem* item = Item(id);
    if (!item->hasBackground)
        return wxNullColour;
    wxColour colour;
    colour.SetRGB(item->background);
    return colour;
}

wxFont wxArchiveTree::GetItemFont(const wxTreeItemId& id) const
{
    wxCHECK_MSG(id.IsOk(), wxNullFont, "invalid tree item");
    const sArchiveTreeItem* item = Item(id);
    return item->look ? item->look->font : wxNullFont;
}

void wxArchiveTree::SetItemText(const wxTreeItemId& id, const wxString& text)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    sArchiveTreeItem* item = Item(id);
    item->text = text;
    // A time left valid would make Text overwrite the new text at its next call.
    item->time = wxDefaultDateTime;
    // The width belonged to the old text. Bold and font changes put it back to -1 for the same
    // reason.
    item->width = -1;
    RefreshItem(item);
}

void wxArchiveTree::SetItemImage(const wxTreeItemId& id, int image, wxTreeItemIcon which)
{
    wxCHECK_RET(id.IsOk() && which >= 0 && which < wxTreeItemIcon_Max, "invalid tree item");
    Item(id)->images[which] = image;
    RefreshItem(Item(id));
}

void wxArchiveTree::SetItemData(const wxTreeItemId& id, wxTreeItemData* data)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    sArchiveTreeItem* item = Item(id);
    // Resetting a unique_ptr to the pointer it already holds would delete the object and keep its
    // address. Any other pointer, null included, replaces the old data and deletes it.
    if (item->data.get() != data)
        item->data.reset(data);
    if (data)
        data->SetId(id);
}

// Sets only the flag. It lets an item whose children are not loaded yet be expanded, so that a
// handler of the expanding event can add them.
void wxArchiveTree::SetItemHasChildren(const wxTreeItemId& id, bool has)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    Item(id)->button = has;
    RefreshItem(Item(id));
}

void wxArchiveTree::SetItemBold(const wxTreeItemId& id, bool bold)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    Item(id)->bold = bold;
    Item(id)->width = -1;
    RefreshItem(Item(id));
}

void wxArchiveTree::SetItemDropHighlight(const wxTreeItemId& id, bool highlight)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    Item(id)->dropHighlight = highlight;
    RefreshItem(Item(id));
}

void wxArchiveTree::SetItemTextColour(const wxTreeItemId& id, const wxColour& colour)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    sArchiveTreeItem* item = Item(id);
    if (!item->look)
        item->look = std::make_unique<sArchiveTreeLook>();
    item->look->text = colour;
    RefreshItem(item);
}

void wxArchiveTree::SetItemBackgroundColour(const wxTreeItemId& id, const wxColour& colour)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    sArchiveTreeItem* item = Item(id);
    // An invalid colour such as wxNullColour takes the background away again.
    item->hasBackground = colour.IsOk();
    item->background = colour.IsOk() ? colour.GetRGB() : 0;
    RefreshItem(item);
}

void wxArchiveTree::SetItemFont(const wxTreeItemId& id, const wxFont& font)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    sArchiveTreeItem* item = Item(id);
    if (!item->look)
        item->look = std::make_unique<sArchiveTreeLook>();
    item->look->font = font;
    item->width = -1;
    RefreshItem(item);
}

int wxArchiveTree::DoGetItemState(const wxTreeItemId& id) const
{
    wxCHECK_MSG(id.IsOk(), wxTREE_ITEMSTATE_NONE, "invalid tree item");
    return Item(id)->state;
}

void wxArchiveTree::DoSetItemState(const wxTreeItemId& id, int state)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    Item(id)->state = state;
    RefreshItem(Item(id));
}

bool wxArchiveTree::ItemHasChildren(const wxTreeItemId& id) const
{
    wxCHECK_MSG(id.IsOk(), false, "invalid tree item");
    const sArchiveTreeItem* item = Item(id);
    // The flag can add to the real children but not hide them: with has set to false, an item that
    // has children still reports them.
    return item->button || !item->children.empty();
}

bool wxArchiveTree::IsExpanded(const wxTreeItemId& id) const
{
    wxCHECK_MSG(id.IsOk(), false, "invalid tree item");
    return Item(id)->expanded;
}

bool wxArchiveTree::IsSelected(const wxTreeItemId& id) const
{
    wxCHECK_MSG(id.IsOk(), false, "invalid tree item");
    return Item(id)->selected;
}

bool wxArchiveTree::IsBold(const wxTreeItemId& id) const
{
    wxCHECK_MSG(id.IsOk(), false, "invalid tree item");
    return Item(id)->bold;
}

wxTreeItemId wxArchiveTree::GetRootItem() const
{
    return Id(m_root.get());
}

// Gives the focused item, and only while it is selected. With several items selected and the focus
// on an unselected one the result is invalid, so code for multiple selection should use
// GetSelections.
wxTreeItemId wxArchiveTree::GetSelection() const
{
    return m_current && m_current->selected ? Id(m_current) : wxTreeItemId();
}

size_t wxArchiveTree::GetSelections(wxArrayTreeItemIds& selections) const
{
    selections.clear();
    // Walks the whole tree from top to bottom, so selected items under collapsed ones are found
    // too and come in tree order.
    for (const sArchiveTreeItem* item = m_root.get(); item; item = Next(item))
    {
        if (item->selected)
            selections.push_back(Id(item));
    }
    return selections.size();
}

wxTreeItemId wxArchiveTree::GetFocusedItem() const
{
    return Id(m_current);
}

void wxArchiveTree::ClearFocusedItem()
{
    // Refreshed while the pointer still names the row that loses the focus.
    RefreshItem(m_current);
    m_current = nullptr;
}

void wxArchiveTree::SetFocusedItem(const wxTreeItemId& id)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    RefreshItem(m_current);
    // The anchor moves along, so the next range selection starts here. The selection itself does
    // not change and no event is sent.
    m_current = m_anchor = Item(id);
    RefreshItem(m_current);
}

wxTreeItemId wxArchiveTree::GetItemParent(const wxTreeItemId& id) const
{
    wxCHECK_MSG(id.IsOk(), wxTreeItemId(), "invalid tree item");
    return Id(Item(id)->parent);
}

wxTreeItemId wxArchiveTree::GetFirstChild(const wxTreeItemId& id, wxTreeItemIdValue& cookie) const
{
    cookie = nullptr;
    return GetNextChild(id, cookie);
}

// The cookie is the index of the next child, stored in a pointer. With two children the calls see
// 0, 1 and 2: the first two return a child and the last an invalid id. Inserting or deleting
// children during the loop shifts what the index refers to.
wxTreeItemId wxArchiveTree::GetNextChild(const wxTreeItemId& id, wxTreeItemIdValue& cookie) const
{
    wxCHECK_MSG(id.IsOk(), wxTreeItemId(), "invalid tree item");
    const auto& children = Item(id)->children;
    const auto index = reinterpret_cast<size_t>(cookie);
    if (index >= children.size())
        return wxTreeItemId();
    cookie = reinterpret_cast<wxTreeItemIdValue>(index + 1);
    return Id(children[index].get());
}

wxTreeItemId wxArchiveTree::GetLastChild(const wxTreeItemId& id) const
{
    wxCHECK_MSG(id.IsOk(), wxTreeItemId(), "invalid tree item");
    const auto& children = Item(id)->children;
    return children.empty() ? wxTreeItemId() : Id(children.back().get());
}

wxTreeItemId wxArchiveTree::GetNextSibling(const wxTreeItemId& id) const
{
    wxCHECK_MSG(id.IsOk(), wxTreeItemId(), "invalid tree item");
    const sArchiveTreeItem* item = Item(id);
    // The root has no siblings. For the others the stored index gives the neighbour directly,
    // without a search through the children.
    if (!item->parent || item->index + 1 >= item->parent->children.size())
        return wxTreeItemId();
    return Id(item->parent->children[item->index + 1].get());
}

wxTreeItemId wxArchiveTree::GetPrevSibling(const wxTreeItemId& id) const
{
    wxCHECK_MSG(id.IsOk(), wxTreeItemId(), "invalid tree item");
    const sArchiveTreeItem* item = Item(id);
    if (!item->parent || item->index == 0)
        return wxTreeItemId();
    return Id(item->parent->children[item->index - 1].get());
}

// Gives the following item in tree order, whether rows are expanded or not: first child, else next
// sibling, else the next sibling of the nearest ancestor that has one. With A holding a1 and a2,
// followed by B, the order is A, a1, a2, B, then null. The item must not be null.
sArchiveTreeItem* wxArchiveTree::Next(const sArchiveTreeItem* item)
{
    if (!item->children.empty())
        return item->children.front().get();
    for (; item->parent; item = item->parent)
    {
        if (item->index + 1 < item->parent->children.size())
            return item->parent->children[item->index + 1].get();
    }
    return nullptr;
}

void wxArchiveTree::Expand(const wxTreeItemId& id)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    sArchiveTreeItem* item = Item(id);
    // The button flag is enough here, so an item still without children gets its expanding event.
    if (item->expanded || !ItemHasChildren(id))
        return;
    // A handler may veto this, or add the children now, before the rows are rebuilt. It must not
    // delete the item, which is used again below.
    if (!Send(wxEVT_TREE_ITEM_EXPANDING, item))
        return;
    item->expanded = true;
    RowsChanged();
    Send(wxEVT_TREE_ITEM_EXPANDED, item);
}

void wxArchiveTree::Collapse(const wxTreeItemId& id)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    sArchiveTreeItem* item = Item(id);
    // A hidden root stays expanded, since it has no row from which its children could be brought
    // back.
    if (!item->expanded || (item == m_root.get() && HasFlag(wxTR_HIDE_ROOT)))
        return;
    if (!Send(wxEVT_TREE_ITEM_COLLAPSING, item))
        return;
    item->expanded = false;
    // The focus does not stay in hidden rows: it moves to the collapsed item.
    if (IsUnder(m_current, item, false))
        m_current = m_anchor = item;
    // Items that are now hidden keep their selected flag; only the focus and the anchor were
    // moved.
    RowsChanged();
    Send(wxEVT_TREE_ITEM_COLLAPSED, item);
}

void wxArchiveTree::CollapseAndReset(const wxTreeItemId& id)
{
    Collapse(id);
    // The button flag survives, so an item that has it can be expanded and filled anew.
    DeleteChildren(id);
}

void wxArchiveTree::Toggle(const wxTreeItemId& id)
{
    if (IsExpanded(id))
        Collapse(id);
    else
        Expand(id);
}

// The result is true unless a handler vetoed the event, so an event that nobody handles counts as
// allowed. Whether a handler took it is a separate answer, given through processed. Handlers run
// before this returns, and may have changed the tree by then.
bool wxArchiveTree::Send(wxEventType type, sArchiveTreeItem* item, bool* processed, const wxPoint& point)
{
    wxTreeEvent event(type, this, Id(item));
    if (point != wxDefaultPosition)
        event.SetPoint(point);
    if (type == wxEVT_TREE_SEL_CHANGING || type == wxEVT_TREE_SEL_CHANGED)
        event.SetOldItem(Id(m_current));
    const bool done = GetEventHandler()->ProcessEvent(event);
    if (processed)
        *processed = done;
    return event.IsAllowed();
}

void wxArchiveTree::SetSelected(sArchiveTreeItem* item, bool selected)
{
    // Only a real change is refreshed, so clearing the selection of a large tree repaints just the
    // rows that were selected. No event is sent from here; the callers send them.
    if (item->selected == selected)
        return;
    item->selected = selected;
    RefreshItem(item);
}

void wxArchiveTree::UnselectUnder(sArchiveTreeItem* item)
{
    for (sArchiveTreeItem* under = item; under; under = Next(under))
    {
        // In tree order a subtree is one unbroken run, so the first item outside it ends the walk.
        if (!IsUnder(under, item, true))
            break;
        SetSelected(under, false);
    }
}

// Asks the handlers first and changes nothing when they veto. All state is in place before the
// changed event, so its handlers already see the new selection and focus.
bool wxArchiveTree::DoSelect(sArchiveTreeItem* item, bool keepOthers)
{
    if (!Send(wxEVT_TREE_SEL_CHANGING, item))
        return false;
    // Without wxTR_MULTIPLE the others go whatever keepOthers says. This has to come before item
    // is selected, or it would be cleared with them.
    if (!keepOthers || !HasFlag(wxTR_MULTIPLE))
        UnselectAll();
    SetSelected(item, true);
    RefreshItem(m_current);
    m_current = m_anchor = item;
    EnsureVisible(Id(item));
    Send(wxEVT_TREE_SEL_CHANGED, item);
    return true;
}

void wxArchiveTree::SelectRange(sArchiveTreeItem* item, bool keepOthers)
{
    // An anchor that is missing or has no row cannot start a range, so the range begins, and ends,
    // at item.
    if (!m_anchor || RowOf(m_anchor) < 0)
        m_anchor = item;
    const int from = RowOf(m_anchor);
    const int to = RowOf(item);
    if (from < 0 || to < 0 || !Send(wxEVT_TREE_SEL_CHANGING, item))
        return;
    if (!keepOthers)
        UnselectAll();
    const std::vector<sArchiveTreeItem*>& rows = Rows();
    // The range follows the rows in either direction: anchor at row 5 and item at row 2 select
    // rows 2 to 5.
    for (int row = std::min(from, to); row <= std::max(from, to); ++row)
        SetSelected(rows[static_cast<size_t>(row)], true);
    RefreshItem(m_current);
    // Unlike DoSelect this leaves the anchor, so a further range selection grows or shrinks from
    // the same start.
    m_current = item;
    EnsureVisible(Id(item));
    Send(wxEVT_TREE_SEL_CHANGED, item);
}

// Clears the focused item's selection only, without events; other selected items stay selected.
void wxArchiveTree::Unselect()
{
    if (m_current)
        SetSelected(m_current, false);
}

// Covers items in collapsed branches too. The focus and the anchor stay, and no event is sent.
void wxArchiveTree::UnselectAll()
{
    if (m_root)
        UnselectUnder(m_root.get());
}

void wxArchiveTree::SelectItem(const wxTreeItemId& id, bool select)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    sArchiveTreeItem* item = Item(id);
    if (select)
    {
        // Selecting an item that is already selected sends no events and leaves the others alone.
        // Passing true keeps the other items only in a tree with wxTR_MULTIPLE.
        if (!item->selected)
            DoSelect(item, true);
        return;
    }
    // Unselecting can be vetoed as well; the focus stays on its item.
    if (!item->selected || !Send(wxEVT_TREE_SEL_CHANGING, item))
        return;
    SetSelected(item, false);
    Send(wxEVT_TREE_SEL_CHANGED, item);
}

void wxArchiveTree::SelectChildren(const wxTreeItemId& id)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    if (!HasFlag(wxTR_MULTIPLE))
        return;
    // Selects direct children only, not deeper levels. Neither events nor a move of the focus come
    // with it.
    UnselectAll();
    for (const auto& child : Item(id)->children)
        SetSelected(child.get(), true);
}

// Labels cannot be edited in this tree: there is no text control to return, and EndEditLabel has
// nothing to finish.
wxTextCtrl* wxArchiveTree::EditLabel(const wxTreeItemId&, wxClassInfo*)
{
    return nullptr;
}

void wxArchiveTree::EndEditLabel(const wxTreeItemId&, bool)
{
}

void wxArchiveTree::SortChildren(const wxTreeItemId& id)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    auto& children = Item(id)->children;
    // The order comes from OnCompareItems, which a derived class can override; items that compare
    // equal keep their order. The stored indexes are out of date until the loop below has run, so
    // a comparison must not ask for siblings.
    std::stable_sort(
        children.begin(), children.end(),
        [this](const std::unique_ptr<sArchiveTreeItem>& a, const std::unique_ptr<sArchiveTreeItem>& b)
        { return OnCompareItems(Id(a.get()), Id(b.get())) < 0; });
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->index = i;
    RowsChanged();
}
