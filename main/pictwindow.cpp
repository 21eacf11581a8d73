// The scheme view's model: its tables, the node shown with its children's labels read from the tree
// table, their values and states, and the layout written back.
#include "main/pictwindow.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "main/scheme_layout.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxDbVibro/ui/indicator_text.h"
#include "wxDbVibro/ui/scalar_states_map.h"
#include "wxMsrConfig/dbtree.h"
#include "wxMsrConfig/tree_lookup.h"
#include "wxUtils/settingsui.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>

namespace
{
// The tree table of every scheme, whichever tree shows the node.
const char* const schemeTreeTable = "treetable";
constexpr int stateIconSize = 16;
const wxColour unknownStateColour(128, 128, 128);

// The label background's alpha from the "Indicator opaque" percentage; 100 when unset.
unsigned char OpacityAlpha()
{
    long percent = 100;
    const wxVariant stored = wxSettingsUI::GetValue("Indicator opaque");
    // A setting that is missing or does not read as a number counts as fully opaque.
    if (stored.IsNull() || !stored.Convert(&percent))
        percent = 100;
    // The clamp keeps the result within a byte: 50 gives 50 * 255 / 100 = 127, and 250 counts as
    // 100 and gives 255.
    percent = std::clamp(percent, 0L, 100L);
    return static_cast<unsigned char>(percent * 255 / 100);
}

// A stored place of a label or its pointer as the scheme takes it: any picture fits within the bound, and
// sums of places and sizes stay far from overflowing whatever another client stored.
int SchemePosition(SQLINTEGER stored)
{
    constexpr SQLINTEGER bound = 32767;
    return static_cast<int>(std::clamp(stored, -bound, bound));
}
} // namespace

int wxPictWindow::s_dragged = -1;
wxPoint wxPictWindow::s_dragOffset;

wxPictWindow::wxPictWindow(wxWindow* parent, wxWindowID id, wxDbVibro* connection)
    : wxScrolledWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_STATIC | wxHSCROLL | wxVSCROLL),
      m_connection(connection), m_measure(std::make_unique<wxMemoryDC>())
{
    // The background is not erased before painting, which avoids flicker but leaves the paint
    // handler to cover the whole area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetScrollRate(5, 5);
    SetVirtualSize(500, 500);
    // A memory DC needs a bitmap selected before it can measure text; one pixel is enough, as this
    // one serves for measuring.
    m_measure->SelectObjectAsSource(wxBitmap(1, 1));

    m_accessLevel = connection->GetAccessLevel();
    wxDb* db = connection->GetDb();
    m_treeTable = std::make_unique<wxDbVibroTr>(db, schemeTreeTable, true);
    m_images = std::make_unique<wxDbVibroImg>(db, false);
    m_tags = std::make_unique<wxDbVibroTg>(db, false);
    m_tagGroups = std::make_unique<wxDbVibroGr>(db, false);
    m_states = std::make_unique<wxScalarStatesMap>(db, stateIconSize);
    m_showMenu = [](wxWindow* window, wxMenu& menu) { window->PopupMenu(&menu); };
}

wxPictWindow::~wxPictWindow()
{
    // Changes still pending are written through the tree table and the connection, so the
    // connection has to outlive the view.
    SaveLabels();
}

// Replaces the scheme by that of item. The old labels are saved before they are cleared, as
// SaveLabels reads them from memory. False when the item has no node or the node has no row in the
// table; the scheme is then empty.
bool wxPictWindow::ShowNode(wxDbTree* tree, const wxTreeItemId& item)
{
    SaveLabels();
    ClearScheme();
    m_tree = tree;
    m_item = wxTreeItemId();
    wxTreeNodeBase* node = tree && item.IsOk() ? GetItemNode(*tree, item) : nullptr;
    if (!node)
    {
        Refresh();
        return false;
    }
    m_item = item;
    m_treeTable->SetWhereClause(wxString::Format("ID=%u", node->m_treeRow->ID));
    if (!m_treeTable->Query() || !m_treeTable->GetNext())
        return false;
    // The picture's ID is taken now, because LoadLabels queries through the same table object and
    // overwrites its row. The picture also has to be there first: its height limits the columns of
    // unplaced labels.
    const long imageId = static_cast<long>(m_treeTable->ImageID);
    if (const std::unique_ptr<wxBitmap> picture = m_images->LoadBitmap(imageId, 0, 0))
        m_picture = *picture;
    LoadLabels();
    FitVirtualSize();
    Refresh();
    return true;
}

// Makes a label for each child that has both a node and a table row. Others are skipped, so a
// label's index need not be the child's position in the tree.
void wxPictWindow::LoadLabels()
{
    m_opacity = OpacityAlpha();
    m_nodeLabels = 0;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(m_item, cookie); child.IsOk();
         child = m_tree->GetNextChild(m_item, cookie))
    {
        wxTreeNodeBase* node = GetItemNode(*m_tree, child);
        if (!node)
            continue;
        m_treeTable->SetWhereClause(wxString::Format("ID=%u", node->m_treeRow->ID));
        if (!m_treeTable->Query() || !m_treeTable->GetNext())
            continue;
        // AddIndicator takes the name, place and text from the table's current row, so it has to
        // follow the query for this child. The label it adds is the last of the node labels.
        AddIndicator(node);
        wxIndicatorText& label = *m_labels[static_cast<size_t>(m_nodeLabels - 1)];
        label.SetFont(m_treeTable->GetFont());
        label.SetBgColour(StoredColour(m_treeTable->BgColor, m_opacity));
        label.SetTextColour(StoredColour(m_treeTable->FgColor, wxALPHA_OPAQUE));
    }
    LayOutUnplacedLabels();
    // Places given by the automatic layout are no change by the user and are not written by
    // themselves. Once something else marks the scheme as modified, SaveLabels writes them along
    // with the rest.
    m_modified = false;
}

void wxPictWindow::LayOutUnplacedLabels()
{
    // A label never placed (at the corner, without a pointer) would cover the others there: such labels
    // stand in columns from the top left, as they do on a new scheme, until the user places them.
    constexpr int margin = 10;
    constexpr int gap = 6;
    wxClientDC dc(this);
    // The columns may run down to the lower edge of the window or of the picture, whichever is
    // further.
    const int bottom = std::max(GetClientSize().y, m_picture.IsOk() ? m_picture.GetHeight() : 0);
    int x = margin;
    int y = margin;
    int columnWidth = 0;
    for (int i = 0; i < m_nodeLabels; ++i)
    {
        wxIndicatorText& label = *m_labels[static_cast<size_t>(i)];
        if (label.x != 0 || label.y != 0 || label.ptrX != 0 || label.ptrY != 0)
            continue;
        int width = 0;
        int height = 0;
        label.Measure(dc, &width, &height);
        // With bottom at 100 and labels 20 high, y takes 10, 36 and 62; at 88 the label would end
        // at 108, past 90, so it starts a new column. The test for y > margin keeps a label taller
        // than the area at the top of its column instead of leaving an empty column before it.
        if (y > margin && y + height > bottom - margin)
        {
            x += columnWidth + gap;
            y = margin;
            columnWidth = 0;
        }
        label.x = x;
        label.y = y;
        y += height + gap;
        columnWidth = std::max(columnWidth, width);
    }
}

// Adds a label for node from the table's current row and returns the new count of all labels.
int wxPictWindow::AddIndicator(wxTreeNodeBase* node)
{
    auto label = std::make_unique<wxIndicatorText>(m_treeTable->GetShortName(), wxString(),
                                                   wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT),
                                                   *wxYELLOW, *wxBLACK, *wxGREEN, nullptr);
    label->x = SchemePosition(m_treeTable->PosX);
    label->y = SchemePosition(m_treeTable->PosY);
    label->ptrX = SchemePosition(m_treeTable->PtrX);
    label->ptrY = SchemePosition(m_treeTable->PtrY);

    wxPictMarker marker;
    marker.node = node;
    marker.nodeId = node->m_treeRow->ID;
    marker.text = DbCharToString(*m_treeTable, m_treeTable->LongName);
    if (node->IsMachinery())
        marker.unit = node->GetUnitText();
    // Node labels come before the tag labels, which the labels past the node-label count stand for.
    m_markers.insert(m_markers.begin() + m_nodeLabels, marker);
    // Markers and labels run in parallel: the same index means the same label, so both get their
    // entry at the same position.
    m_labels.insert(m_labels.begin() + m_nodeLabels, std::move(label));
    ++m_nodeLabels;
    // Comes after the count is raised, since RefreshLabel would otherwise not take the new index
    // for a node label.
    RefreshLabel(static_cast<size_t>(m_nodeLabels - 1));
    FitVirtualSize();
    Refresh();
    return GetLabelCount();
}

// Reads the node's state and value again and puts them on the label. The result tells Update
// whether the view needs painting.
bool wxPictWindow::RefreshLabel(size_t index)
{
    wxTreeNodeBase* node = static_cast<int>(index) < m_nodeLabels ? m_markers[index].node : nullptr;
    int state = TREE_STATE_NONE;
    wxString valueText;
    if (node)
    {
        node->RefreshState();
        state = node->GetState();
        if (node->IsMachinery())
            valueText = node->GetValueText();
    }
    wxColour colour = unknownStateColour;
    wxString stateText;
    const wxBitmap* icon = nullptr;
    // Find also moves the map to the state, and the three reads below depend on that. A state it
    // does not know keeps the grey colour, with no text or icon.
    if (m_states->Find(state))
    {
        colour = m_states->GetColour();
        stateText = m_states->GetName();
        icon = m_states->Current()->icon.get();
    }
    wxIndicatorText& label = *m_labels[index];
    return node ? label.SetValue(valueText, colour, stateText, icon)
                : label.FormatValue(0.0, colour, stateText, icon);
}

// Takes the place of wxWindow's Update: it reads all labels again and asks for one repaint if
// something changed, rather than painting at once.
void wxPictWindow::Update()
{
    int changed = 0;
    for (size_t i = 0; i < m_labels.size(); ++i)
        if (RefreshLabel(i))
            ++changed;
    if (changed > 0)
        Refresh();
}

// Writes place, colours and font of the node labels if the scheme was modified. One row object
// serves for all of them, so each pass sets the ID and the layout fields anew.
void wxPictWindow::SaveLabels()
{
    if (!m_modified)
        return;
    // Menus and keys reach the labels past the view's own checks: an account without delete rights
    // changes no stored layout.
    if (CanEdit())
    {
        for (int i = 0; i < m_nodeLabels; ++i)
        {
            const wxIndicatorText& label = *m_labels[static_cast<size_t>(i)];
            m_treeTable->ID = m_markers[static_cast<size_t>(i)].nodeId;
            m_treeTable->PosX = label.x;
            m_treeTable->PosY = label.y;
            m_treeTable->PtrX = label.ptrX;
            m_treeTable->PtrY = label.ptrY;
            m_treeTable->BgColor = StoredColourValue(label.GetBgColour());
            m_treeTable->FgColor = StoredColourValue(label.GetTextColour());
            // A failure shows in the main window's status line; the other labels are still written.
            SavePosition(*m_treeTable, StoredFontText(label.GetFont()));
        }
    }
    m_connection->GetDb()->CommitTrans();
    // Cleared without edit rights too, so a change that may not be stored is dropped and not tried
    // again.
    m_modified = false;
}

// Drops the picture and labels without saving; callers that want to keep changes call SaveLabels
// first. The markers hold plain node pointers, which go with them.
void wxPictWindow::ClearScheme()
{
    m_picture = wxBitmap();
    m_paintedPicture = wxGraphicsBitmap();
    m_labels.clear();
    m_markers.clear();
    m_nodeLabels = 0;
    m_toolTip.clear();
    UnsetToolTip();
}

void wxPictWindow::DeleteIndicator(int index)
{
    if (index < 0 || index >= GetLabelCount())
        return;
    m_labels.erase(m_labels.begin() + index);
    m_markers.erase(m_markers.begin() + index);
    // The count follows just for node labels: with 3 of them among 5 labels, deleting index 1
    // leaves 2, deleting index 4 leaves 3.
    if (index < m_nodeLabels)
        --m_nodeLabels;
    FitVirtualSize();
    Refresh();
}

// Null for an index out of range and for a label past the node labels.
wxTreeNodeBase* wxPictWindow::GetLabelNode(int index) const
{
    return index >= 0 && index < m_nodeLabels ? m_markers[static_cast<size_t>(index)].node : nullptr;
}

void wxPictWindow::SetEditMode(bool on)
{
    m_editMode = on;
    m_dragMode = on ? wxCURSOR_PENCIL : wxCURSOR_ARROW;
}

wxRect wxPictWindow::GetLabelRect(int index) const
{
    // An index out of range throws: a negative one becomes a huge unsigned number, which at()
    // rejects.
    return m_labels.at(static_cast<size_t>(index))->GetBoundingRect(*m_measure);
}

// Sets the scrollable area to enclose the labels and the picture, so it is called after either
// changes. With neither, the area is the visible one and there is nothing to scroll.
void wxPictWindow::FitVirtualSize()
{
    wxRect all;
    for (const auto& label : m_labels)
        all.Union(label->GetBoundingRect(*m_measure));
    if (m_picture.IsOk())
        all.Union(wxRect(0, 0, m_picture.GetWidth(), m_picture.GetHeight()));
    if (all.width <= 0 || all.height <= 0)
        SetVirtualSize(GetClientSize());
    else
        SetVirtualSize(all.GetRight(), all.GetBottom());
}
