// The archive tree's layout and drawing: rows of one height by index, each item measured when its row is
// first drawn or asked for; the hit test, bounding rectangles and scrolling.

#include "RotorNode/vectors/archivetree.h"
#include "RotorNode/vectors/archivetree_item.h"

#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

namespace
{
// Pixels of a horizontal scroll step.
constexpr int kScrollUnitX = 10;
// The gaps after the state image and after the image; the label's margin on either side of the text.
constexpr int kStateGap = 2;
constexpr int kImageGap = 4;
constexpr int kLabelMargin = 2;

wxSize ImageSize(const wxImageList* images)
{
    return images && images->GetImageCount() > 0 ? images->GetSize() : wxSize(0, 0);
}

// Appends the item and, while it is expanded, its subtree, parents before children. The row number
// is taken before the push, so it equals the item's index in rows. Items below a collapsed one are
// not visited and keep the row of an earlier layout.
void AddRows(sArchiveTreeItem* item, std::vector<sArchiveTreeItem*>& rows)
{
    item->row = static_cast<int>(rows.size());
    rows.push_back(item);
    if (!item->expanded)
        return;
    for (const auto& child : item->children)
        AddRows(child.get(), rows);
}

bool HasNextSibling(const sArchiveTreeItem* item)
{
    return item->parent && item->index + 1 < item->parent->children.size();
}
} // namespace

// Lays the rows out only when m_rowsDirty is set. The result is m_rows itself, not a copy: a
// caller that keeps the reference sees it refilled by the next layout after RowsChanged.
const std::vector<sArchiveTreeItem*>& wxArchiveTree::Rows() const
{
    if (!m_rowsDirty)
        return m_rows;
    m_rowsDirty = false;
    m_rows.clear();
    if (!m_root)
        return m_rows;
    if (HasFlag(wxTR_HIDE_ROOT))
    {
        m_root->row = -1;
        for (const auto& child : m_root->children)
            AddRows(child.get(), m_rows);
    }
    else
        AddRows(m_root.get(), m_rows);
    return m_rows;
}

int wxArchiveTree::RowOf(const sArchiveTreeItem* item) const
{
    if (!item || (!item->parent && HasFlag(wxTR_HIDE_ROOT)))
        return -1;
    // An item below a collapsed parent may still hold the row of an earlier layout, so item->row
    // is read only once all its parents are known to be expanded.
    for (const sArchiveTreeItem* up = item->parent; up; up = up->parent)
    {
        if (!up->expanded)
            return -1;
    }
    Rows();
    return item->row;
}

int wxArchiveTree::Depth(const sArchiveTreeItem* item) const
{
    // Starting at -1 takes the hidden root out of the count: its child has one parent and gets
    // depth 0, as a shown root does.
    int depth = HasFlag(wxTR_HIDE_ROOT) ? -1 : 0;
    for (const sArchiveTreeItem* up = item->parent; up; up = up->parent)
        ++depth;
    return depth;
}

// With an indent of 18, depth 0 starts at 2 + 18 = 20 and depth 1 at 2 + 36 = 38. The lines, the
// button and the hit test count back from this x.
int wxArchiveTree::ItemX(const sArchiveTreeItem* item) const
{
    // A column for the buttons and lines left of every level.
    return kLabelMargin + (Depth(item) + 1) * static_cast<int>(m_indent);
}

int wxArchiveTree::TextWidth(sArchiveTreeItem* item) const
{
    // A negative width means not measured yet. Whatever changes the text, the font or the bold
    // state has to set it back to -1, as SetFont does, or the label keeps its old width.
    if (item->width < 0)
    {
        wxFont font = item->look && item->look->font.IsOk() ? item->look->font : GetFont();
        if (item->bold)
            font.MakeBold();
        int height = 0;
        GetTextExtent(Text(item), &item->width, &height, nullptr, nullptr, &font);
    }
    return item->width;
}

// Places the label behind the images by the same conditions and gaps as DrawRow and the hit test,
// so the three have to change together. Room is kept even for an image index past the end of its
// list, which DrawRow does not draw.
wxRect wxArchiveTree::LabelRect(sArchiveTreeItem* item, int row) const
{
    int x = ItemX(item);
    if (item->state >= 0 && GetStateImageList())
        x += ImageSize(GetStateImageList()).x + kStateGap;
    if (item->images[wxTreeItemIcon_Normal] >= 0 && GetImageList())
        x += ImageSize(GetImageList()).x + kImageGap;
    const wxRect label(x, row * m_rowHeight, TextWidth(item) + 2 * kLabelMargin, m_rowHeight);
    // Measuring a label can widen the scroll range: at x 20 with 50 pixels of text the label is 54
    // wide, GetRight() is 73 and m_widest becomes at least 76. OnIdle passes the change on to the
    // scroll bars.
    m_widest = std::max(m_widest, label.GetRight() + 1 + kLabelMargin);
    return label;
}

// Takes the larger of the text with 4 pixels to spare and the taller image with 2: a character
// height of 16 with images of 16 gives max(20, 18) = 20, with images of 24 it gives 26.
void wxArchiveTree::UpdateRowHeight()
{
    const int text = GetCharHeight() + 4;
    const int images = std::max(ImageSize(GetImageList()).y, ImageSize(GetStateImageList()).y) + 2;
    m_rowHeight = std::max(text, images);
    m_scrollbarsDirty = true;
    Refresh();
}

bool wxArchiveTree::SetFont(const wxFont& font)
{
    if (!wxTreeCtrlBase::SetFont(font))
        return false;
    for (sArchiveTreeItem* item = m_root.get(); item; item = Next(item))
        item->width = -1;
    // LabelRect only raises m_widest, so without the reset a smaller font would leave the scroll
    // range as wide as before.
    m_widest = 0;
    UpdateRowHeight();
    return true;
}

void wxArchiveTree::RowsChanged()
{
    m_rowsDirty = true;
    // One refresh until the idle time lays the scroll bars out again.
    if (!m_scrollbarsDirty)
        Refresh();
    m_scrollbarsDirty = true;
}

void wxArchiveTree::UpdateScrollbars()
{
    m_scrollbarsDirty = false;
    m_shownWidest = m_widest;
    int x = 0, y = 0;
    GetViewStart(&x, &y);
    // One vertical scroll unit is one row, so GetViewStart gives the index of the top row, which
    // EnsureVisible, IsVisible and GetFirstVisibleItem rely on. The width is rounded up to whole
    // units: 123 pixels make (123 + 9) / 10 = 13. Passing x and y back keeps the view where it
    // was.
    SetScrollbars(kScrollUnitX, m_rowHeight, (m_widest + kScrollUnitX - 1) / kScrollUnitX,
                  static_cast<int>(Rows().size()), x, y, true);
}

void wxArchiveTree::RefreshItem(const sArchiveTreeItem* item)
{
    // While the rows wait to be laid out again, the whole window is drawn again anyway.
    if (!item || m_rowsDirty || IsFrozen())
        return;
    const int row = RowOf(item);
    if (row < 0)
        return;
    wxRect rect(0, row * m_rowHeight, 0, m_rowHeight);
    CalcScrolledPosition(rect.x, rect.y, &rect.x, &rect.y);
    rect.x = 0;
    rect.width = GetClientSize().x;
    RefreshRect(rect);
}

void wxArchiveTree::OnIdle(wxIdleEvent& event)
{
    // A paint can measure wider labels and raise m_widest; the scroll bars follow here and not in
    // the middle of the paint. Changed rows or a new row height also need a full redraw, a new
    // width alone does not.
    if (m_scrollbarsDirty)
    {
        UpdateScrollbars();
        Refresh();
    }
    else if (m_widest != m_shownWidest)
        UpdateScrollbars();
    event.Skip();
}

void wxArchiveTree::OnFocus(wxFocusEvent& event)
{
    Refresh();
    event.Skip();
}

void wxArchiveTree::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PrepareDC(dc);
    const std::vector<sArchiveTreeItem*>& rows = Rows();
    if (rows.empty())
        return;
    wxRect box = GetUpdateRegion().GetBox();
    CalcUnscrolledPosition(box.x, box.y, &box.x, &box.y);
    const int first = std::max(0, box.y / m_rowHeight);
    const int last = std::min(static_cast<int>(rows.size()) - 1, box.GetBottom() / m_rowHeight);
    for (int row = first; row <= last; ++row)
        DrawRow(dc, rows[static_cast<size_t>(row)], row);
}

void wxArchiveTree::DrawLines(wxDC& dc, const sArchiveTreeItem* item, int y)
{
    if (HasFlag(wxTR_NO_LINES))
        return;
    const wxDCPenChanger pen(dc,
                             wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT), 1, wxPENSTYLE_DOT));
    const int half = static_cast<int>(m_indent) / 2;
    const int middle = y + m_rowHeight / 2;
    // Top-level items under a hidden root are joined only with wxTR_LINES_AT_ROOT.
    const auto joined = [this](const sArchiveTreeItem* at)
    { return Depth(at) > 0 || !HasFlag(wxTR_HIDE_ROOT) || HasFlag(wxTR_LINES_AT_ROOT); };
    if (joined(item) && item->parent)
    {
        const int x = ItemX(item) - half;
        const bool firstRow = item->row == 0;
        // The vertical piece reaches the bottom of the row only if a sibling follows, to meet that
        // line further down; the last child's ends at the middle. Row 0 has nothing above it and
        // starts at the middle.
        dc.DrawLine(x, firstRow ? middle : y, x, HasNextSibling(item) ? y + m_rowHeight : middle);
        dc.DrawLine(x, middle, ItemX(item) - 1, middle);
    }
    // A parent with a later sibling has its line pass through this row, or it would break off
    // beside the expanded children. The loop stops before the root, which has no siblings.
    for (const sArchiveTreeItem* up = item->parent; up && up->parent; up = up->parent)
    {
        if (joined(up) && HasNextSibling(up))
        {
            const int x = ItemX(up) - half;
            dc.DrawLine(x, y, x, y + m_rowHeight);
        }
    }
}

// Paints from back to front: lines, button, images, the item's background, selection, focus
// rectangle, then the text. A background drawn after the selection would cover it.
void wxArchiveTree::DrawRow(wxDC& dc, sArchiveTreeItem* item, int row)
{
    const int y = row * m_rowHeight;
    DrawLines(dc, item, y);
    const int x = ItemX(item);
    if (HasFlag(wxTR_HAS_BUTTONS) && ItemHasChildren(Id(item)))
    {
        // Centred in the column left of x: with indent 18 and row height 20 the size is 18 - 4 =
        // 14, and at x 20 the left edge is 20 - 9 - 7 = 4.
        const int size = std::max(8, std::min(static_cast<int>(m_indent), m_rowHeight) - 4);
        const wxRect button(x - static_cast<int>(m_indent) / 2 - size / 2, y + (m_rowHeight - size) / 2, size,
                            size);
        wxRendererNative::Get().DrawTreeItemButton(this, dc, button,
                                                   item->expanded ? static_cast<int>(wxCONTROL_EXPANDED) : 0);
    }
    int left = x;
    if (item->state >= 0 && GetStateImageList())
    {
        const wxSize size = ImageSize(GetStateImageList());
        if (item->state < GetStateImageList()->GetImageCount())
            GetStateImageList()->Draw(item->state, dc, left, y + (m_rowHeight - size.y) / 2,
                                      wxIMAGELIST_DRAW_TRANSPARENT);
        left += size.x + kStateGap;
    }
    if (item->images[wxTreeItemIcon_Normal] >= 0 && GetImageList())
    {
        int image = item->images[wxTreeItemIcon_Normal];
        // A state without an image of its own falls back to the normal one: a selected, expanded
        // item without a SelectedExpanded image shows Normal, not Expanded.
        const wxTreeItemIcon which =
            item->expanded ? (item->selected ? wxTreeItemIcon_SelectedExpanded : wxTreeItemIcon_Expanded)
                           : (item->selected ? wxTreeItemIcon_Selected : wxTreeItemIcon_Normal);
        if (item->images[which] >= 0)
            image = item->images[which];
        const wxSize size = ImageSize(GetImageList());
        if (image < GetImageList()->GetImageCount())
            GetImageList()->Draw(image, dc, left, y + (m_rowHeight - size.y) / 2,
                                 wxIMAGELIST_DRAW_TRANSPARENT);
    }

    const wxRect label = LabelRect(item, row);
    const bool focused = HasFocus();
    if (item->hasBackground)
    {
        wxColour colour;
        colour.SetRGB(item->background);
        const wxDCBrushChanger brush(dc, wxBrush(colour));
        const wxDCPenChanger pen(dc, *wxTRANSPARENT_PEN);
        dc.DrawRectangle(label);
    }
    if (item->selected || item->dropHighlight)
        wxRendererNative::Get().DrawItemSelectionRect(
            this, dc, label, wxCONTROL_SELECTED | (focused ? static_cast<int>(wxCONTROL_FOCUSED) : 0));
    if (item == m_current && focused)
        wxRendererNative::Get().DrawFocusRect(this, dc, label, wxCONTROL_SELECTED);

    wxColour text = item->look && item->look->text.IsOk() ? item->look->text : GetForegroundColour();
    // The system's highlight is drawn with or without the focus: its text colour goes with it.
    if (item->selected || item->dropHighlight)
        text = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    wxFont font = item->look && item->look->font.IsOk() ? item->look->font : GetFont();
    if (item->bold)
        font.MakeBold();
    const wxDCFontChanger fontChanger(dc, font);
    const wxDCTextColourChanger colour(dc, text);
    dc.DrawText(Text(item), label.x + kLabelMargin, y + (m_rowHeight - dc.GetCharHeight()) / 2);
}

wxTreeItemId wxArchiveTree::DoTreeHitTest(const wxPoint& point, int& flags) const
{
    flags = 0;
    const wxSize client = GetClientSize();
    if (point.x < 0)
        flags |= wxTREE_HITTEST_TOLEFT;
    if (point.x >= client.x)
        flags |= wxTREE_HITTEST_TORIGHT;
    if (point.y < 0)
        flags |= wxTREE_HITTEST_ABOVE;
    if (point.y >= client.y)
        flags |= wxTREE_HITTEST_BELOW;
    if (flags)
        return wxTreeItemId();
    int x = 0, y = 0;
    CalcUnscrolledPosition(point.x, point.y, &x, &y);
    const std::vector<sArchiveTreeItem*>& rows = Rows();
    const int row = y / m_rowHeight;
    if (row >= static_cast<int>(rows.size()))
    {
        flags = wxTREE_HITTEST_NOWHERE;
        return wxTreeItemId();
    }
    sArchiveTreeItem* item = rows[static_cast<size_t>(row)];
    const int start = ItemX(item);
    const wxRect label = LabelRect(item, row);
    const int stateEnd =
        start + (item->state >= 0 && GetStateImageList() ? ImageSize(GetStateImageList()).x + kStateGap : 0);
    // Each test relies on the ones before it. At depth 1 with indent 18, start is 38: x below 20
    // is indent, 20 to 37 the button's column, then come the state image up to stateEnd and the
    // image up to label.x. Without a state image stateEnd equals start and that zone is empty.
    if (x < start - static_cast<int>(m_indent))
        flags = wxTREE_HITTEST_ONITEMINDENT;
    else if (x < start)
        flags = HasFlag(wxTR_HAS_BUTTONS) && ItemHasChildren(Id(item)) ? wxTREE_HITTEST_ONITEMBUTTON
                                                                       : wxTREE_HITTEST_ONITEMINDENT;
    else if (x < stateEnd)
        flags = wxTREE_HITTEST_ONITEMSTATEICON;
    else if (x < label.x)
        flags = wxTREE_HITTEST_ONITEMICON;
    else if (x <= label.GetRight())
        flags = wxTREE_HITTEST_ONITEMLABEL;
    else
        flags = wxTREE_HITTEST_ONITEMRIGHT;
    return Id(item);
}

bool wxArchiveTree::GetBoundingRect(const wxTreeItemId& id, wxRect& rect, bool textOnly) const
{
    sArchiveTreeItem* item = Item(id);
    const int row = RowOf(item);
    // A collapsed parent or a hidden root leaves rect untouched. A row scrolled out of view still
    // succeeds, with a rectangle outside the window.
    if (row < 0)
        return false;
    if (textOnly)
        rect = LabelRect(item, row);
    else
        rect = wxRect(0, row * m_rowHeight, std::max(m_widest, GetClientSize().x), m_rowHeight);
    CalcScrolledPosition(rect.x, rect.y, &rect.x, &rect.y);
    return true;
}

void wxArchiveTree::EnsureVisible(const wxTreeItemId& id)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    std::vector<sArchiveTreeItem*> parents;
    for (sArchiveTreeItem* up = Item(id)->parent; up; up = up->parent)
        parents.push_back(up);
    // Collected from the item upwards, expanded from the top down. A handler can veto an
    // expansion; the row is then -1 and nothing scrolls.
    for (auto up = parents.rbegin(); up != parents.rend(); ++up)
        Expand(Id(*up));
    const int row = RowOf(Item(id));
    if (row < 0)
        return;
    // Scroll stays within the range of the scroll bars, so rows added by an expansion have to be
    // counted in first.
    if (m_scrollbarsDirty)
        UpdateScrollbars();
    int x = 0, top = 0;
    GetViewStart(&x, &top);
    // Whole rows only: 205 pixels with rows of 20 give a page of 10. With top 10, row 25 scrolls
    // to 25 - 10 + 1 = 16 and becomes the last whole row. A window lower than one row gets the row
    // at its top.
    const int page = GetClientSize().y / m_rowHeight;
    if (row < top || page <= 0)
        Scroll(-1, row);
    else if (row >= top + page)
        Scroll(-1, row - page + 1);
}

void wxArchiveTree::ScrollTo(const wxTreeItemId& id)
{
    wxCHECK_RET(id.IsOk(), "invalid tree item");
    const int row = RowOf(Item(id));
    if (row < 0)
        return;
    if (m_scrollbarsDirty)
        UpdateScrollbars();
    Scroll(-1, row);
}

bool wxArchiveTree::IsVisible(const wxTreeItemId& id) const
{
    wxCHECK_MSG(id.IsOk(), false, "invalid tree item");
    const int row = RowOf(Item(id));
    if (row < 0)
        return false;
    int x = 0, top = 0;
    GetViewStart(&x, &top);
    // A row cut off at the bottom counts as visible here, while EnsureVisible would still scroll
    // it fully into view.
    return row >= top && row * m_rowHeight < top * m_rowHeight + GetClientSize().y;
}

wxTreeItemId wxArchiveTree::GetFirstVisibleItem() const
{
    int x = 0, top = 0;
    GetViewStart(&x, &top);
    const std::vector<sArchiveTreeItem*>& rows = Rows();
    return top >= 0 && top < static_cast<int>(rows.size()) ? Id(rows[static_cast<size_t>(top)])
                                                           : wxTreeItemId();
}

wxTreeItemId wxArchiveTree::GetNextVisible(const wxTreeItemId& id) const
{
    const int row = RowOf(Item(id));
    const std::vector<sArchiveTreeItem*>& rows = Rows();
    if (row < 0 || row + 1 >= static_cast<int>(rows.size()))
        return wxTreeItemId();
    const wxTreeItemId next = Id(rows[static_cast<size_t>(row) + 1]);
    return IsVisible(next) ? next : wxTreeItemId();
}

wxTreeItemId wxArchiveTree::GetPrevVisible(const wxTreeItemId& id) const
{
    const int row = RowOf(Item(id));
    if (row <= 0)
        return wxTreeItemId();
    const wxTreeItemId previous = Id(Rows()[static_cast<size_t>(row) - 1]);
    return IsVisible(previous) ? previous : wxTreeItemId();
}

wxSize wxArchiveTree::DoGetBestSize() const
{
    const std::vector<sArchiveTreeItem*>& rows = Rows();
    // LabelRect is called for its effect on m_widest, and the limit of 50 rows bounds the cost. An
    // empty tree still asks for the height of one row.
    for (size_t row = 0; row < rows.size() && row < 50; ++row)
        LabelRect(rows[row], static_cast<int>(row));
    return wxSize(m_widest, std::max(1, static_cast<int>(rows.size())) * m_rowHeight);
}
