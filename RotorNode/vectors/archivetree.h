// The archive frame's tree: tags with their archived vectors, in a tree window of its own. Every row has
// one height and rows are laid out by index, so only the rows on screen are measured and drawn: a tag of
// many thousand vectors, expanded, costs little more than their data. It speaks the toolkit's tree
// interface (wxTreeItemId, wxTreeEvent) and behaves as a desktop tree: buttons and lines, images and state
// images, multiple selection by clicks and keys, type-to-search, drag, tool tips and item menus.
#pragma once

#include "RotorNode/vectors/archiveitemdata.h"

#include <wx/scrolwin.h>
#include <wx/treectrl.h>

#include <memory>
#include <vector>

struct sArchiveTreeItem;

class wxArchiveTree : public wxTreeCtrlBase, public wxScrollHelper
{
public:
    // style: wxTR_* flags (wxTR_HAS_BUTTONS, wxTR_NO_LINES, wxTR_LINES_AT_ROOT, wxTR_MULTIPLE,
    // wxTR_HIDE_ROOT) and border flags.
    wxArchiveTree(wxWindow* parent, wxWindowID id, long style);
    ~wxArchiveTree() override;

    // The vectors the fill read for tag (an item with wxTAGItemData) as its items: the time in the locale's
    // form (formatted when first shown or asked for), the state's image, the input range's state image, the
    // background of the vector's type and a wxTAGItemData of the vector.
    void AppendVectors(const wxTreeItemId& tag, const std::vector<sArchiveRow>& rows);
    // The height of every row, in pixels.
    int GetRowHeight() const { return m_rowHeight; }

    unsigned int GetCount() const override;
    unsigned int GetIndent() const override { return m_indent; }
    void SetIndent(unsigned int indent) override;
    void SetImageList(wxImageList* imageList) override;
    void SetStateImageList(wxImageList* imageList) override;

    wxString GetItemText(const wxTreeItemId& item) const override;
    int GetItemImage(const wxTreeItemId& item, wxTreeItemIcon which = wxTreeItemIcon_Normal) const override;
    wxTreeItemData* GetItemData(const wxTreeItemId& item) const override;
    wxColour GetItemTextColour(const wxTreeItemId& item) const override;
    wxColour GetItemBackgroundColour(const wxTreeItemId& item) const override;
    wxFont GetItemFont(const wxTreeItemId& item) const override;
    void SetItemText(const wxTreeItemId& item, const wxString& text) override;
    void SetItemImage(const wxTreeItemId& item, int image,
                      wxTreeItemIcon which = wxTreeItemIcon_Normal) override;
    void SetItemData(const wxTreeItemId& item, wxTreeItemData* data) override;
    void SetItemHasChildren(const wxTreeItemId& item, bool has = true) override;
    void SetItemBold(const wxTreeItemId& item, bool bold = true) override;
    void SetItemDropHighlight(const wxTreeItemId& item, bool highlight = true) override;
    void SetItemTextColour(const wxTreeItemId& item, const wxColour& colour) override;
    void SetItemBackgroundColour(const wxTreeItemId& item, const wxColour& colour) override;
    void SetItemFont(const wxTreeItemId& item, const wxFont& font) override;

    // On screen: its parents expanded and its row in the window.
    bool IsVisible(const wxTreeItemId& item) const override;
    bool ItemHasChildren(const wxTreeItemId& item) const override;
    bool IsExpanded(const wxTreeItemId& item) const override;
    bool IsSelected(const wxTreeItemId& item) const override;
    bool IsBold(const wxTreeItemId& item) const override;
    size_t GetChildrenCount(const wxTreeItemId& item, bool recursively = true) const override;

    wxTreeItemId GetRootItem() const override;
    // The focused item when it is selected (for a tree of single selection).
    wxTreeItemId GetSelection() const override;
    // The selected items in tree order.
    size_t GetSelections(wxArrayTreeItemIds& selections) const override;
    wxTreeItemId GetFocusedItem() const override;
    void ClearFocusedItem() override;
    void SetFocusedItem(const wxTreeItemId& item) override;
    wxTreeItemId GetItemParent(const wxTreeItemId& item) const override;
    // cookie: the index of the next child.
    wxTreeItemId GetFirstChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const override;
    wxTreeItemId GetNextChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const override;
    wxTreeItemId GetLastChild(const wxTreeItemId& item) const override;
    wxTreeItemId GetNextSibling(const wxTreeItemId& item) const override;
    wxTreeItemId GetPrevSibling(const wxTreeItemId& item) const override;
    // The rows on screen, from the top.
    wxTreeItemId GetFirstVisibleItem() const override;
    wxTreeItemId GetNextVisible(const wxTreeItemId& item) const override;
    wxTreeItemId GetPrevVisible(const wxTreeItemId& item) const override;

    wxTreeItemId AddRoot(const wxString& text, int image = -1, int selImage = -1,
                         wxTreeItemData* data = nullptr) override;
    void Delete(const wxTreeItemId& item) override;
    void DeleteChildren(const wxTreeItemId& item) override;
    void DeleteAllItems() override;

    // Expanding and collapsing send their events (vetoable ITEM_EXPANDING and ITEM_COLLAPSING first).
    void Expand(const wxTreeItemId& item) override;
    void Collapse(const wxTreeItemId& item) override;
    void CollapseAndReset(const wxTreeItemId& item) override;
    void Toggle(const wxTreeItemId& item) override;

    // Selecting sends SEL_CHANGING (vetoable) and SEL_CHANGED and makes the item the focused one, visible.
    void Unselect() override;
    void UnselectAll() override;
    void SelectItem(const wxTreeItemId& item, bool select = true) override;
    void SelectChildren(const wxTreeItemId& parent) override;

    // Expands the item's parents and scrolls its row into the window.
    void EnsureVisible(const wxTreeItemId& item) override;
    // Scrolls the item's row to the top of the window.
    void ScrollTo(const wxTreeItemId& item) override;

    // The labels are not edited in place.
    wxTextCtrl* EditLabel(const wxTreeItemId& item,
                          wxClassInfo* textCtrlClass = wxCLASSINFO(wxTextCtrl)) override;
    wxTextCtrl* GetEditControl() const override { return nullptr; }
    void EndEditLabel(const wxTreeItemId& item, bool discardChanges = false) override;
    void SortChildren(const wxTreeItemId& item) override;

    // In client coordinates; textOnly: the label (the text with its margins), else the whole row.
    bool GetBoundingRect(const wxTreeItemId& item, wxRect& rect, bool textOnly = false) const override;

    wxVisualAttributes GetDefaultAttributes() const override;
    bool SetFont(const wxFont& font) override;

    WX_FORWARD_TO_SCROLL_HELPER()

protected:
    // The widest of the rows measured so far and the height of all rows: no reason to measure them all.
    wxSize DoGetBestSize() const override;
    int DoGetItemState(const wxTreeItemId& item) const override;
    void DoSetItemState(const wxTreeItemId& item, int state) override;
    wxTreeItemId DoInsertItem(const wxTreeItemId& parent, size_t pos, const wxString& text, int image,
                              int selImage, wxTreeItemData* data) override;
    wxTreeItemId DoInsertAfter(const wxTreeItemId& parent, const wxTreeItemId& idPrevious,
                               const wxString& text, int image = -1, int selImage = -1,
                               wxTreeItemData* data = nullptr) override;
    wxTreeItemId DoTreeHitTest(const wxPoint& point, int& flags) const override;

private:
    // The model (archivetree.cpp).
    static sArchiveTreeItem* Item(const wxTreeItemId& id);
    static wxTreeItemId Id(const sArchiveTreeItem* item);
    // The item's text, a time formatted first if it waits for that.
    static const wxString& Text(sArchiveTreeItem* item);
    sArchiveTreeItem* NewChild(sArchiveTreeItem* parent, size_t pos, const wxString& text, int image,
                               int selImage, wxTreeItemData* data);
    // The item after item in tree order (children first, collapsed or not), else null.
    static sArchiveTreeItem* Next(const sArchiveTreeItem* item);
    // Forgets the focused, anchor, hovered and dragged items that lie in item's subtree (the item itself
    // too when withItem).
    void Forget(const sArchiveTreeItem* item, bool withItem);
    // The rows change: laid out again when next needed, drawn again.
    void RowsChanged();
    // Sends a tree event about item; whether it was not vetoed. processed: whether a handler took it.
    bool Send(wxEventType type, sArchiveTreeItem* item, bool* processed = nullptr,
              const wxPoint& point = wxDefaultPosition);
    // Selects item, the others unselected unless keepOthers; the events first, the item then focused and
    // made visible. Whether the selection took place.
    bool DoSelect(sArchiveTreeItem* item, bool keepOthers);
    // Selects the rows from the anchor to item (the others unselected unless keepOthers), item focused.
    void SelectRange(sArchiveTreeItem* item, bool keepOthers);
    void SetSelected(sArchiveTreeItem* item, bool selected);
    void UnselectUnder(sArchiveTreeItem* item);

    // Layout and drawing (archivetree_draw.cpp).
    // The rows of the expanded items, each item's row set; laid out again after a change.
    const std::vector<sArchiveTreeItem*>& Rows() const;
    // The item's row, -1 while a parent of it is collapsed.
    int RowOf(const sArchiveTreeItem* item) const;
    // The depth below the top row's level (items under a hidden root at 0).
    int Depth(const sArchiveTreeItem* item) const;
    // Where the item's own part starts (its state image, image and label follow), unscrolled.
    int ItemX(const sArchiveTreeItem* item) const;
    // The label's rectangle, unscrolled; measures the text once.
    wxRect LabelRect(sArchiveTreeItem* item, int row) const;
    int TextWidth(sArchiveTreeItem* item) const;
    void UpdateRowHeight();
    // The scroll bars for the rows and the widest label measured.
    void UpdateScrollbars();
    void RefreshItem(const sArchiveTreeItem* item);
    void DrawRow(wxDC& dc, sArchiveTreeItem* item, int row);
    void DrawLines(wxDC& dc, const sArchiveTreeItem* item, int y);
    void OnPaint(wxPaintEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnFocus(wxFocusEvent& event);

    // Mouse and keys (archivetree_input.cpp).
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    // Moves the focus by keys to item: selects it alone, extends the range (shift) or only moves (ctrl).
    void MoveTo(sArchiveTreeItem* item, const wxKeyEvent& event);
    // The next item after the focused one (from it when prefix has more than one letter) whose text starts
    // with the typed prefix, in every item, collapsed or not.
    sArchiveTreeItem* Find(const wxString& prefix) const;
    void ShowToolTip(sArchiveTreeItem* item);

    std::unique_ptr<sArchiveTreeItem> m_root;
    sArchiveTreeItem* m_current = nullptr;
    sArchiveTreeItem* m_anchor = nullptr;
    sArchiveTreeItem* m_tipItem = nullptr;
    sArchiveTreeItem* m_dragItem = nullptr;
    // A click on a selected item of a multiple selection selects it alone when the button goes up without a
    // drag, so the selection can be dragged.
    sArchiveTreeItem* m_pendingSelect = nullptr;
    wxPoint m_dragStart;
    bool m_dragging = false;
    mutable std::vector<sArchiveTreeItem*> m_rows;
    mutable bool m_rowsDirty = true;
    bool m_scrollbarsDirty = true;
    mutable int m_widest = 0;
    int m_shownWidest = -1;
    int m_rowHeight = 20;
    unsigned int m_indent = 18;
    wxString m_findPrefix;
    wxLongLong m_lastFindKey = 0;

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(wxArchiveTree);
};
