// MaParTablePanel: its layout, its columns from the machine's parameters, its rows from their archived
// values, and the handlers that only read.
#include "RotorNode/views/maparpanel.h"

#include "RotorNode/machine/machine_report.h"
#include "RotorNode/machine/rotornode.h"
#include "RotorNode/views/pointvectors.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/archive/db_archivescalar.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/scalar_states_map.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <unordered_map>

namespace
{
// The number MaPanel handles as well: it forwards its own refresh command to this page under the
// same ID.
constexpr int kRefresh = 10101;
constexpr int kColumnWidth = 80;
constexpr int kCommentWidth = 480;
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(MaParTablePanel, wxPanel)
    EVT_BUTTON(ID_PARAMS_ADD, MaParTablePanel::OnAddPar)
    EVT_BUTTON(ID_PARAMS_DELETE, MaParTablePanel::OnDelPar)
    EVT_BUTTON(ID_PARAMS_CHANGE, MaParTablePanel::OnEditPar)
    EVT_BUTTON(ID_PARAMS_ADD_MEASURE, MaParTablePanel::OnAddMeas)
    EVT_BUTTON(ID_PARAMS_DELETE_MEASURE, MaParTablePanel::OnDelMeas)
    EVT_BUTTON(ID_PARAMS_CHANGE_MEASURE, MaParTablePanel::OnEditMeas)
    EVT_BUTTON(ID_PARAMS_TREND, MaParTablePanel::OnTrend)
    EVT_BUTTON(ID_PARAMS_CHARTS, MaParTablePanel::OnCharts)
    EVT_SIZE(MaParTablePanel::OnSize)
    EVT_GRID_CMD_LABEL_LEFT_CLICK(ID_PARAMS_GRID, MaParTablePanel::OnLabelClick)
    EVT_GRID_CMD_CELL_LEFT_DCLICK(ID_PARAMS_GRID, MaParTablePanel::OnCellDClick)
    EVT_UPDATE_UI_RANGE(ID_PARAMS_DELETE, ID_PARAMS_TREND, MaParTablePanel::OnUpdateUI)
    EVT_MENU(kRefresh, MaParTablePanel::OnRefresh)
wxEND_EVENT_TABLE()
// clang-format on

MaParTablePanel::MaParTablePanel(wxWindow* parent, wxRotorNode* node)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
      m_node(node), m_db(node->m_db)
{
    // Needed before FillResults at the end of the constructor, because SetRow looks up the colour
    // of a value's state in it.
    m_states = std::make_unique<wxScalarStatesMap>(m_db, 16);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    header->AddStretchSpacer();
    header->Add(new wxStaticText(this, wxID_ANY, _("Master:")), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 4);
    auto* master = new wxStaticText(this, wxID_ANY, " " + node->GetMachine()->GetMaster());
    master->SetFont(master->GetFont().Bold());
    header->Add(master, 0, wxALIGN_CENTRE_VERTICAL | wxALL, 4);
    top->Add(header, 0, wxEXPAND);

    auto* results = new wxStaticBoxSizer(wxVERTICAL, this, _("Results"));
    m_grid = new wxGrid(results->GetStaticBox(), ID_PARAMS_GRID);
    // Starts with the date and comment columns; parameter columns are inserted between them, so
    // the comment is found at ParameterCount() + 1.
    m_grid->CreateGrid(0, 2, wxGrid::wxGridSelectRowsOrColumns);
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_grid->SetRowLabelSize(30);
    m_grid->SetColMinimalAcceptableWidth(0);
    m_grid->SetRowMinimalAcceptableHeight(0);
    m_grid->EnableDragGridSize(false);
    m_grid->EnableEditing(false);
    m_grid->SetColLabelValue(0, _("Date"));
    m_grid->SetColSize(0, kColumnWidth);
    m_grid->SetColLabelValue(1, _("Comment"));
    m_grid->SetColSize(1, kCommentWidth);
    results->Add(m_grid, 1, wxEXPAND | wxALL, 4);
    top->Add(results, 1, wxEXPAND | wxALL, 4);

    auto* parameters = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Parameters"));
    parameters->AddStretchSpacer();
    for (const auto& [id, label] : {std::pair{ID_PARAMS_ADD, _("Add")},
                                    {ID_PARAMS_DELETE, _("Delete")},
                                    {ID_PARAMS_CHANGE, _("Change")}})
        parameters->Add(new wxButton(parameters->GetStaticBox(), id, label), 0, wxALL, 2);
    top->Add(parameters, 0, wxEXPAND | wxALL, 4);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxButton(this, ID_PARAMS_TREND, _("Trend")), 0, wxALL, 2);
    bottom->Add(new wxButton(this, ID_PARAMS_CHARTS, _("Charts")), 0, wxALL, 2);
    bottom->AddStretchSpacer();
    for (const auto& [id, label] : {std::pair{ID_PARAMS_ADD_MEASURE, _("Add")},
                                    {ID_PARAMS_DELETE_MEASURE, _("Delete")},
                                    {ID_PARAMS_CHANGE_MEASURE, _("Change")}})
        bottom->Add(new wxButton(this, id, label), 0, wxALL, 2);
    top->Add(bottom, 0, wxEXPAND | wxALL, 4);
    SetSizer(top);

    wxDbVibroTg tags(m_db, false);
    wxDbVibroGrEx group(m_db, false, 0, 0);
    wxDbParams params;
    AddParamsParams(params);
    tags.SetWhereClause(ParamsWhere(), params);
    // The tags are collected first and their groups read afterwards, so no group query runs while
    // the tag result is being walked.
    std::vector<std::tuple<SQLUINTEGER, SQLUINTEGER, wxString>> own;
    if (tags.Query())
    {
        while (tags.GetNext())
            own.emplace_back(tags.ID, tags.GroupID, tags.GetShortName());
    }
    for (const auto& [tag, groupId, name] : own)
    {
        group.SetWhereClause("ID=?", wxDbParams().AddULong(groupId));
        const bool found = group.Query() && group.GetNext();
        // The column goes in at the end of the parameters, just before the comment. A tag whose
        // group is missing still gets a column, with no unit and an empty format.
        InsertParColumn(ParameterCount(), tag, name + "\n" + (found ? group.GetUnitName() : wxString()),
                        found ? group.GetFormat() : wxString());
    }
    FillResults();
    // The page is made when the machine is selected in the tree: the focus stays where the user is, so
    // the tree's keys go on walking the tree.
}

MaParTablePanel::~MaParTablePanel() = default;

// The text holds two placeholders that AddParamsParams fills, so the two must be changed together.
// It also stands inside the subqueries of FillResults and OnDelMeas.
wxString MaParTablePanel::ParamsWhere() const
{
    // Every tag of the machine whose name holds no underscore, one character and another underscore: its
    // points' tags ("<ID>_V_<point>") are not parameters.
    return "EquipmentID=? AND ShortName NOT LIKE ?";
}

void MaParTablePanel::AddParamsParams(wxDbParams& params) const
{
    // Same order as the placeholders: machine, then pattern. A statement with earlier placeholders
    // must add their values first, as OnDelMeas does with the time. In the pattern a backslash
    // makes an underscore literal: "7_V_3" is left out, "Temp_1" stays.
    params.AddULong(m_node->GetMachine()->ID).AddText("%\\__\\_%");
}

int MaParTablePanel::ParameterOf(int col) const
{
    // With three parameters, columns 1 to 3 give 0 to 2; the date (0), the comment (4) and no
    // column (-1) give -1.
    return col >= 1 && col <= ParameterCount() ? col - 1 : -1;
}

// Keeps the parallel lists in step: grid columns, m_tagIds, m_formats and the values and states of
// every row follow one index, which must lie between 0 and ParameterCount(). Existing rows get an
// empty value, NaN with state 142; writing their cells is left to the caller, through SetRow.
void MaParTablePanel::InsertParColumn(int index, SQLUINTEGER tag, const wxString& label,
                                      const wxString& format)
{
    const int col = index + 1;
    m_grid->InsertCols(col);
    m_grid->SetColLabelValue(col, label);
    m_grid->SetColSize(col, kColumnWidth);
    m_tagIds.insert(m_tagIds.begin() + index, tag);
    m_formats.insert(m_formats.begin() + index, format);
    for (sParMeasurement& row : m_rows)
    {
        row.values.insert(row.values.begin() + index, std::numeric_limits<double>::quiet_NaN());
        row.states.insert(row.states.begin() + index, 142);
    }
}

// Rebuilds the rows but not the columns. With no parameters or a failed query, the grid and m_rows
// are both left empty.
void MaParTablePanel::FillResults()
{
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    m_rows.clear();
    if (m_tagIds.empty())
        return;
    std::unordered_map<SQLUINTEGER, size_t> columns;
    for (size_t i = 0; i < m_tagIds.size(); ++i)
        columns.emplace(m_tagIds[i], i);
    // One statement for every value of the listed tags, in the order of their times.
    wxDbVibroAs scalars(m_db, false);
    wxDbParams params;
    AddParamsParams(params);
    scalars.SetWhereClause("TAGID IN (SELECT ID FROM tags WHERE " + ParamsWhere() + ")", params);
    scalars.SetOrderByClause("Time");
    if (!scalars.Query())
        return;
    while (scalars.GetNext())
    {
        const auto column = columns.find(scalars.TAGID);
        // A tag stored since the columns were made passes the query but has no column yet.
        if (column == columns.end())
            continue;
        const wxDateTime time = DateTimeFromColumn(scalars.Time);
        // Works because the query orders by time: equal times arrive one after another, so
        // comparing with the last row is enough to group them. Times 10, 10, 20 make two rows.
        if (m_rows.empty() || m_rows.back().time != time)
        {
            sParMeasurement row;
            row.time = time;
            row.stamp = scalars.Time;
            row.values.assign(m_tagIds.size(), std::numeric_limits<double>::quiet_NaN());
            row.states.assign(m_tagIds.size(), 142);
            m_rows.push_back(std::move(row));
        }
        sParMeasurement& row = m_rows.back();
        row.values[column->second] = scalars.Value;
        row.states[column->second] = static_cast<long>(scalars.StateID);
        // There is one comment per row: the last value read at this time supplies it.
        row.comment = scalars.GetReason();
    }
    m_grid->AppendRows(static_cast<int>(m_rows.size()));
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
        SetRow(row);
}

// Writes every cell of the row, so it serves new rows as well as those whose columns have shifted.
// The row must exist in both m_rows and the grid.
void MaParTablePanel::SetRow(int row)
{
    const sParMeasurement& measure = m_rows[static_cast<size_t>(row)];
    m_grid->SetCellAlignment(row, 0, wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->SetCellValue(row, 0, measure.time.FormatDate());
    m_grid->SetCellValue(row, CommentColumn(), measure.comment);
    for (int i = 0; i < ParameterCount(); ++i)
    {
        const auto index = static_cast<size_t>(i);
        const int col = i + 1;
        m_grid->SetCellAlignment(row, col, wxALIGN_RIGHT, wxALIGN_CENTRE);
        const double value = measure.values[index];
        m_grid->SetCellValue(row, col,
                             std::isnan(value) ? wxString() : FormatParameter(m_formats[index], value));
        // Find selects the state that GetColour then answers for, so it has to run first. An empty
        // value is not looked up, and a cell without a state colour gets the default explicitly,
        // to replace an earlier one.
        m_grid->SetCellBackgroundColour(row, col,
                                        !std::isnan(value) &&
                                                m_states->Find(static_cast<int>(measure.states[index]))
                                            ? m_states->GetColour()
                                            : m_grid->GetDefaultCellBackgroundColour());
    }
}

int MaParTablePanel::FindRowForTime(const wxDateTime& t) const
{
    // Searching from the end finds the place of a recent measurement quickly. With times 10, 20,
    // 20, 30, t = 20 gives row 1 and t = 40 gives row 4.
    for (int row = static_cast<int>(m_rows.size()) - 1; row >= 0; --row)
    {
        if (m_rows[static_cast<size_t>(row)].time < t)
            return row + 1;
    }
    return 0;
}

void MaParTablePanel::PostToParent(int id)
{
    // Queued, not processed at once, so the calling handler has returned before a window above
    // acts on the command.
    wxCommandEvent command(wxEVT_MENU, id);
    GetParent()->GetEventHandler()->AddPendingEvent(command);
}

void MaParTablePanel::OnTrend(wxCommandEvent&)
{
    const int index = ParameterOf(m_grid->GetGridCursorCol());
    if (index < 0)
        return;
    wxDbVibroTg tags(m_db, false);
    ShowPointTrendAt(wxGetTopLevelParent(this), m_node, tags,
                     static_cast<int>(m_tagIds[static_cast<size_t>(index)]), wxDefaultPosition);
}

void MaParTablePanel::OnCharts(wxCommandEvent& event)
{
    // The button's ID, 10005, lies in MaPanel's node command range of 10000 to 10100, so
    // OnNodeCommand receives it.
    PostToParent(event.GetId());
}

void MaParTablePanel::OnSize(wxSizeEvent& event)
{
    const int width = GetClientSize().x;
    if (width > 100)
    {
        // The column count includes date and comment. At 1000 pixels, four columns give 1000 - 320
        // + 184 = 864 and a fifth lowers it to 784, which is why adding or deleting a parameter
        // posts a size event.
        const int comment = width - kColumnWidth * m_grid->GetNumberCols() + 184;
        if (comment > kCommentWidth)
            m_grid->SetColSize(CommentColumn(), comment);
    }
    event.Skip();
}

void MaParTablePanel::OnLabelClick(wxGridEvent& event)
{
    const int col = event.GetCol();
    const int row = event.GetRow();
    if (row < 0 && col >= 0)
    {
        // The date and comment labels select nothing.
        if (ParameterOf(col) < 0)
            return;
        // The handlers that act on one parameter go by the grid cursor, so it is put in the
        // clicked column; without rows there is no cell to put it in.
        if (m_grid->GetNumberRows() > 0)
            m_grid->SetGridCursor(0, col);
    }
    else if (row >= 0 && col < 0)
        m_grid->SetGridCursor(row, 0);
    event.Skip();
}

void MaParTablePanel::OnCellDClick(wxGridEvent& event)
{
    wxCommandEvent change(wxEVT_BUTTON, ID_PARAMS_CHANGE_MEASURE);
    OnEditMeas(change);
    event.Skip(false);
}

// Serves IDs 6002 to 6007, which must stay consecutive. Add (6001) and Charts (10005) lie outside
// and are not disabled here.
void MaParTablePanel::OnUpdateUI(wxUpdateUIEvent& event)
{
    const int rows = m_grid->GetNumberRows();
    const bool onParameter = ParameterOf(m_grid->GetGridCursorCol()) >= 0;
    switch (event.GetId())
    {
        case ID_PARAMS_DELETE:
            event.Enable(!m_grid->GetSelectedCols().empty());
            break;
        case ID_PARAMS_CHANGE:
            event.Enable(onParameter);
            break;
        case ID_PARAMS_ADD_MEASURE:
            event.Enable(ParameterCount() > 0);
            break;
        case ID_PARAMS_DELETE_MEASURE:
            event.Enable(!m_grid->GetSelectedRows().empty());
            break;
        case ID_PARAMS_CHANGE_MEASURE:
            event.Enable(rows > 0);
            break;
        case ID_PARAMS_TREND:
            event.Enable(rows > 1 && onParameter);
            break;
        default:
            break;
    }
}

void MaParTablePanel::OnRefresh(wxCommandEvent&)
{
    // The event is not skipped: it would otherwise climb to MaPanel, which forwards it here again.
    FillResults();
}
