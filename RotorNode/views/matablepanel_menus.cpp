// MaTablePanel: the menus of its buttons (the machine's reports, the vectors of a point by kind, the
// trends) and the vectors of a point at the selected measurements.
#include "RotorNode/views/matablepanel.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/vectors/multivectpanel.h"
#include "RotorNode/vectors/trendchartframe.h"
#include "RotorNode/vectors/vectframes.h"
#include "RotorNode/views/pointvectors.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxDbVibro/ui/db_scalarstates.h"
#include "wxDbVibro/ui/wxdbvector.h"

#include <wx/grid.h>
#include <wx/menu.h>

#include <vector>

namespace
{
// The vector kinds of the chart menu in the order of its submenus.
struct sVectorKind
{
    // Kept untranslated, since this table exists before a language is set; BuildChartMenu
    // translates it each time it builds the menu.
    const char* title;
    // A pointer to member: point.*kind.tag reads this kind's tag from a given point, and 0 there
    // means the point has none.
    SQLUINTEGER sMechPoint::*tag;
    // A menu item's id is this plus the point index.
    int firstId;
};
// The order is that of the submenus, not of the ids. A further kind needs its own block of
// kRoutesMenuPoints ids, and an event table range that covers it.
const sVectorKind kVectorKinds[] = {
    {"Spectrum", &sMechPoint::spTagId, ID_ROUTES_SPECTRUM},
    {"Envelope spectrum", &sMechPoint::espTagId, ID_ROUTES_ENVELOPE_SPECTRUM},
    {"Waveform", &sMechPoint::trTagId, ID_ROUTES_WAVEFORM},
    {"Envelope waveform", &sMechPoint::etrTagId, ID_ROUTES_ENVELOPE_WAVEFORM},
};

// The point's tag of the kind whose items start at firstId, for the item id; 0 beyond the points.
int TagOfItem(const wxDbMechanism& machine, int id, int& point)
{
    for (const sVectorKind& kind : kVectorKinds)
    {
        // For id 6305 the spectrum entry gives 105, which is out of range, and the envelope
        // spectrum entry gives 5, so point 5 is taken. For 6005 both spectrum entries go negative
        // and the waveform entry gives 5.
        point = id - kind.firstId;
        // The limit of 100 keeps an id of the next block from matching this kind on a machine with
        // more points than that.
        if (point >= 0 && point < kRoutesMenuPoints && static_cast<size_t>(point) < machine.GetPointCount())
            return static_cast<int>(machine.GetPoint(static_cast<size_t>(point)).*kind.tag);
    }
    // point now holds just the last difference tried, so a caller may use it only when the
    // returned tag is not 0.
    return 0;
}
} // namespace

void MaTablePanel::OnReport(wxCommandEvent& event)
{
    wxMenu menu;
    m_node->BuildContextMenu(&menu);
    // PopupMenu returns once the menu is closed, so a menu on the stack lives long enough.
    PopupAtButton(menu, event);
}

// Makes one submenu per vector kind, listing the points that have a tag of that kind. Kinds
// without such points are left out, and if none remains the result is null and OnChart opens
// nothing.
std::unique_ptr<wxMenu> MaTablePanel::BuildChartMenu() const
{
    const wxDbMechanism& machine = *m_node->GetMachine();
    auto menu = std::make_unique<wxMenu>();
    for (const sVectorKind& kind : kVectorKinds)
    {
        auto submenu = std::make_unique<wxMenu>();
        for (size_t i = 0; i < machine.GetPointCount() && i < static_cast<size_t>(kRoutesMenuPoints); ++i)
        {
            const sMechPoint& point = machine.GetPoint(i);
            // The id uses the point's index, not its place in the submenu. If point 0 has no
            // spectrum, point 1 comes first in the list but still gets 6201, which TagOfItem turns
            // back into 1.
            if (point.*kind.tag != 0)
                submenu->Append(kind.firstId + static_cast<int>(i), point.name);
        }
        // The parent menu takes ownership of the released submenu; an empty one is deleted by its
        // unique_ptr.
        if (submenu->GetMenuItemCount() > 0)
            menu->AppendSubMenu(submenu.release(), wxGetTranslation(kind.title));
    }
    if (menu->GetMenuItemCount() == 0)
        return nullptr;
    return menu;
}

std::unique_ptr<wxMenu> MaTablePanel::BuildTrendMenu() const
{
    const wxDbMechanism& machine = *m_node->GetMachine();
    const size_t count = std::min(machine.GetPointCount(), static_cast<size_t>(kRoutesMenuPoints));
    auto menu = std::make_unique<wxMenu>();
    for (size_t i = 0; i < count; ++i)
        menu->Append(ID_ROUTES_TREND + static_cast<int>(i), machine.GetPoint(i).name);
    // The item takes the id after the last point: with 3 points, 8000 to 8002 are the points and
    // 8003 is the max. With 100 points it is 8100, which is why the event range for trends is one
    // id longer than the number of points. A single point or a machine without measurements does
    // not get it.
    if (count > 1 && machine.GetLastMeasureId() != 0)
        menu->Append(ID_ROUTES_TREND + static_cast<int>(count), _("Trend of the max"));
    if (menu->GetMenuItemCount() == 0)
        return nullptr;
    return menu;
}

void MaTablePanel::OnChart(wxCommandEvent& event)
{
    if (const std::unique_ptr<wxMenu> menu = BuildChartMenu())
        PopupAtButton(*menu, event);
}

void MaTablePanel::OnTrend(wxCommandEvent& event)
{
    if (const std::unique_ptr<wxMenu> menu = BuildTrendMenu())
        PopupAtButton(*menu, event);
}

void MaTablePanel::OnWaveformMenu(wxCommandEvent& event)
{
    int point = 0;
    // A tag of 0 means that no point matched or that the point lacks this kind; nothing opens
    // then.
    if (const int tag = TagOfItem(*m_node->GetMachine(), event.GetId(), point))
        ShowSelectedVectors(tag, point);
}

void MaTablePanel::OnSpectrumMenu(wxCommandEvent& event)
{
    // TagOfItem works out the kind from the id alone, so one handler serves all four.
    OnWaveformMenu(event);
}

void MaTablePanel::OnTrendMenu(wxCommandEvent& event)
{
    const wxDbMechanism& machine = *m_node->GetMachine();
    const int k = event.GetId() - ID_ROUTES_TREND;
    wxWindow* top = wxGetTopLevelParent(this);
    // With 3 points, 8001 gives k = 1 and that point's trend, while 8003 gives k = 3, which is
    // past the points and goes on to the trend of the max.
    if (k >= 0 && static_cast<size_t>(k) < machine.GetPointCount())
    {
        wxDbVibroTg tags(machine.GetDb(), false);
        ShowPointTrendAt(top, m_node, tags, static_cast<int>(machine.GetPoint(static_cast<size_t>(k)).tagId),
                         wxDefaultPosition);
        return;
    }
    // The frame may be null, in which case nothing is shown.
    if (wxTrendChartFrame* frame = ShowMaxTrend(top, m_node))
        frame->Show();
}

void MaTablePanel::ShowSelectedVectors(int tag, int pointIndex)
{
    const wxDbMechanism& machine = *m_node->GetMachine();
    if (pointIndex < 0 || static_cast<size_t>(pointIndex) >= machine.GetPointCount())
        return;
    const sMechPoint& point = machine.GetPoint(static_cast<size_t>(pointIndex));
    wxDb* db = machine.GetDb();
    wxDbVibroAv archive(db, false);
    wxWindow* top = wxGetTopLevelParent(this);
    const wxArrayInt selected = m_grid->GetSelectedRows();
    if (selected.size() <= 1)
    {
        // An empty grid has no measurement to position on.
        if (m_grid->GetNumberRows() == 0)
            return;
        if (PositionOnRow(m_grid->GetGridCursorRow()))
            ShowPointVectorsAt(top, m_node, &archive, tag, wxDefaultPosition, m_table->GetTime());
        return;
    }

    wxDbVibroSt states(db, false);
    wxDbVibroTg tags(db, false);
    wxDbVibroGrEx groups(db, false, TAG_GROUP_VECTOR, 0);
    // One loader is reused for all rows. It is given pointers to the three tables above, which
    // therefore have to outlive it.
    wxDbVectorData vector(&tags, &groups, &states);
    std::vector<wxVectorData> vectors;
    for (const int row : selected)
    {
        // A row whose measurement, archive record or vector can't be read is skipped, and the
        // others are still shown.
        if (!PositionOnRow(row))
            continue;
        // Archive vectors are found by tag and time, not by measurement ID; the time is passed as
        // text to the whole second.
        archive.SetWhereClause("TAGID = ? AND Time = ?", wxDbParams().AddLong(tag).AddText(
                                                             m_table->GetTime().Format("%Y-%m-%d %H:%M:%S")));
        if (!archive.Query() || !archive.GetNext() || !vector.Load(&archive))
            continue;
        vector.m_description = point.textId;
        // Stores a copy, so the next Load into the same object doesn't change the vectors already
        // collected.
        vectors.push_back(vector);
    }
    // Tested before the frame is made, so no empty window opens when nothing could be loaded.
    if (vectors.empty())
        return;
    const wxString title = wxString::Format("%s (%s) / %s (%s)", m_node->GetShortName(), machine.GetTextID(),
                                            point.name, point.textId);
    // Created with new and not deleted here: wxWidgets destroys a frame when it is closed or its
    // parent goes.
    auto* frame = new wxMultiVectFrame(top, title, db);
    wxMultiVectPanel* panel = frame->GetPanel();
    for (const wxVectorData& v : vectors)
        panel->AddVector(v);
    AddPointMarks(*panel, point);
    frame->Show();
}
