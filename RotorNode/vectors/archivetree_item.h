// One item of the archive tree: what it shows, what it carries and where it stands among its siblings.
// Kept small: a tag of many thousand vectors has as many of these.
#pragma once

#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/font.h>
#include <wx/treebase.h>

#include <cstdint>
#include <memory>
#include <vector>

// What few items have: their own text colour and font.
struct sArchiveTreeLook
{
    wxColour text;
    wxFont font;
};

struct sArchiveTreeItem
{
    sArchiveTreeItem() = default;
    // The children go first: their data may refer to this item's (a vector's to its tag's).
    ~sArchiveTreeItem() { children.clear(); }
    sArchiveTreeItem(const sArchiveTreeItem&) = delete;
    sArchiveTreeItem& operator=(const sArchiveTreeItem&) = delete;

    sArchiveTreeItem* parent = nullptr;
    std::vector<std::unique_ptr<sArchiveTreeItem>> children;
    // Its place among the parent's children.
    size_t index = 0;
    wxString text;
    // Valid while the text waits to be this time in the locale's form.
    wxDateTime time;
    std::unique_ptr<wxTreeItemData> data;
    std::unique_ptr<sArchiveTreeLook> look;
    // By wxTreeItemIcon.
    int images[wxTreeItemIcon_Max] = {-1, -1, -1, -1};
    int state = wxTREE_ITEMSTATE_NONE;
    // 0xRRGGBB of the label's background, when hasBackground.
    std::uint32_t background = 0;
    // The text's width in pixels, -1 until measured.
    int width = -1;
    // Its row while laid out and its parents expanded.
    int row = -1;
    bool hasBackground = false;
    bool expanded = false;
    // Shows a button even without children.
    bool button = false;
    bool selected = false;
    bool bold = false;
    bool dropHighlight = false;
};
