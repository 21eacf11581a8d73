// MaReportTablePanel: the page's layout, the grid of stored reports and its clicks.
#include "RotorNode/records/mareporttablepanel.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/views/row_selection.h"
#include "wxDbVibro/plant/db_mechanism.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{
constexpr int kCommentColumn = 3;
// The columns from here on have width 0 and no label; they carry values for the code, such as the
// stored ID that ties a grid row to its database row.
constexpr int kIdColumn = 4;
constexpr int kTimeColumn = 5;
constexpr int kMarkColumn = 6;
// The comment column takes the page's width but this.
constexpr int kFixedWidth = 342;
// At this width or below the comment column keeps the size it has.
constexpr int kNarrowestResized = 316;
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(MaReportTablePanel, wxPanel)
    EVT_BUTTON(wxID_ADD, MaReportTablePanel::OnAdd)
    EVT_BUTTON(wxID_REMOVE, MaReportTablePanel::OnDelete)
    EVT_BUTTON(wxID_SETUP, MaReportTablePanel::OnChange)
    EVT_BUTTON(ID_REPORTS_REPORT, MaReportTablePanel::OnReport)
    EVT_BUTTON(ID_REPORTS_PHOTO, MaReportTablePanel::OnPhoto)
    EVT_MENU_RANGE(ID_PHOTO_SHOW, ID_PHOTO_DELETE, MaReportTablePanel::OnPhotoMenu)
    EVT_SIZE(MaReportTablePanel::OnSize)
    EVT_GRID_CMD_CELL_LEFT_CLICK(ID_REPORTS_GRID, MaReportTablePanel::OnCellClick)
    EVT_GRID_CMD_LABEL_LEFT_CLICK(ID_REPORTS_GRID, MaReportTablePanel::OnCellClick)
    EVT_GRID_CMD_CELL_LEFT_DCLICK(ID_REPORTS_GRID, MaReportTablePanel::OnCellDClick)
wxEND_EVENT_TABLE()
// clang-format on

MaReportTablePanel::MaReportTablePanel(wxWindow* parent, wxRotorNode* node,
                                       std::unique_ptr<OffrouteDbBase> table, const Kind& kind,
                                       const wxString& master)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      m_node(node), m_table(std::move(table)), m_kind(kind), m_master(master)
{
    m_table->ClearMemberVars();

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* masterLine = new wxBoxSizer(wxHORIZONTAL);
    masterLine->Add(new wxStaticText(this, wxID_ANY, _("Master:")), 0, wxALL, 4);
    auto* name = new wxStaticText(this, wxID_ANY, " " + master);
    name->SetFont(name->GetFont().Bold());
    masterLine->Add(name, 0, wxALL, 4);
    top->Add(masterLine, 0, wxALIGN_RIGHT);

    auto* results = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Results"));
    const int columns = kind.rowMark ? 7 : 6;
    m_grid = new wxGrid(results->GetStaticBox(), ID_REPORTS_GRID);
    m_grid->CreateGrid(0, columns, wxGrid::wxGridSelectRows);
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_grid->SetColLabelSize(20);
    m_grid->SetRowLabelSize(30);
    m_grid->SetColMinimalAcceptableWidth(0);
    m_grid->EnableDragGridSize(false);
    // Dragging is off, so the zero-width columns cannot be pulled open.
    m_grid->DisableDragColSize();
    m_grid->DisableDragRowSize();
    const wxString labels[] = {_("Date"), _("Report"), kind.kindLabel, _("Comment")};
    const int widths[] = {80, 100, 136, kind.commentWidth};
    for (int c = 0; c < columns; ++c)
    {
        m_grid->SetColLabelValue(c, c <= kCommentColumn ? labels[c] : wxString());
        m_grid->SetColSize(c, c <= kCommentColumn ? widths[c] : 0);
    }
    results->Add(m_grid, 1, wxEXPAND | wxALL, 4);
    top->Add(results, 1, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const auto add = [this, buttons](int id, const wxString& label)
    { buttons->Add(new wxButton(this, id, label), 0, wxALL | wxALIGN_BOTTOM, 6); };
    add(ID_REPORTS_REPORT, _("Report"));
    if (kind.rowMark)
        add(ID_REPORTS_CHART, _("Chart"));
    add(ID_REPORTS_PHOTO, _("Photo"));
    buttons->AddStretchSpacer();
    add(wxID_ADD, _("Add"));
    add(wxID_REMOVE, _("Delete"));
    add(wxID_SETUP, _("Change"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    // The button is made for every page and only hidden here, so the lookup cannot give null.
    if (!m_table->HasPhoto())
        FindWindow(ID_REPORTS_PHOTO)->Hide();

    // Comes after the buttons are made, because FillGrid enables or disables them by looking them
    // up by id.
    FillGrid();
    SetSizer(top);
    top->Fit(this);
    top->SetSizeHints(this);
}

MaReportTablePanel::~MaReportTablePanel() = default;

// Add and Chart are left out: adding works on an empty list, and the chart button is switched by
// its own update handler in the page that has it.
void MaReportTablePanel::EnableRowButtons(bool enable)
{
    for (const int id : {int(ID_REPORTS_REPORT), int(ID_REPORTS_PHOTO), int(wxID_REMOVE), int(wxID_SETUP)})
    {
        if (wxWindow* button = FindWindow(id))
            button->Enable(enable);
    }
}

// Rebuilds the list from the database. A fetched row stays in m_table only until the next GetNext,
// so SetRow copies what the grid needs at once. Afterwards the table holds no row the user chose,
// which is why commands on a row call ReadRow first.
void MaReportTablePanel::FillGrid()
{
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    m_table->SetWhereClause("MechID=?", wxDbParams().AddULong(m_node->GetMachine()->ID));
    m_table->SetOrderByClause("Time");
    if (m_table->Query())
    {
        while (m_table->GetNext())
        {
            m_grid->AppendRows(1);
            SetRow(m_grid->GetNumberRows() - 1, true);
        }
    }
    // Nothing was written; the rollback just ends the transaction of the query.
    m_table->GetDb()->RollbackTrans();
    EnableRowButtons(m_grid->GetNumberRows() > 0);
}

// Shows the table's current record in the given row. setup is true for a row just appended, whose
// cells need their read-only state and alignment once; a changed row already has them.
void MaReportTablePanel::SetRow(int row, bool setup)
{
    if (setup)
    {
        for (int c = 0; c <= kCommentColumn; ++c)
            m_grid->SetReadOnly(row, c);
        m_grid->SetCellAlignment(row, 0, wxALIGN_CENTRE, wxALIGN_CENTRE);
    }
    const wxDateTime time = m_table->GetTime();
    m_grid->SetCellValue(row, 0, time.IsValid() ? time.FormatDate() : wxString());
    m_grid->SetCellValue(row, 1, m_table->GetReportId());
    m_grid->SetCellValue(row, 2, m_table->GetRecord().GetTypeName());
    m_grid->SetCellValue(row, kCommentColumn, m_table->GetComment());
    m_grid->SetCellValue(row, kIdColumn, wxString::Format("%u", m_table->ID));
    m_grid->SetCellValue(row, kTimeColumn, time.IsValid() ? time.Format("'%Y-%m-%d %H:%M:%S'") : wxString());
    // Without a mark the grid has six columns, so there is no column 6 to fill.
    if (m_kind.rowMark)
        m_grid->SetCellValue(row, kMarkColumn, m_kind.rowMark(m_table->GetRecord()));
}

SQLUINTEGER MaReportTablePanel::GetRowId(int row) const
{
    return GridRowId(*m_grid, row, kIdColumn);
}

// Fills m_table with the stored row, and the edit, photo or report command that follows works on
// that record. It also rolls back, so it must not be called between a write and its commit.
bool MaReportTablePanel::ReadRow(int row)
{
    const SQLUINTEGER id = GetRowId(row);
    if (id == 0)
        return false;
    m_table->SetWhereClause("ID=?", wxDbParams().AddULong(id));
    const bool read = m_table->Query() && m_table->GetNext();
    m_table->GetDb()->RollbackTrans();
    return read;
}

// ProcessEvent runs the handler before it returns. Deleting and changing call this after their
// commit, so a handler that reads the database meets the new state.
void MaReportTablePanel::RefreshMachine()
{
    if (wxWindow* parent = GetParent())
    {
        wxCommandEvent refresh(wxEVT_MENU, ID_REPORTS_REFRESH);
        refresh.SetEventObject(this);
        parent->GetEventHandler()->ProcessEvent(refresh);
    }
}

void MaReportTablePanel::OnSize(wxSizeEvent& event)
{
    const int width = GetClientSize().x;
    // m_grid is null until the constructor has made the grid, and a size event may come before
    // that. A page 800 wide gives the comment column 458.
    if (width > kNarrowestResized && m_grid)
        m_grid->SetColSize(kCommentColumn, width - kFixedWidth);
    event.Skip();
}

void MaReportTablePanel::OnCellClick(wxGridEvent& event)
{
    if (m_kind.rowSelection)
        SelectRowsOnClick(*m_grid, event);
    else
        event.Skip();
}

// Runs the Change command, which takes the grid's cursor row rather than the row of this event.
void MaReportTablePanel::OnCellDClick(wxGridEvent& event)
{
    wxCommandEvent change(wxEVT_BUTTON, wxID_SETUP);
    OnChange(change);
    event.Skip(false);
}
