// MaPictWindow's model: the labels of the points and parameters with their stored places and looks, their
// values and states, and the layout written back to table mnemo.
#include "RotorNode/views/mapictwindow.h"

#include "RotorNode/machine/machine_report.h"
#include "RotorNode/machine/rotornode.h"
#include "platform/odbc/connection.h"
#include "wxCurva/objects/curvatextforms.h"
#include "wxDbVibro/archive/db_archivescalar.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_mnemo.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxDbVibro/ui/indicator_text.h"
#include "wxDbVibro/ui/scalar_states_map.h"
#include "wxUtils/settingsui.h"

#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <unordered_map>

namespace
{
constexpr int kStateIconSize = 16;
constexpr int kLabelStep = 20;
// Used when a parameter has no archived row or when the machine's list of last states is too
// short. RefreshIndicator looks it up in the state map like any other state.
constexpr SQLUINTEGER kNoData = 142;
const wxColour kUnknownStateColour(128, 128, 128);

// The labels' background alpha from the "Indicator opaque" percentage (100 when unset), clamped to 0-100
// so that an out-of-range setting cannot wrap the alpha.
unsigned char OpacityAlpha()
{
    const long percent = std::clamp(wxSettingsUI::GetLong("Indicator opaque", 100), 0L, 100L);
    // The product comes before the division, since 50 / 100 in whole numbers would be 0: 50
    // percent gives 12750 / 100 = 127, and 100 percent gives 255.
    return static_cast<unsigned char>(percent * 255 / 100);
}

// A stored place as the page takes it: sums of places and sizes stay far from overflowing whatever
// another client stored.
int StoredPosition(SQLINTEGER stored)
{
    // The bound works both ways: 40000 becomes 32767 and -100000 becomes -32767.
    constexpr SQLINTEGER bound = 32767;
    return static_cast<int>(std::clamp(stored, -bound, bound));
}

SQLUINTEGER PackedColour(const wxColour& colour)
{
    // Red takes the lowest byte, so yellow (255, 255, 0) becomes 0x00FFFF, or 65535. The alpha is
    // not stored; loading takes it from the setting again.
    return static_cast<SQLUINTEGER>(colour.Red()) | static_cast<SQLUINTEGER>(colour.Green()) << 8 |
           static_cast<SQLUINTEGER>(colour.Blue()) << 16;
}

// The font's description without the underline that marks the selected label.
wxString StoredFont(const wxFont& font)
{
    if (!font.IsOk())
        return wxString();
    // wxFont shares its data until one copy is changed, so clearing the underline here leaves the
    // label's own font as it was.
    wxFont plain = font;
    plain.SetUnderlined(false);
    return FontToString(plain);
}

// The latest archived value and state of tag; NaN and no data when it has none.
void LatestValue(wxDbVibroAs& scalars, SQLUINTEGER tag, double& value, SQLUINTEGER& state)
{
    // Both results are set before the query, so a failed or empty query leaves the defaults.
    value = std::numeric_limits<double>::quiet_NaN();
    state = kNoData;
    scalars.SetWhereClause("TagID=?", wxDbParams().AddULong(tag));
    // With the newest row first, a single GetNext is enough.
    scalars.SetOrderByClause("Time DESC");
    if (scalars.Query() && scalars.GetNext())
    {
        value = scalars.Value;
        state = scalars.StateID;
    }
}
} // namespace

int MaPictWindow::s_dragged = -1;
wxPoint MaPictWindow::s_dragOffset;

MaPictWindow::MaPictWindow(wxWindow* parent, wxRotorNode* node, const wxBitmap& picture)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL),
      m_node(node), m_picture(picture), m_measure(std::make_unique<wxMemoryDC>())
{
    SetScrollbars(5, 5, 100, 100);
    // wxAutoBufferedPaintDC in OnPaint needs this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A memory context can measure text only with a bitmap selected; one pixel will do, as nothing
    // is drawn on it.
    m_measure->SelectObjectAsSource(wxBitmap(1, 1));
    m_alpha = OpacityAlpha();
    // The states and the scalar record must exist before LoadIndicators, because each label is
    // filled with its value as soon as it is added.
    m_states = std::make_unique<wxScalarStatesMap>(node->m_db, kStateIconSize);
    m_scalars = std::make_unique<wxDbVibroAs>(node->m_db, false);
    m_showMenu = [](wxWindow* window, wxMenu& menu) { window->PopupMenu(&menu); };
    LoadIndicators();
    FitVirtualSize();
}

// Saving goes through m_node and its database, so both must outlive the page.
MaPictWindow::~MaPictWindow()
{
    if (m_modified)
        SavePositions();
}

// Appends to m_infos and m_indicators without clearing them, so it runs once, from the
// constructor.
void MaPictWindow::LoadIndicators()
{
    m_modified = false;
    wxDb* db = m_node->m_db;
    const wxDbMechanism& machine = *m_node->GetMachine();
    const SQLUINTEGER nodeId = m_node->m_treeRow->ID;

    // Labels in point order, then the parameters whose group exists, each at its default place.
    m_points = machine.GetPointCount();
    for (size_t i = 0; i < machine.GetPointCount(); ++i)
    {
        const sMechPoint& point = machine.GetPoint(i);
        // Default places run down a diagonal: point 0 at (0, 0), point 3 at (60, 60). The pointer
        // end starts at (0, 0), the same value OnMouse sets for one that points nowhere.
        const int c = kLabelStep * static_cast<int>(i);
        AddIndicator({point.tagId, point.name, machine.GetUnit()}, point.textId, wxPoint(c, c), wxPoint(),
                     "%.1lf");
    }
    {
        wxDbVibroTg tags(db, false);
        wxDbVibroGrEx group(db, false, 0, 0);
        wxDbParams params;
        AddOwnTagsParams(params, machine.ID);
        tags.SetWhereClause(OwnTagsWhere(), params);
        // The tag rows are copied out first, so that no group query runs while the tags are still
        // being read.
        std::vector<std::tuple<SQLUINTEGER, SQLUINTEGER, wxString, wxString>> own;
        if (tags.Query())
        {
            while (tags.GetNext())
                own.emplace_back(tags.ID, tags.GroupID, tags.GetShortName(), tags.GetLongName());
        }
        for (size_t k = 0; k < own.size(); ++k)
        {
            const auto& [tagId, groupId, shortName, longName] = own[k];
            // A parameter without its group gets no label but still uses up its k, which leaves a
            // gap in the diagonal: if own[1] is skipped, own[2] still goes to (40, 40).
            group.SetWhereClause("ID=?", wxDbParams().AddULong(groupId));
            if (!group.Query() || !group.GetNext())
                continue;
            const int c = kLabelStep * static_cast<int>(k);
            AddIndicator({tagId, longName, group.GetUnitName()}, shortName, wxPoint(c, c), wxPoint(c, c),
                         group.GetFormat());
        }
    }

    // Stored rows go to the labels of their own tags, so a missing row moves no other label.
    std::unordered_map<SQLUINTEGER, size_t> byTag;
    // emplace keeps the first entry, so of two labels with the same tag the earlier one receives
    // the stored row.
    for (size_t i = 0; i < m_infos.size(); ++i)
        byTag.emplace(m_infos[i].tagId, i);
    std::vector<bool> stored(m_indicators.size(), false);
    wxDbVibroMnemo labels(db, "mnemo", false);
    labels.SetWhereClause("ID=?", wxDbParams().AddULong(nodeId));
    labels.SetOrderByClause("TagID");
    if (labels.Query())
    {
        while (labels.GetNext())
        {
            const auto found = byTag.find(labels.TagID);
            // Rows of tags that have no label now, and second rows for one tag, are passed over.
            // The next save removes them, as it deletes all rows of the node.
            if (found == byTag.end() || stored[found->second])
                continue;
            stored[found->second] = true;
            wxIndicatorText& label = *m_indicators[found->second];
            label.SetName(labels.GetShortName());
            label.x = StoredPosition(labels.PosX);
            label.y = StoredPosition(labels.PosY);
            label.ptrX = StoredPosition(labels.PtrX);
            label.ptrY = StoredPosition(labels.PtrY);
            label.ApplyStoredLook(labels, m_alpha);
        }
    }
    // One label without a stored row is enough to mark the layout as changed, so closing the page
    // writes the full set even if nothing was dragged.
    m_modified = std::find(stored.begin(), stored.end(), false) != stored.end();
}

size_t MaPictWindow::AddIndicator(const IndicatorInfo& info, const wxString& name, const wxPoint& position,
                                  const wxPoint& pointer, const wxString& format)
{
    auto label =
        std::make_unique<wxIndicatorText>(name, wxString(), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT),
                                          *wxYELLOW, *wxBLACK, *wxGREEN, nullptr);
    label->x = position.x;
    label->y = position.y;
    label->ptrX = pointer.x;
    label->ptrY = pointer.y;
    label->style &= ~wxIndicatorText::kSquareCorners;
    label->SetFormat(format);
    // m_infos and m_indicators run in parallel and must grow together before RefreshIndicator,
    // which reads both by the same index. It also compares that index with m_points, which must be
    // set by then.
    m_infos.push_back(info);
    m_indicators.push_back(std::move(label));
    RefreshIndicator(m_indicators.size() - 1);
    return m_indicators.size() - 1;
}

bool MaPictWindow::RefreshIndicator(size_t index)
{
    double value = std::numeric_limits<double>::quiet_NaN();
    SQLUINTEGER state = kNoData;
    if (index < m_points)
    {
        const wxDbMechanism& machine = *m_node->GetMachine();
        // The lists of last values and states may be shorter than the list of points; such a point
        // keeps NaN and kNoData.
        if (index < machine.GetLastValues().size())
            value = machine.GetLastValues()[index];
        if (index < machine.GetLastStates().size())
            state = static_cast<SQLUINTEGER>(machine.GetLastStates()[index]);
    }
    else
    {
        LatestValue(*m_scalars, m_infos[index].tagId, value, state);
    }
    wxColour colour = kUnknownStateColour;
    wxString stateText;
    const wxBitmap* icon = nullptr;
    // Find also makes the state current, and the getters below read that current entry. A state it
    // does not find shows grey, without text or icon.
    if (m_states->Find(static_cast<int>(state)))
    {
        colour = m_states->GetColour();
        stateText = m_states->GetName();
        // The map keeps ownership of the icon. m_states is declared before m_indicators, so it is
        // destroyed after the labels that were given the pointer.
        icon = m_states->Current()->icon.get();
    }
    return m_indicators[index]->FormatValue(value, colour, stateText, icon);
}

void MaPictWindow::Update()
{
    bool changed = false;
    for (size_t i = 0; i < m_indicators.size(); ++i)
        changed = RefreshIndicator(i) || changed;
    if (changed)
        Refresh();
}

bool MaPictWindow::SavePositions()
{
    wxDb* db = m_node->m_db;
    const SQLUINTEGER nodeId = m_node->m_treeRow->ID;
    wxDbVibroMnemo labels(db, "mnemo", true);
    // The delete and the inserts form one transaction, and the loop stops at the first row that
    // fails.
    bool written = labels.DeleteWhere("ID=?", wxDbParams().AddULong(nodeId));
    for (size_t i = 0; written && i < m_indicators.size(); ++i)
    {
        const wxIndicatorText& label = *m_indicators[i];
        // One record serves all rows, so the previous label's fields are cleared first.
        labels.ClearMemberVars();
        labels.ID = nodeId;
        labels.TagID = m_infos[i].tagId;
        labels.SetShortName(label.GetName());
        labels.PosX = label.x;
        labels.PosY = label.y;
        labels.PtrX = label.ptrX;
        labels.PtrY = label.ptrY;
        labels.SetFormat(label.GetFormat());
        labels.SetFont(StoredFont(label.GetFont()));
        labels.BgColor = PackedColour(label.GetBgColour());
        labels.FgColor = PackedColour(label.GetTextColour());
        written = labels.Insert() == wxDB_SUCCESS;
    }
    // A part of the layout stored would move labels the next time: all of it, or the layout as it was.
    if (!written)
    {
        // The rollback brings the deleted rows back. m_modified is left alone, so a pending layout
        // stays pending.
        db->RollbackTrans();
        wxLogError(_("Cannot store the labels of the scheme."));
        return false;
    }
    written = db->CommitTrans();
    m_modified = !written;
    return written;
}

void MaPictWindow::FitVirtualSize()
{
    const wxRect content = GetContentRect();
    // The scroll area starts at (0, 0), so its size comes from the right and bottom edges, not
    // from the width: a lone label 50 wide at x = 300 needs 349, not 50. Without labels and
    // picture the client size leaves nothing to scroll.
    if (content.width <= 0 || content.height <= 0)
        SetVirtualSize(GetClientSize());
    else
        SetVirtualSize(content.GetRight(), content.GetBottom());
}

wxRect MaPictWindow::GetContentRect() const
{
    // wxRect::Union ignores an empty rectangle, so this start value does not pull the result
    // towards (0, 0).
    wxRect all;
    for (const auto& label : m_indicators)
        all.Union(label->GetBoundingRect(*m_measure));
    if (m_picture.IsOk())
        all.Union(wxRect(0, 0, m_picture.GetWidth(), m_picture.GetHeight()));
    return all;
}
