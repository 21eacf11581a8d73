// The archive tree's mouse and keys: clicks with ctrl and shift, buttons, state images, double clicks,
// item menus, drags past the system's threshold, tool tips; the arrows, Home/End, PgUp/PgDn, +/-/*,
// Enter and the menu key, and the search by typing.

#include "RotorNode/vectors/archivetree.h"
#include "RotorNode/vectors/archivetree_item.h"

#include <wx/settings.h>
#include <wx/time.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// The typed letters make one prefix while they come this close to one another.
constexpr long kFindDelayMs = 500;
} // namespace

void wxArchiveTree::ShowToolTip(sArchiveTreeItem* item)
{
    // Without this check every mouse move over the same item would send another GETTOOLTIP event.
    // Leaving the window or pressing a button forgets the item, so coming back to it asks again.
    if (item == m_tipItem)
        return;
    m_tipItem = item;
    if (!item)
    {
        UnsetToolTip();
        return;
    }
    wxTreeEvent event(wxEVT_TREE_ITEM_GETTOOLTIP, this, Id(item));
    GetEventHandler()->ProcessEvent(event);
    if (event.GetLabel().empty())
        UnsetToolTip();
    else
        SetToolTip(event.GetLabel());
}

void wxArchiveTree::OnMouse(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    int flags = 0;
    sArchiveTreeItem* item = Item(DoTreeHitTest(point, flags));
    const bool onItem =
        item &&
        (flags & (wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMSTATEICON | wxTREE_HITTEST_ONITEMLABEL));
    if (event.Leaving())
    {
        ShowToolTip(nullptr);
        event.Skip();
        return;
    }
    if (event.Moving())
    {
        ShowToolTip(onItem ? item : nullptr);
        event.Skip();
        return;
    }
    if (event.Dragging() && event.LeftIsDown())
    {
        // The drag starts once, when the mouse is further from the press than the system's
        // threshold in either direction. Dropping m_pendingSelect keeps the multiple selection
        // whole when the button goes up. The event carries the place of the press, not the current
        // one.
        if (m_dragItem && !m_dragging &&
            (std::abs(point.x - m_dragStart.x) > wxSystemSettings::GetMetric(wxSYS_DRAG_X, this) ||
             std::abs(point.y - m_dragStart.y) > wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this)))
        {
            m_dragging = true;
            m_pendingSelect = nullptr;
            Send(wxEVT_TREE_BEGIN_DRAG, m_dragItem, nullptr, m_dragStart);
        }
        return;
    }
    // Comes before the test for an item, so letting the button go over empty space also ends the
    // press and clears its state.
    if (event.LeftUp())
    {
        if (m_pendingSelect && !m_dragging)
            DoSelect(m_pendingSelect, false);
        m_pendingSelect = nullptr;
        m_dragItem = nullptr;
        m_dragging = false;
        return;
    }
    if (event.ButtonDown() || event.ButtonDClick())
    {
        SetFocus();
        ShowToolTip(nullptr);
    }
    if (!item || !(flags & (wxTREE_HITTEST_ONITEMBUTTON | wxTREE_HITTEST_ONITEMICON |
                            wxTREE_HITTEST_ONITEMSTATEICON | wxTREE_HITTEST_ONITEMLABEL)))
    {
        event.Skip();
        return;
    }
    if (event.LeftDown())
    {
        if (flags & wxTREE_HITTEST_ONITEMBUTTON)
        {
            Toggle(Id(item));
            return;
        }
        if (flags & wxTREE_HITTEST_ONITEMSTATEICON)
            Send(wxEVT_TREE_STATE_IMAGE_CLICK, item);
        m_dragItem = item;
        m_dragStart = point;
        m_dragging = false;
        const bool multiple = HasFlag(wxTR_MULTIPLE);
        if (multiple && event.ShiftDown())
            SelectRange(item, event.ControlDown());
        else if (multiple && event.ControlDown())
        {
            // A veto leaves selection, focus and anchor as they were. The old m_current is drawn
            // again before it is replaced, since it loses the focus rectangle.
            if (Send(wxEVT_TREE_SEL_CHANGING, item))
            {
                SetSelected(item, !item->selected);
                RefreshItem(m_current);
                m_current = m_anchor = item;
                Send(wxEVT_TREE_SEL_CHANGED, item);
            }
        }
        else if (multiple && item->selected)
            m_pendingSelect = item;
        else
            DoSelect(item, false);
        return;
    }
    if (event.LeftDClick())
    {
        // The first press of the double click has already toggled the item.
        if (flags & wxTREE_HITTEST_ONITEMBUTTON)
            return;
        bool processed = false;
        Send(wxEVT_TREE_ITEM_ACTIVATED, item, &processed);
        // Toggling is the default action, taken only when no handler processed the activation.
        if (!processed && ItemHasChildren(Id(item)))
            Toggle(Id(item));
        return;
    }
    if (event.RightDown())
    {
        // A right click inside a multiple selection keeps it, so the menu can act on all of it;
        // any other item is first selected alone.
        if (!item->selected)
            DoSelect(item, false);
        Send(wxEVT_TREE_ITEM_RIGHT_CLICK, item, nullptr, point);
        Send(wxEVT_TREE_ITEM_MENU, item, nullptr, point);
        return;
    }
    event.Skip();
}

void wxArchiveTree::OnKeyDown(wxKeyEvent& event)
{
    wxTreeEvent tree(wxEVT_TREE_KEY_DOWN, this);
    tree.SetKeyEvent(event);
    // A handler that processes the tree event stops the key here; otherwise Skip lets it go on to
    // become the char event that OnChar handles.
    if (!GetEventHandler()->ProcessEvent(tree))
        event.Skip();
}

void wxArchiveTree::MoveTo(sArchiveTreeItem* item, const wxKeyEvent& event)
{
    if (!item)
        return;
    const bool multiple = HasFlag(wxTR_MULTIPLE);
    if (multiple && event.ShiftDown())
        SelectRange(item, event.ControlDown());
    else if (multiple && event.ControlDown())
    {
        // Only m_current moves: the selection and m_anchor stay, so a later shift move still
        // extends from the old anchor.
        RefreshItem(m_current);
        m_current = item;
        RefreshItem(m_current);
        EnsureVisible(Id(item));
    }
    else
        DoSelect(item, false);
}

sArchiveTreeItem* wxArchiveTree::Find(const wxString& prefix) const
{
    if (!m_root)
        return nullptr;
    const wxString wanted = prefix.Lower();
    sArchiveTreeItem* start = m_current ? m_current : m_root.get();
    // One letter looks past the current item and so steps to another match; a longer prefix lets
    // the current item stay while it still matches. With Alpha, Beta and Bravo and Alpha focused,
    // b finds Beta, and br then goes on to Bravo.
    if (m_current && prefix.length() == 1)
        start = Next(start);
    // Once round every item, from start.
    sArchiveTreeItem* item = start ? start : m_root.get();
    const sArchiveTreeItem* first = item;
    // After the last item the search goes on from the root. The test stands at the end because
    // item equals first at the start too. A search without a match asks for the text of every item
    // but a hidden root, which formats all waiting times.
    do
    {
        const bool shown = item->parent || !HasFlag(wxTR_HIDE_ROOT);
        if (shown && Text(item).Lower().StartsWith(wanted))
            return item;
        item = Next(item);
        if (!item)
            item = m_root.get();
    } while (item != first);
    return nullptr;
}

void wxArchiveTree::OnChar(wxKeyEvent& event)
{
    const std::vector<sArchiveTreeItem*>& rows = Rows();
    if (rows.empty())
    {
        event.Skip();
        return;
    }
    // This is -1 without a focused item or when it lies below a collapsed parent; up and down then
    // go to row 0, and the page keys count from row 0.
    int row = RowOf(m_current);
    const int last = static_cast<int>(rows.size()) - 1;
    // One row less than fits, so a page step keeps a row in common: 205 pixels with rows of 20
    // give 10 - 1 = 9. From row 3, page up asks for -6, which at() clamps to 0. The clamp needs at
    // least one row, ensured above.
    const int page = std::max(1, GetClientSize().y / m_rowHeight - 1);
    const auto at = [&rows, last](int index)
    { return rows[static_cast<size_t>(std::clamp(index, 0, last))]; };
    const int key = event.GetKeyCode();
    switch (key)
    {
        case WXK_UP:
        case WXK_NUMPAD_UP:
            MoveTo(row < 0 ? at(0) : at(row - 1), event);
            return;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            MoveTo(row < 0 ? at(0) : at(row + 1), event);
            return;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            MoveTo(at(0), event);
            return;
        case WXK_END:
        case WXK_NUMPAD_END:
            MoveTo(at(last), event);
            return;
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            MoveTo(at(std::max(row, 0) - page), event);
            return;
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            MoveTo(at(std::max(row, 0) + page), event);
            return;
        default:
            break;
    }
    if (!m_current)
    {
        event.Skip();
        return;
    }
    const wxTreeItemId current = Id(m_current);
    switch (key)
    {
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT:
            // On an expanded item the first press collapses and the next goes to the parent, but
            // never to a hidden root.
            if (m_current->expanded && ItemHasChildren(current))
                Collapse(current);
            else if (m_current->parent && (m_current->parent->parent || !HasFlag(wxTR_HIDE_ROOT)))
                MoveTo(m_current->parent, event);
            return;
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT:
            if (!ItemHasChildren(current))
                return;
            // SetItemHasChildren can mark an item that has no children yet, hence the test for
            // empty before front().
            if (!m_current->expanded)
                Expand(current);
            else if (!m_current->children.empty())
                MoveTo(m_current->children.front().get(), event);
            return;
        case '+':
        case WXK_ADD:
        case WXK_NUMPAD_ADD:
            Expand(current);
            return;
        case '-':
        case WXK_SUBTRACT:
        case WXK_NUMPAD_SUBTRACT:
            Collapse(current);
            return;
        case '*':
        case WXK_MULTIPLY:
        case WXK_NUMPAD_MULTIPLY:
            ExpandAllChildren(current);
            return;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            Send(wxEVT_TREE_ITEM_ACTIVATED, m_current);
            return;
        case ' ':
            if (event.ControlDown() && HasFlag(wxTR_MULTIPLE))
                SelectItem(current, !m_current->selected);
            else
                Send(wxEVT_TREE_ITEM_ACTIVATED, m_current);
            return;
        case WXK_MENU:
        case WXK_WINDOWS_MENU:
        {
            wxRect label;
            if (GetBoundingRect(current, label, true))
                Send(wxEVT_TREE_ITEM_MENU, m_current, nullptr, label.GetBottomLeft());
            return;
        }
        default:
            break;
    }
    const wxChar typed = event.GetUnicodeKey();
    // Control characters and keys with ctrl or alt are no search letters and go on to other
    // handlers.
    if (typed == WXK_NONE || typed < ' ' || event.ControlDown() || event.AltDown())
    {
        event.Skip();
        return;
    }
    const wxLongLong now = wxGetUTCTimeMillis();
    // The pause counts from the last letter, not the first: letters at 0, 400 and 800 ms make one
    // prefix, and one at 1400 starts anew. A letter without a match stays in the prefix as well.
    if (now - m_lastFindKey > kFindDelayMs)
        m_findPrefix.clear();
    m_lastFindKey = now;
    m_findPrefix += typed;
    if (sArchiveTreeItem* found = Find(m_findPrefix))
        DoSelect(found, false);
}
