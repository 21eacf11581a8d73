// The archive frame's tree: tags with their vectors under the filters, and the chosen vector's chart.

#include "RotorNode/vectors/archiveframe.h"
#include "RotorNode/vectors/archiveitemdata.h"
#include "RotorNode/vectors/archiverows.h"
#include "RotorNode/vectors/fault_sets.h"
#include "RotorNode/vectors/tagvectpanel.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/plant/db_equipments.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxUtils/datetimepicker.h"

#include <wx/busyinfo.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>
#include <wx/wupdlock.h>

#include <vector>

namespace
{
const char* const kSqlTime = "%Y-%m-%d %H:%M:%S";

// The point of the machine whose vector tag tag is: spectrum, envelope spectrum, waveform and envelope
// waveform tags in that order, the lowest index of each kind first; -1 when none.
int PointOfTag(const std::vector<sMechPoint>& points, SQLUINTEGER tag)
{
    // The kind is the outer loop, so it outranks the index: a tag that is the spTagId of point 3
    // and the trTagId of point 0 yields 3. Tag 0 matches nothing, even where a point's field is 0.
    for (SQLUINTEGER sMechPoint::*kind :
         {&sMechPoint::spTagId, &sMechPoint::espTagId, &sMechPoint::trTagId, &sMechPoint::etrTagId})
    {
        for (size_t i = 0; i < points.size(); ++i)
        {
            if (tag != 0 && points[i].*kind == tag)
                return static_cast<int>(i);
        }
    }
    return -1;
}
} // namespace

int wxMainFrame::ChoiceId(const wxChoice* choice)
{
    const int selection = choice->GetSelection();
    if (selection == wxNOT_FOUND)
        return -1;
    // A choice holding only "All" has no client data at all, and asking wxWidgets for it would
    // fail an assertion. The IDs are stored as the pointer values themselves, with no memory
    // behind them.
    if (!choice->HasClientUntypedData())
        return 0;
    return static_cast<int>(
        reinterpret_cast<uintptr_t>(choice->GetClientData(static_cast<unsigned>(selection))));
}

wxTAGItemData* wxMainFrame::ItemData(const wxTreeItemId& item) const
{
    // The cast is unchecked, so whatever is attached to an item of this tree must be a
    // wxTAGItemData. The root is added without data and yields null.
    return item.IsOk() ? static_cast<wxTAGItemData*>(m_tree->GetItemData(item)) : nullptr;
}

int wxMainFrame::FillTree()
{
    const wxBusyInfo busy(GetTitle() + _(": Please wait, filling data tree ..."), this);
    m_treeReady = false;
    // The tree lays itself out and draws once, when the fill is over.
    const wxWindowUpdateLocker frozen(m_tree);
    m_tree->DeleteAllItems();
    const wxTreeItemId top = m_tree->AddRoot(wxString());
    int count = 0;
    const int tag = ChoiceId(m_tagChoice);
    // Any value but 0 means one tag. A missing selection gives -1 and is looked up like an ID.
    if (tag != 0)
    {
        m_tags->SetWhereClause("ID = ?", wxDbParams().AddLong(tag));
        if (m_tags->Query() && m_tags->GetNext())
            count = AddTag(top);
    }
    else
    {
        wxString where = "GroupID in (select ID from taggroups where Type = 2)";
        wxDbParams params;
        const int equipment = ChoiceId(m_equipmentChoice);
        if (equipment != 0)
        {
            where += " AND EquipmentID = ?";
            params.AddLong(equipment);
        }
        m_tags->SetWhereClause(where, params);
        m_tags->SetOrderByClause(wxString());
        if (m_tags->Query())
        {
            // The loop's cursor is m_tags itself. AddTag may read the current row but must not
            // query or move this table; it uses the group, equipment and machine tables instead.
            while (m_tags->GetNext())
                count += AddTag(top);
        }
    }
    // AddTag leaves no tag without vectors behind, so a count above 0 means that the first tag
    // exists and has a last child to select.
    if (count > 0)
    {
        wxTreeItemIdValue cookie;
        const wxTreeItemId first = m_tree->GetFirstChild(top, cookie);
        m_tree->Expand(first);
        m_tree->SelectItem(m_tree->GetLastChild(first), true);
    }
    m_tree->Refresh();
    m_treeReady = true;
    return count;
}

int wxMainFrame::AddTag(const wxTreeItemId& top)
{
    const SQLUINTEGER tagId = m_tags->ID;
    m_groups->SetWhereClause("ID = ?", wxDbParams().AddULong(m_tags->GroupID));
    // A tag whose group row cannot be read gets no item and counts as having no vectors.
    if (!m_groups->Query() || !m_groups->GetNext())
        return 0;
    const int subType = static_cast<int>(m_groups->SubType);
    const bool hasLevels = !m_groups->GetLevels().warning.empty();

    wxString equipmentName;
    m_equipments->SetWhereClause("ID = ?", wxDbParams().AddULong(m_tags->EquipmentID));
    if (m_equipments->Query() && m_equipments->GetNext())
        equipmentName = m_equipments->GetLongName();
    wxString text = m_tags->GetLongName();
    if (text.empty())
        text = m_tags->GetFullName();

    auto* data =
        new wxTAGItemData(static_cast<int>(tagId), static_cast<int>(m_tags->GroupID), subType, equipmentName);
    // Machine and point are looked up once per tag and kept in the item's data, where ShowVector
    // finds them later. Without a machine table or a matching point the tag is still listed.
    if (m_machine)
    {
        m_machine->SetWhereClause("ID = ?", wxDbParams().AddULong(m_tags->EquipmentID));
        if (m_machine->Query() && m_machine->GetNext())
        {
            data->SetMachine(static_cast<int>(m_machine->ID), m_machine->GetTextID());
            const int point = PointOfTag(m_machine->GetPoints(), tagId);
            if (point >= 0)
                data->SetPoint(point, m_machine->GetPoints()[static_cast<size_t>(point)].textId);
        }
    }
    // The kind indexes an array of four, so a SubType outside 0 to 3 gets -1, no image.
    const int kindImage = subType >= 0 && subType < 4 ? m_kindImages[subType] : -1;
    // From here the tree owns data and frees it with the item. A return placed between its
    // creation and this line would leak it.
    const wxTreeItemId item = m_tree->AppendItem(top, text, kindImage, -1, data);

    // Conditions and parameters grow side by side and must keep the same order. State position 2
    // and type position 3 give "TAGID = ? and StateID > 3 and Type = ? and Time > ? and Time < ?"
    // with the tag, 2, the start and the end; the state limit is written into the text and binds
    // nothing.
    wxString where = "TAGID = ?";
    wxDbParams params;
    params.AddULong(tagId);
    const int state = m_stateChoice->GetSelection();
    if (state >= 1)
        where += state == 1 ? " and StateID > 0" : " and StateID > 3";
    const int type = m_typeChoice->GetSelection();
    if (type >= 1)
    {
        where += " and Type = ?";
        // Position 0 is no filter, so the types are shifted by one: position 1 asks for Type 0,
        // the rows that OnDeleteUnk removes.
        params.AddLong(type - 1);
    }
    where += " and Time > ? and Time < ?";
    params.AddText(m_start->GetValue().Format(kSqlTime)).AddText(m_end->GetValue().Format(kSqlTime));
    std::vector<sArchiveRow> kept;
    const sArchiveStateImages images{m_stateImages[0], m_stateImages[1], m_stateImages[2], m_stateImages[3]};
    // The item was added before its rows were known, so it is taken out again when reading fails
    // or finds nothing. Both cases return 0, and a failing tag does not stop the fill of the
    // others.
    if (!ReadArchiveRows(*m_archive->GetDb(), where, params, images, hasLevels, kept))
    {
        m_tree->Delete(item);
        return 0;
    }
    const int count = static_cast<int>(kept.size());
    if (count == 0)
        m_tree->Delete(item);
    else
        m_tree->AppendVectors(item, kept);
    return count;
}

void wxMainFrame::UpdateTree()
{
    if (FillTree() > 0)
    {
        ShowVector();
        return;
    }
    // A set m_chart means that the right pane is a chart of a vector no longer listed. If it is
    // null, the empty pane is already there and stays.
    if (m_chart)
    {
        m_placeholder = new wxPanel(m_splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL | wxBORDER_NONE);
        ReplacePane(m_placeholder);
        // ReplacePane has destroyed the panel, so the pointer must be cleared before anything else
        // uses it.
        m_chart = nullptr;
    }
}

void wxMainFrame::ReplacePane(wxWindow* window)
{
    wxWindow* old = m_splitter->GetWindow2();
    // The splitter only swaps the windows and does not delete the old one. It is destroyed after
    // the swap, when the splitter no longer manages it.
    m_splitter->ReplaceWindow(old, window);
    old->Destroy();
    window->Show();
}

void wxMainFrame::ShowVector()
{
    const wxTreeItemId item = m_tree->GetFocusedItem();
    const wxTAGItemData* data = ItemData(item);
    if (!data || data->IsTag())
        return;
    const wxTreeItemId tagItem = m_tree->GetItemParent(item);
    const wxTAGItemData* tag = ItemData(tagItem);
    if (!tag)
        return;
    // The title runs from equipment to tag, for example "Pump (P1) / Inlet"; the brackets are left
    // out when the machine has no text.
    wxString title = tag->GetEquipmentName();
    if (!tag->GetMachineText().empty())
        title += " (" + tag->GetMachineText() + ")";
    title += " / " + m_tree->GetItemText(tagItem);

    SQLUINTEGER bearing = 0;
    // These values stand when no machine or point is known: bearing 0 and factor 0 add no fault
    // sets, and the vector is shown alone.
    double rotation = 1.0;
    double optional = 0.0;
    wxString optionalName;
    if (m_machine && tag->pointIndex >= 0)
    {
        // The machine is read anew, and its point list may have become shorter since the tree was
        // filled, so the stored index is checked before use.
        m_machine->SetWhereClause("ID = ?", wxDbParams().AddLong(tag->machineId));
        if (m_machine->Query() && m_machine->GetNext() &&
            static_cast<size_t>(tag->pointIndex) < m_machine->GetPoints().size())
        {
            const sMechPoint& point = m_machine->GetPoints()[static_cast<size_t>(tag->pointIndex)];
            bearing = point.bearId;
            rotation = point.rotFactor;
            optional = point.optFactor;
            optionalName = point.optName;
        }
    }

    // The panel is given the table and no ID, so the ID has to be set before the panel is created.
    m_archive->ID = static_cast<SQLUINTEGER>(data->archiveId);
    // The new chart window takes the focus; a vector chosen in the tree leaves it there, so that the keys
    // go on through the vectors.
    const bool fromTree = wxWindow::FindFocus() == m_tree;
    const wxWindowUpdateLocker frozen(this);
    if (m_chart)
        m_chart->SaveSettings(wxString());
    auto* panel = new wxTagVectPanel(m_archive.get(), m_splitter, title);
    // The old chart is still in the splitter and in m_chart at this point, so a failed panel can
    // be destroyed without leaving a gap.
    if (!panel->Init())
    {
        wxLogError(
            _("The archived vector %d cannot be shown: its row, its data or its tag group could not be "
              "read."),
            data->archiveId);
        panel->Destroy();
        return;
    }
    if (bearing != 0)
        panel->AddBearingMarks(static_cast<int>(bearing));
    // Both factors are multiplied: an optFactor of 2.5 with a rotFactor of 0.5 adds a set at 1.25.
    if (optional > 0)
        panel->AddFaultSet(optional * rotation, OptionalFaultLabel(optionalName));
    // The swap destroys the former pane, chart or placeholder, so both pointers are updated right
    // after it; one of them is set and the other null.
    ReplacePane(panel);
    m_chart = panel;
    m_placeholder = nullptr;
    if (fromTree)
        m_tree->SetFocus();
}
