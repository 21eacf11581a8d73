// wxTreeNodePanelMa: filling the page from the machine record, the kind lists, the points grid and its
// handlers (number of points, editing and copying a point, the bearing column).
#include "RotorNode/machine/treenodepanel_ma.h"

#include "RotorNode/machine/machine_settings.h"
#include "RotorNode/machine/mechpointdlg.h"
#include "RotorNode/machine/rotornode.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/dialogs/db_bearing_dlg.h"
#include "wxDbVibro/plant/db_bearings.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_standards.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/routes/db_acqset.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxUtils/number_text.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>

#include <algorithm>

namespace
{
// The kind shown in each kind column, in column order.
constexpr int kindOfColumn[] = {KIND_WAVEFORM, KIND_SPECTRUM, KIND_ENVELOPE_WAVEFORM, KIND_ENVELOPE_SPECTRUM};

// Gives the field that holds the point's tag id for a kind; this is a tag, not the group shown in
// the grid. Any value other than the three named cases lands on etrTagId, so only the KIND_
// constants below KIND_COUNT may be passed.
SQLUINTEGER& KindEntry(sMechPoint& point, int kind)
{
    switch (kind)
    {
        case KIND_SPECTRUM:
            return point.spTagId;
        case KIND_WAVEFORM:
            return point.trTagId;
        case KIND_ENVELOPE_SPECTRUM:
            return point.espTagId;
        default:
            return point.etrTagId;
    }
}

// Empty for id 0, for a failed query and for an id without a row, so callers can treat all three
// as a point without a named bearing.
wxString BearingName(wxDb* db, SQLUINTEGER bearId)
{
    if (bearId == 0)
        return wxString();
    wxDbVibroBearnM bearings(db, false);
    bearings.SetWhereClause("ID=?", wxDbParams().AddULong(bearId));
    return bearings.Query() && bearings.GetNext() ? bearings.GetName() : wxString();
}

// The whole text must be a number: an empty cell or one like "12a" gives 0, which the id columns
// use for none.
long CellLong(const wxGrid& grid, int row, int col)
{
    long value = 0;
    return grid.GetCellValue(row, col).ToLong(&value) ? value : 0;
}

// Factor cells show the locale's notation, as their editor writes it.
double CellDouble(const wxGrid& grid, int row, int col)
{
    double value = 0;
    TextToNumber(grid.GetCellValue(row, col), value);
    return value;
}

// The three decimals match those of the float editors that AppendPointRow installs, so a cell
// looks the same before and after editing; CellDouble reads the text back.
wxString Fixed3(double value)
{
    return NumberToText(value, 3);
}
} // namespace

// The index found is valid in m_kindNames too, since both lists grow together. Entry 0 holds group
// 0, so asking for 0 finds "Not use", and -1 can only mean a group that is really absent.
int wxTreeNodePanelMa::FindKindGroup(int kind, unsigned long groupId) const
{
    const std::vector<unsigned long>& ids = m_kindIds[kind];
    const auto found = std::find(ids.begin(), ids.end(), groupId);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

// Must run before rows are added, because AppendPointRow takes the editors' choices and the
// default text from these lists. Ids and names of a kind are always extended as a pair, so one
// index serves both.
void wxTreeNodePanelMa::FillKindLists()
{
    for (int kind = 0; kind < KIND_COUNT; ++kind)
    {
        m_kindIds[kind].assign(1, 0);
        m_kindNames[kind].assign(1, _("Not use"));
    }
    // Holds a spectrum group with a level set until the groups without one have been listed.
    struct sGroup
    {
        unsigned long id, levelId;
        int kind;
        wxString name;
    };
    std::vector<sGroup> leveled;
    wxDbVibroGrEx groups(m_node->m_db, false, TAG_GROUP_VECTOR, 0);
    groups.SetWhereClause("Type=2");
    if (groups.Query())
    {
        while (groups.GetNext())
        {
            int kind = -1;
            switch (groups.SubType)
            {
                // Subtypes 0 to 3 follow the order of the grid's kind columns, not that of the
                // KIND_ constants, hence the explicit mapping.
                case 0:
                    kind = KIND_WAVEFORM;
                    break;
                case 1:
                    kind = KIND_SPECTRUM;
                    break;
                case 2:
                    kind = KIND_ENVELOPE_WAVEFORM;
                    break;
                case 3:
                    kind = KIND_ENVELOPE_SPECTRUM;
                    break;
                default:
                    // This continues the while loop, not the switch: a group of another subtype is
                    // left out of the lists.
                    continue;
            }
            // Spectra with level sets follow the others, in the order of their level sets; every group
            // of a shared set is listed, or a point in one of them would lose its kind on confirmation.
            const bool hasLevels =
                (kind == KIND_SPECTRUM || kind == KIND_ENVELOPE_SPECTRUM) && groups.LevelID != 0;
            if (hasLevels)
            {
                leveled.push_back({groups.ID, groups.LevelID, kind, groups.GetLongName()});
                continue;
            }
            m_kindIds[kind].push_back(groups.ID);
            m_kindNames[kind].Add(groups.GetLongName());
        }
    }
    // The stable sort keeps groups of one level set in the order they were read: level sets 7, 3,
    // 7 become 3, 7, 7 with the two 7s unchanged between themselves. Both spectrum kinds are
    // sorted together, and the loop below deals them out to their own lists without disturbing
    // that order.
    std::stable_sort(leveled.begin(), leveled.end(),
                     [](const sGroup& a, const sGroup& b) { return a.levelId < b.levelId; });
    for (const sGroup& group : leveled)
    {
        m_kindIds[group.kind].push_back(group.id);
        m_kindNames[group.kind].Add(group.name);
    }
}

// The choices and the text must come from the same list, because the text of the cell is later
// looked up in m_kindNames to get back to an entry. The grid takes over the new editor, so it is
// not released here.
void wxTreeNodePanelMa::SetKindCells(int row, int column, int kind, const wxString& text)
{
    m_grid->SetCellEditor(row, column, new wxGridCellChoiceEditor(m_kindNames[kind]));
    m_grid->SetCellValue(row, column, text);
}

// The positions matter: OnBearingChoice reads entry 0 as no bearing, entry 1 as the call for the
// catalogue and entry 2 as the bearing the row has now. Only the editor is replaced; the caller
// sets the cell's text and the id column.
void wxTreeNodePanelMa::SetBearingChoices(int row, const wxString& bearing)
{
    wxArrayString choices;
    choices.Add(_("Not use"));
    choices.Add(_("Select ..."));
    if (!bearing.empty())
        choices.Add(bearing);
    m_grid->SetCellEditor(row, POINT_COL_BEARING, new wxGridCellChoiceEditor(choices));
}

// The new row goes to the end, so row must equal the number of rows before the call. It starts as
// a point without bearing, with factor 1, optional factor 0 and no kinds; its two acquisition set
// cells stay empty, which CellLong reads as 0.
void wxTreeNodePanelMa::AppendPointRow(int row)
{
    m_grid->AppendRows(1);
    // The editor stops at the length limit for text ids, the same limit OnPoint cuts the text to.
    m_grid->SetCellEditor(row, POINT_COL_ID,
                          new wxGridCellTextEditor(static_cast<size_t>(PointTextIdLimit())));
    SetBearingChoices(row, wxString());
    m_grid->SetCellValue(row, POINT_COL_BEARING, _("Not use"));
    m_grid->SetCellValue(row, POINT_COL_BEAR_ID, "0");
    for (int col : {POINT_COL_FACTOR, POINT_COL_OPT_FACTOR})
    {
        m_grid->SetCellEditor(row, col, new wxGridCellFloatEditor(-1, 3, wxGRID_FLOAT_FORMAT_FIXED));
        m_grid->SetCellAlignment(row, col, wxALIGN_RIGHT, wxALIGN_CENTRE);
    }
    m_grid->SetCellValue(row, POINT_COL_FACTOR, Fixed3(1));
    m_grid->SetCellValue(row, POINT_COL_OPT_FACTOR, Fixed3(0));
    // The four kind columns are adjacent, so k serves as the offset: k = 2 is
    // POINT_COL_ENV_WAVEFORM and takes the list of KIND_ENVELOPE_WAVEFORM.
    for (int k = 0; k < 4; ++k)
        SetKindCells(row, POINT_COL_WAVEFORM + k, kindOfColumn[k], m_kindNames[kindOfColumn[k]][0]);
}

// Fills more than the grid: standard, quantity, class and limits, then the kind lists, the point
// rows, the picture and the acquisition sets. The order counts, since the rows need the kind lists
// and the unlisted groups need the stored points.
void wxTreeNodePanelMa::FillPointsGrid()
{
    wxDbMechanism& machine = *m_node->GetMachine();
    wxDb* db = m_node->m_db;

    // The standard is found through the machine's class row. Without such a row it stays 0, and
    // the search below then looks for a standard with ID 0 or settles for the first.
    long standardId = 0;
    {
        wxDbMechClasses classes(db, false);
        classes.SetWhereClause("ID=?", wxDbParams().AddULong(machine.Class_ID));
        if (classes.Query() && classes.GetNext())
            standardId = classes.StandID;
    }
    m_standard->Clear();
    {
        wxDbVibroStandards standards(db, false);
        standards.SetWhereClause("1");
        standards.SetOrderByClause("ID");
        if (standards.Query())
        {
            while (standards.GetNext())
                m_standard->Append(standards.GetShortName(), wxUIntToPtr(standards.ID));
        }
    }
    int selected = m_standard->GetCount() > 0 ? 0 : wxNOT_FOUND;
    for (unsigned i = 0; i < m_standard->GetCount(); ++i)
    {
        if (static_cast<long>(wxPtrToUInt(m_standard->GetClientData(i))) == standardId)
            selected = static_cast<int>(i);
    }
    // The selection has to be set before SelectStandard, which reads it from the control and not
    // from its argument.
    m_standard->SetSelection(selected);
    SelectStandard(selected);

    FillKindLists();
    m_grid->ClearGrid();
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    // A record with ID 0 counts as having no stored points, even if it already carries points;
    // those still get their rows from the loop below.
    if (machine.ID != 0)
        m_storedPoints = machine.GetPoints();
    m_unlistedGroups.assign(m_storedPoints.size(), std::vector<unsigned long>(KIND_COUNT, 0));
    wxDbVibroTg tags(db, false);
    for (size_t i = 0; i < machine.GetPointCount(); ++i)
    {
        sMechPoint point = machine.GetPoint(i);
        const int row = static_cast<int>(i);
        AppendPointRow(row);
        m_grid->SetCellValue(row, POINT_COL_ID, point.textId);
        m_grid->SetCellEditor(row, POINT_COL_NAME, new wxGridCellTextEditor(120));
        // A point without a name shows its text id in the name column.
        m_grid->SetCellValue(row, POINT_COL_NAME, point.name.empty() ? point.textId : point.name);
        const wxString bearing = BearingName(db, point.bearId);
        if (!bearing.empty())
        {
            SetBearingChoices(row, bearing);
            m_grid->SetCellValue(row, POINT_COL_BEARING, bearing);
        }
        m_grid->SetCellValue(row, POINT_COL_BEAR_ID, wxString::Format("%u", point.bearId));
        m_grid->SetCellValue(row, POINT_COL_FACTOR, Fixed3(point.rotFactor));
        m_grid->SetCellValue(row, POINT_COL_OPT_FACTOR, Fixed3(point.optFactor));
        for (int k = 0; k < 4; ++k)
        {
            const int kind = kindOfColumn[k];
            SQLUINTEGER group = 0;
            // The record holds a tag and the grid shows a group, so the tag's row is read for its
            // GroupID. Tag 0 or a tag that is not found leaves group 0, which is entry 0, "Not
            // use".
            const SQLUINTEGER tagId = KindEntry(point, kind);
            if (tagId != 0)
            {
                // The one tags object serves all points and kinds, so it is cleared before each
                // key is set and nothing of the previous tag remains in it.
                tags.ClearMemberVars();
                tags.ID = tagId;
                if (tags.QueryOnKeyFields() && tags.GetNext())
                    group = tags.GroupID;
            }
            const int entry = FindKindGroup(kind, group);
            // The cell can only show "Not use" for a group missing from the list, so the real one
            // is remembered: group 57 without an entry gives -1, and 57 is kept for this point and
            // kind. KindGroupOfCell needs it to tell this from a kind that was never used.
            if (entry < 0 && i < m_storedPoints.size())
                m_unlistedGroups[i][static_cast<size_t>(kind)] = group;
            m_grid->SetCellValue(row, POINT_COL_WAVEFORM + k, m_kindNames[kind][entry < 0 ? 0 : entry]);
        }
        m_grid->SetCellValue(row, POINT_COL_OPT_NAME, point.optName);
        m_grid->SetCellValue(row, POINT_COL_RAW_SET, wxString::Format("%u", point.rawAcqSetId));
        m_grid->SetCellValue(row, POINT_COL_ENV_SET, wxString::Format("%u", point.envAcqSetId));
    }
    // The lower bound is the stored count, so the spin control cannot take away a stored point:
    // with 6 stored points it runs from 6 to 40. The range is set first because the value has to
    // lie within it.
    m_pointsCount->SetRange(static_cast<int>(m_storedPoints.size()), 40);
    m_pointsCount->SetValue(static_cast<int>(machine.GetPointCount()));
    UpdatePointButtons();

    const std::unique_ptr<wxBitmap> picture = machine.GetImage(-1, -1);
    if (picture && picture->IsOk())
    {
        ShowPicture(*picture);
        // The bytes come from the record itself, so a picture the user does not touch is not
        // encoded again.
        m_picture = machine.GetPicture();
    }
    FillAcquisitionSets();
}

// Fills both set choices with the same loop, Type 3 for raw and Type 1 for envelope. The machine's
// stored set is selected if it is listed, else the first entry; an empty list has no selection.
void wxTreeNodePanelMa::FillAcquisitionSets()
{
    const wxDbMechanism& machine = *m_node->GetMachine();
    const struct
    {
        wxChoice* choice;
        const char* where;
        SQLUINTEGER selected;
    } lists[] = {{m_rawSet, "Type=3", machine.raw_acq_set_id}, {m_envSet, "Type=1", machine.env_acq_set_id}};
    wxDbVibroAcqset sets(m_node->m_db, false);
    for (const auto& list : lists)
    {
        list.choice->Clear();
        sets.SetWhereClause(list.where);
        if (sets.Query())
        {
            while (sets.GetNext())
                list.choice->Append(sets.GetShortName(), wxUIntToPtr(sets.ID));
        }
        int selected = list.choice->GetCount() > 0 ? 0 : wxNOT_FOUND;
        for (unsigned i = 0; i < list.choice->GetCount(); ++i)
        {
            if (wxPtrToUInt(list.choice->GetClientData(i)) == list.selected)
                selected = static_cast<int>(i);
        }
        list.choice->SetSelection(selected);
    }
}

// Must be called after every change in the number of rows. The buttons have no members and are
// found by their ids. Editing needs one row; copying needs a second row to copy to.
void wxTreeNodePanelMa::UpdatePointButtons()
{
    const int rows = m_grid->GetNumberRows();
    if (wxWindow* edit = FindWindow(ID_MA_POINT))
        edit->Enable(rows > 0);
    if (wxWindow* copy = FindWindow(ID_MA_COPY_POINT))
        copy->Enable(rows > 1);
}

int wxTreeNodePanelMa::CurrentPointRow() const
{
    const int rows = m_grid->GetNumberRows();
    if (rows == 0)
        return -1;
    // The cursor's row can be -1 or lie past the last row once rows are gone, so it is checked
    // before use.
    const int row = m_grid->GetGridCursorRow();
    return row >= 0 && row < rows ? row : 0;
}

void wxTreeNodePanelMa::OnPointsCount(wxSpinEvent&)
{
    // Rows are added and removed only at the end, so a row index below the stored count keeps
    // naming the same stored point. Going from 5 rows to 3 deletes two rows starting at index 3.
    const int wanted = m_pointsCount->GetValue();
    const int rows = m_grid->GetNumberRows();
    for (int row = rows; row < wanted; ++row)
        AppendPointRow(row);
    // The range starts at the stored count, so only rows added here go.
    if (wanted < rows)
        m_grid->DeleteRows(wanted, rows - wanted);
    UpdatePointButtons();
}

// Gives all other rows the kinds and acquisition sets of the current row, overwriting what they
// had. Text id, name, bearing and factors belong to the single point and stay. The kind texts fit
// everywhere because each row's editor is built from the same list.
void wxTreeNodePanelMa::OnCopyPoint(wxCommandEvent&)
{
    const int rows = m_grid->GetNumberRows();
    if (rows < 2)
        return;
    const int source = CurrentPointRow();
    for (int row = 0; row < rows; ++row)
    {
        if (row == source)
            continue;
        for (int col : {POINT_COL_WAVEFORM, POINT_COL_SPECTRUM, POINT_COL_ENV_WAVEFORM,
                        POINT_COL_ENV_SPECTRUM, POINT_COL_RAW_SET, POINT_COL_ENV_SET})
            m_grid->SetCellValue(row, col, m_grid->GetCellValue(source, col));
    }
}

// Edits one row through a temporary point record: the record is loaded, overlaid with the cells,
// handed to the dialog, and after OK copied back to the cells. Any other result leaves the row as
// it was.
void wxTreeNodePanelMa::OnPoint(wxCommandEvent&)
{
    const int row = CurrentPointRow();
    if (row < 0)
        return;
    const wxDbMechanism& machine = *m_node->GetMachine();
    wxDbMechPoints point(m_node->m_db, false);
    point.ClearMemberVars();
    // A stored point is looked up by the text id it was stored with, since the id in the cell may
    // have been edited. A row added on this page has no record yet and starts from the cleared
    // one.
    if (static_cast<size_t>(row) < m_storedPoints.size())
    {
        point.SetWhereClause(
            "mech_id=? AND TextID=?",
            wxDbParams().AddULong(machine.ID).AddText(m_storedPoints[static_cast<size_t>(row)].textId));
        if (!point.Query() || !point.GetNext())
        {
            wxLogError(_("Get table point error!!!"));
            return;
        }
    }
    // The cells override what was read, so the dialog opens with the edits made on the page and
    // not with the stored state.
    StringToDbBuffer(point,
                     m_grid->GetCellValue(row, POINT_COL_ID).Left(static_cast<size_t>(PointTextIdLimit())),
                     point.TextID);
    StringToDbBuffer(point, m_grid->GetCellValue(row, POINT_COL_NAME), point.Name);
    point.bear_id = static_cast<SQLUINTEGER>(CellLong(*m_grid, row, POINT_COL_BEAR_ID));
    point.rot_factor = CellDouble(*m_grid, row, POINT_COL_FACTOR);
    point.opt_factor = CellDouble(*m_grid, row, POINT_COL_OPT_FACTOR);
    StringToDbBuffer(point, m_grid->GetCellValue(row, POINT_COL_OPT_NAME), point.opt_name);
    point.raw_acq_set_id = static_cast<SQLUINTEGER>(CellLong(*m_grid, row, POINT_COL_RAW_SET));
    point.env_acq_set_id = static_cast<SQLUINTEGER>(CellLong(*m_grid, row, POINT_COL_ENV_SET));
    // The dialog gets list positions in column order, waveform first, found by looking up each
    // cell's text in the list of its kind.
    wxVector<int> kinds;
    for (int k = 0; k < 4; ++k)
        kinds.push_back(
            m_kindNames[kindOfColumn[k]].Index(m_grid->GetCellValue(row, POINT_COL_WAVEFORM + k)));

    wxMechPointDlg dialog(this, &point, m_grid->GetCellValue(row, POINT_COL_BEARING), kinds);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString textId = point.GetTextID();
    m_grid->SetCellValue(row, POINT_COL_ID, textId);
    m_grid->SetCellValue(row, POINT_COL_NAME, point.GetName().empty() ? textId : point.GetName());
    // The choices and the two bearing columns are renewed only when the id has changed; otherwise
    // the row keeps its editor and text.
    if (static_cast<long>(point.bear_id) != CellLong(*m_grid, row, POINT_COL_BEAR_ID))
    {
        SetBearingChoices(row, point.bear_id != 0 ? dialog.GetBearingName() : wxString());
        m_grid->SetCellValue(row, POINT_COL_BEARING, dialog.GetBearingName());
        m_grid->SetCellValue(row, POINT_COL_BEAR_ID, wxString::Format("%u", point.bear_id));
    }
    m_grid->SetCellValue(row, POINT_COL_FACTOR, Fixed3(point.rot_factor));
    for (int k = 0; k < 4; ++k)
    {
        // A selection outside the list, such as -1 for none, becomes entry 0, "Not use".
        const wxArrayString& names = m_kindNames[kindOfColumn[k]];
        const int index = dialog.GetKindSelection(k);
        m_grid->SetCellValue(row, POINT_COL_WAVEFORM + k,
                             index >= 0 && static_cast<size_t>(index) < names.size() ? names[index]
                                                                                     : names[0]);
    }
    m_grid->SetCellValue(row, POINT_COL_OPT_FACTOR, Fixed3(point.opt_factor));
    m_grid->SetCellValue(row, POINT_COL_OPT_NAME, point.GetOptName());
    m_grid->SetCellValue(row, POINT_COL_RAW_SET, wxString::Format("%u", point.raw_acq_set_id));
    m_grid->SetCellValue(row, POINT_COL_ENV_SET, wxString::Format("%u", point.env_acq_set_id));
}

void wxTreeNodePanelMa::OnGridEditorCreated(wxGridEditorCreatedEvent& event)
{
    // The combo box does not exist until the grid first opens an editor, so it can only be bound
    // here. Each row has its own bearing editor, and SetBearingChoices installs a new one, so this
    // happens again for each of them.
    if (event.GetCol() == POINT_COL_BEARING)
        event.GetControl()->Bind(wxEVT_COMBOBOX, &wxTreeNodePanelMa::OnBearingChoice, this);
    event.Skip();
}

void wxTreeNodePanelMa::OnBearingChoice(wxCommandEvent& event)
{
    const int row = m_grid->GetGridCursorRow();
    if (row < 0 || row >= m_grid->GetNumberRows())
        return;
    auto* combo = dynamic_cast<wxComboBox*>(event.GetEventObject());
    // Taken before the editor closes, while the cell still holds the text from before this choice;
    // it is put back when the catalogue is left without a bearing.
    const wxString previous = m_grid->GetCellValue(row, POINT_COL_BEARING);
    const int selection = event.GetSelection();
    m_grid->HideCellEditControl();
    // The catalogue and the cell changes wait until the editor has ended.
    CallAfter(
        [this, row, selection, previous, combo]
        {
            // The rows may have changed between the event and this deferred call, so the row is
            // checked again.
            if (row >= m_grid->GetNumberRows())
                return;
            // Drops the bearing's own entry at position 2, if there is one, and resets text and id
            // together, so that the two columns do not disagree.
            const auto clear = [&]
            {
                if (combo && combo->GetCount() > 2)
                    combo->Delete(2);
                m_grid->SetCellValue(row, POINT_COL_BEARING, _("Not use"));
                m_grid->SetCellValue(row, POINT_COL_BEAR_ID, "0");
            };
            if (selection == 0)
                clear();
            else if (selection == 1)
            {
                // A database without the bearing table cannot offer a catalogue, so after the
                // message the row is left without a bearing.
                if (!m_node->m_db->TableExists("bearnmarks"))
                {
                    wxMessageBox(
                        _("Your Data Base is outdated, it doesn't have BEARING table.\nUpdate your Data "
                          "Base and try again."),
                        _("Warning"), wxOK | wxICON_ERROR, this);
                    clear();
                    return;
                }
                wxDbVibroBearnM bearings(m_node->m_db, true);
                bearings.ClearMemberVars();
                // The row's present bearing is loaded into the record handed to SelectBearing; if
                // it cannot be read, the record goes in cleared, as for a row without a bearing.
                const long current = CellLong(*m_grid, row, POINT_COL_BEAR_ID);
                if (current != 0)
                {
                    bearings.SetWhereClause("ID=?", wxDbParams().AddLong(current));
                    if (!bearings.Query() || !bearings.GetNext())
                        bearings.ClearMemberVars();
                }
                const int chosen = SelectBearing(bearings, this);
                // 0 means nothing was chosen. Only the text has to be restored, because the id
                // column has not been touched.
                if (chosen == 0)
                {
                    m_grid->SetCellValue(row, POINT_COL_BEARING, previous);
                    return;
                }
                const wxString name = BearingName(m_node->m_db, static_cast<SQLUINTEGER>(chosen));
                if (combo && !name.empty())
                {
                    // The old bearing's entry goes before the new one is appended, so the list
                    // never holds more than one bearing and position 2 keeps its meaning.
                    if (combo->GetCount() > 2)
                        combo->Delete(2);
                    combo->Append(name);
                }
                m_grid->SetCellValue(row, POINT_COL_BEARING, name.empty() ? _("Not use") : name);
                m_grid->SetCellValue(row, POINT_COL_BEAR_ID, wxString::Format("%d", chosen));
            }
            else
                m_grid->SetCellValue(row, POINT_COL_BEARING, previous);
        });
}
