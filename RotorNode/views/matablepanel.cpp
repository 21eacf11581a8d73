// MaTablePanel: the page's layout, the grid of measurements and its clicks.
#include "RotorNode/views/matablepanel.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/views/mechmeasdlg.h"
#include "RotorNode/views/row_selection.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxDbVibro/ui/scalar_states_map.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace
{
// Builds the page and keeps its grid in step with the stored measurements. FillGrid runs the query
// on m_table and SetRow copies the table's current record into a grid row, with the measurement ID
// in a zero-width column. PositionOnRow goes the other way: it takes that ID and reads the record
// again into m_table. Both use the one m_table, so a new query replaces the record and the
// position of the one before. The edit and menu handlers start from a grid row and rely on this
// pairing.
constexpr int kCommentColumn = 3;
// SetRow writes the ID here as text and GetRowId reads it back, so the column must stay in the
// grid though it has no width.
constexpr int kIdColumn = 4;
// The width of the columns before the comment and of the row labels.
constexpr int kFixedWidth = 316;
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(MaTablePanel, wxPanel)
    EVT_BUTTON(ID_ROUTES_ADD, MaTablePanel::OnAdd)
    EVT_BUTTON(ID_ROUTES_DELETE, MaTablePanel::OnDelete)
    EVT_BUTTON(ID_ROUTES_CHANGE, MaTablePanel::OnChange)
    EVT_BUTTON(ID_ROUTES_REPORT, MaTablePanel::OnReport)
    EVT_BUTTON(ID_ROUTES_CHART, MaTablePanel::OnChart)
    EVT_BUTTON(ID_ROUTES_TREND, MaTablePanel::OnTrend)
    EVT_MENU_RANGE(ID_ROUTES_WAVEFORM, ID_ROUTES_SPECTRUM - 1, MaTablePanel::OnWaveformMenu)
    EVT_MENU_RANGE(ID_ROUTES_SPECTRUM, ID_ROUTES_ENVELOPE_SPECTRUM + kRoutesMenuPoints - 1,
                   MaTablePanel::OnSpectrumMenu)
    EVT_MENU_RANGE(ID_ROUTES_TREND, ID_ROUTES_TREND + kRoutesMenuPoints, MaTablePanel::OnTrendMenu)
    EVT_SIZE(MaTablePanel::OnSize)
    EVT_GRID_CMD_CELL_LEFT_CLICK(ID_ROUTES_GRID, MaTablePanel::OnCellClick)
    EVT_GRID_CMD_LABEL_LEFT_CLICK(ID_ROUTES_GRID, MaTablePanel::OnCellClick)
    EVT_GRID_CMD_CELL_LEFT_DCLICK(ID_ROUTES_GRID, MaTablePanel::OnCellDClick)
wxEND_EVENT_TABLE()
// clang-format on

MaTablePanel::MaTablePanel(wxWindow* parent, wxRotorNode* node)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER), m_node(node)
{
    wxDbMechanism* machine = m_node->GetMachine();
    m_table = std::make_unique<wxDbMechMeas>(machine->GetDb(), true);
    // With an empty grid no record has been read yet, and OnAdd still hands m_table to its dialog,
    // so its members need defined values from the start.
    m_table->ClearMemberVars();
    m_states = std::make_unique<wxScalarStatesMap>(machine->GetDb(), 16);

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* master = new wxBoxSizer(wxHORIZONTAL);
    master->Add(new wxStaticText(this, wxID_ANY, _("Master:")), 0, wxALL, 4);
    auto* name = new wxStaticText(this, wxID_ANY, " " + machine->GetMasterVibro());
    name->SetFont(name->GetFont().Bold());
    master->Add(name, 0, wxALL, 4);
    top->Add(master, 0, wxALIGN_RIGHT);

    auto* results = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Results"));
    // The grid is a child of the static box, not of the panel, as wxWidgets advises for controls
    // inside a wxStaticBoxSizer.
    m_grid = new wxGrid(results->GetStaticBox(), ID_ROUTES_GRID);
    m_grid->CreateGrid(0, 5, wxGrid::wxGridSelectRows);
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_grid->SetColLabelSize(20);
    m_grid->SetRowLabelSize(30);
    // Has to come before the widths are set: it lets the ID column take a width of 0.
    m_grid->SetColMinimalAcceptableWidth(0);
    m_grid->EnableDragGridSize(false);
    m_grid->EnableEditing(false);
    // The third label carries the machine's quantity and unit as they are now; FillGrid rewrites
    // rows only, never the labels.
    const wxString labels[] = {_("Date"), _("Hours in-service"),
                               _("Max ") + MeasureQuantityLabel(machine->AVS, machine->GetUnit()),
                               _("Comment"), wxString()};
    // The first three widths and the row labels take 80 + 104 + 100 + 30 = 314 pixels, which fits
    // in kFixedWidth. A change here needs a matching change there. The 500 of the comment column
    // is only a start value, as OnSize replaces it.
    const int widths[] = {80, 104, 100, 500, 0};
    for (int c = 0; c < 5; ++c)
    {
        m_grid->SetColLabelValue(c, labels[c]);
        m_grid->SetColSize(c, widths[c]);
    }
    results->Add(m_grid, 1, wxEXPAND | wxALL, 4);
    top->Add(results, 1, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const auto add = [this, buttons](int id, const wxString& label)
    { buttons->Add(new wxButton(this, id, label), 0, wxALL | wxALIGN_BOTTOM, 6); };
    add(ID_ROUTES_REPORT, _("Report"));
    add(ID_ROUTES_CHART, _("Chart"));
    add(ID_ROUTES_TREND, _("Trend"));
    // Pushes Add, Delete and Change to the right edge, apart from the three buttons that show
    // data.
    buttons->AddStretchSpacer();
    add(ID_ROUTES_ADD, _("Add"));
    add(ID_ROUTES_DELETE, _("Delete"));
    add(ID_ROUTES_CHANGE, _("Change"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);

    // FillGrid only ever enables the row buttons, so a list that starts empty has to disable them
    // here. The buttons must exist by now, because they are looked up by id.
    if (FillGrid() < 1)
        EnableRowButtons(false);
    // A machine without points has nothing to measure. EnableRowButtons leaves Add alone, so this
    // state lasts as long as the page.
    if (machine->GetPointCount() == 0)
        FindWindow(ID_ROUTES_ADD)->Disable();
    SetSizer(top);
    top->Fit(this);
    top->SetSizeHints(this);
}

// Defined here because the unique_ptr members point to types the header only declares; their
// destructors need the complete types.
MaTablePanel::~MaTablePanel() = default;

void MaTablePanel::EnableRowButtons(bool enable)
{
    for (const int id :
         {ID_ROUTES_REPORT, ID_ROUTES_CHART, ID_ROUTES_TREND, ID_ROUTES_DELETE, ID_ROUTES_CHANGE})
    {
        // Searches the children by id, so no button pointers are kept, and an id without a window
        // is passed over.
        if (wxWindow* button = FindWindow(id))
            button->Enable(enable);
    }
}

// Empties the grid and appends one row per record read. A failed query leaves the grid empty and
// returns 0, the same as a machine without measurements.
int MaTablePanel::FillGrid()
{
    const bool hadRows = m_grid->GetNumberRows() > 0;
    if (hadRows)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    m_table->SetWhereClause("MechID = ?", wxDbParams().AddULong(m_node->GetMachine()->ID));
    m_table->SetOrderByClause("Time");
    if (m_table->Query())
    {
        while (m_table->GetNext())
        {
            m_grid->AppendRows(1);
            SetRow(m_grid->GetNumberRows() - 1, true);
        }
    }
    const int rows = m_grid->GetNumberRows();
    // Enables the buttons only on the step from no rows to some. The opposite step is left to the
    // callers, which check the row count themselves.
    if (!hadRows && rows > 0)
        EnableRowButtons(true);
    return rows;
}

void MaTablePanel::SetRow(int row, bool setup)
{
    // Alignment and read-only flags stay with a row, so only a newly appended row needs them;
    // OnChange rewrites an existing row without them.
    if (setup)
    {
        for (int c = 0; c <= kCommentColumn; ++c)
            m_grid->SetReadOnly(row, c);
        m_grid->SetCellAlignment(row, 0, wxALIGN_CENTRE, wxALIGN_CENTRE);
        m_grid->SetCellAlignment(row, 1, wxALIGN_RIGHT, wxALIGN_CENTRE);
        m_grid->SetCellAlignment(row, 2, wxALIGN_RIGHT, wxALIGN_CENTRE);
    }
    m_grid->SetCellValue(row, 0, m_table->GetTime().FormatDate());
    wxFont font = m_grid->GetCellFont(row, 0);
    // The weight is set both ways because the font is read from the cell, which may still be bold
    // from an earlier call on the same row.
    font.SetWeight(m_table->IsFirst != 0 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    m_grid->SetCellFont(row, 0, font);
    m_grid->SetCellValue(row, 1, wxString::Format("%d", m_table->ResourceAt));
    // One decimal is shown, so 7.26 appears as 7.3; the record itself keeps the full value.
    m_grid->SetCellValue(row, 2, wxString::Format("%.1lf", m_table->MaxVal));
    // GetColour takes no state, so it is asked only after Find has succeeded for this one.
    if (m_states->Find(static_cast<int>(m_table->StateID)))
        m_grid->SetCellBackgroundColour(row, 2, m_states->GetColour());
    m_grid->SetCellValue(row, kCommentColumn, m_table->GetComment());
    m_grid->SetCellValue(row, kIdColumn, wxString::Format("%u", m_table->ID));
}

SQLUINTEGER MaTablePanel::GetRowId(int row) const
{
    return GridRowId(*m_grid, row, kIdColumn);
}

bool MaTablePanel::PositionOnRow(int row)
{
    const SQLUINTEGER id = GetRowId(row);
    // No stored record is looked up for ID 0, the answer for a row that holds none.
    if (id == 0)
        return false;
    m_table->SetWhereClause("ID = ?", wxDbParams().AddULong(id));
    // Reads the record from the database, not from the grid text, so callers work with all of its
    // current fields.
    return m_table->Query() && m_table->GetNext();
}

void MaTablePanel::PostRefresh()
{
    // Posted, not sent: the parent handles it from the event loop, after the handler that called
    // this has returned.
    if (wxWindow* parent = GetParent())
        wxPostEvent(parent, wxCommandEvent(wxEVT_MENU, ID_ROUTES_REFRESH));
}

void MaTablePanel::PopupAtButton(wxMenu& menu, const wxCommandEvent& event)
{
    wxPoint at = wxDefaultPosition;
    // Buttons are children of this panel, so their position is already in the coordinates
    // PopupMenu expects. Without a window as sender the default position stays, and the menu opens
    // at the mouse.
    if (auto* button = wxDynamicCast(event.GetEventObject(), wxWindow))
        at = button->GetPosition() + wxPoint(0, button->GetSize().y);
    PopupMenu(&menu, at);
}

void MaTablePanel::OnSize(wxSizeEvent& event)
{
    const int width = GetClientSize().x;
    // The comment column takes what the others leave: a client width of 816 gives it 500. Narrower
    // than the fixed part, it keeps its last width. The pointer test covers size events that come
    // before the constructor has made the grid.
    if (width > kFixedWidth && m_grid)
        m_grid->SetColSize(kCommentColumn, width - kFixedWidth);
    // Lets the default handling run too, which lays out the sizer.
    event.Skip();
}

void MaTablePanel::OnCellClick(wxGridEvent& event)
{
    // Label clicks arrive here as well, and for those wxGrid reports -1 as the row or the column.
    SelectRowsOnClick(*m_grid, event);
}

void MaTablePanel::OnCellDClick(wxGridEvent& event)
{
    wxCommandEvent change(wxEVT_BUTTON, ID_ROUTES_CHANGE);
    // OnChange ignores the event it gets and works on the grid cursor's row.
    OnChange(change);
    event.Skip(false);
}
