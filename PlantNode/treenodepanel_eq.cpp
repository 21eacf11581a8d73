/*
 * Shows the node's parameters in a two-column grid and lets the user rearrange them there. The
 * constructor copies the names and values into the grid, the button handlers change only the grid,
 * and Validate writes the result back to the node in one call, so a panel closed without it
 * changes nothing. The handlers and Validate first end a cell edit in progress and then read the
 * grid. Delete works on the selected rows if there are any, while copy, up and down go by the grid
 * cursor.
 */
#include "PlantNode/treenodepanel_eq.h"

#include "PlantNode/plantnode.h"
#include "wxUtils/resource_bitmap.h"

#include <wx/bmpbuttn.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include <algorithm>
#include <functional>

namespace
{
// The event table covers delete to down as one range, so these ids must stay consecutive. Add lies
// outside the range and is therefore never disabled.
enum
{
    ID_ADD = 3000,
    ID_DELETE,
    ID_COPY,
    ID_UP,
    ID_DOWN
};

enum
{
    COL_NAME,
    COL_VALUE
};
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxTreeNodePanelEq, wxTreeNodePanelBase)
    EVT_BUTTON(ID_ADD, wxTreeNodePanelEq::OnAdd)
    EVT_BUTTON(ID_DELETE, wxTreeNodePanelEq::OnDelete)
    EVT_BUTTON(ID_COPY, wxTreeNodePanelEq::OnCopy)
    EVT_BUTTON(ID_UP, wxTreeNodePanelEq::OnUp)
    EVT_BUTTON(ID_DOWN, wxTreeNodePanelEq::OnDown)
    EVT_UPDATE_UI_RANGE(ID_DELETE, ID_DOWN, wxTreeNodePanelEq::OnUpdateUI)
wxEND_EVENT_TABLE()
// clang-format on

wxTreeNodePanelEq::wxTreeNodePanelEq(wxWindow* parent, wxTreeNodeBase* node)
    : wxTreeNodePanelBase(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      m_node(static_cast<wxPlantNode*>(node))
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // wxWANTS_CHARS lets the grid receive keys such as Tab and Enter, which the panel's tab
    // traversal would otherwise use for moving between controls.
    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    const wxArrayString& names = m_node->GetNames();
    const wxArrayString& values = m_node->GetValues();
    // Selection goes by whole rows, which is what OnDelete reads back. A node without parameters
    // gives a grid with headings and no rows.
    m_grid->CreateGrid(static_cast<int>(names.size()), 2, wxGrid::wxGridSelectRows);
    m_grid->SetColLabelSize(20);
    m_grid->SetRowLabelSize(30);
    m_grid->SetColSize(COL_NAME, 100);
    m_grid->SetColSize(COL_VALUE, 300);
    m_grid->SetColLabelValue(COL_NAME, _("Parameter"));
    m_grid->SetColLabelValue(COL_VALUE, _("Value"));
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    for (size_t i = 0; i < names.size(); ++i)
    {
        m_grid->SetCellValue(static_cast<int>(i), COL_NAME, names[i]);
        m_grid->SetCellValue(static_cast<int>(i), COL_VALUE, values[i]);
    }
    sizer->Add(m_grid, 1, wxEXPAND | wxALL, 2);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    AddButton(buttons, ID_ADD, "IDC_BITMAP_ADD", wxART_PLUS, _("Add item"));
    AddButton(buttons, ID_DELETE, "IDC_BITMAP_DEL", wxART_DELETE, _("Delete item"));
    AddButton(buttons, ID_COPY, "IDC_BITMAP_COPY", wxART_COPY, _("Copy item"));
    AddButton(buttons, ID_UP, "IDC_BITMAP_UP", wxART_GO_UP, _("Move item up"));
    AddButton(buttons, ID_DOWN, "IDC_BITMAP_DOWN", wxART_GO_DOWN, _("Move item down"));
    sizer->Add(buttons, 0, wxEXPAND, 0);
    SetSizer(sizer);
}

void wxTreeNodePanelEq::AddButton(wxSizer* sizer, int id, const wxString& bitmap, const wxArtID& fallback,
                                  const wxString& tooltip)
{
    auto* button = new wxBitmapButton(this, id, GetResourceBitmap(bitmap, fallback));
    button->SetToolTip(tooltip);
    sizer->Add(button, 0, wxALL, 2);
}

void wxTreeNodePanelEq::EndCellEdit()
{
    // Disabling the edit control also saves its text into the cell; without this the text being
    // typed would be missing from what the callers read.
    if (m_grid->IsCellEditControlEnabled())
        m_grid->DisableCellEditControl();
}

void wxTreeNodePanelEq::AppendSelectedRow(const wxString& name, const wxString& value)
{
    m_grid->AppendRows(1);
    const int row = m_grid->GetNumberRows() - 1;
    m_grid->SetCellValue(row, COL_NAME, name);
    m_grid->SetCellValue(row, COL_VALUE, value);
    // Selecting without the add flag drops any earlier selection, so only the new row is selected
    // afterwards.
    m_grid->SelectRow(row);
}

void wxTreeNodePanelEq::OnAdd(wxCommandEvent&)
{
    EndCellEdit();
    AppendSelectedRow(wxString(), wxString());
}

void wxTreeNodePanelEq::OnDelete(wxCommandEvent&)
{
    EndCellEdit();
    wxArrayInt rows = m_grid->GetSelectedRows();
    if (rows.empty())
    {
        // Without a selection the cursor's row goes. The cursor row is -1 when the grid has no
        // cursor, hence the range check.
        const int cursor = m_grid->GetGridCursorRow();
        if (cursor >= 0 && cursor < m_grid->GetNumberRows())
            m_grid->DeleteRows(cursor);
        return;
    }
    // From the highest row down, so that every deletion leaves the rows still to go where they were.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    // Holds back repainting until the end of the method, so that several deletions are drawn once.
    wxGridUpdateLocker batch(m_grid);
    for (const int row : rows)
        m_grid->DeleteRows(row);
}

void wxTreeNodePanelEq::OnCopy(wxCommandEvent&)
{
    EndCellEdit();
    // The row is taken from the cursor and not from the selection, so one click copies one row
    // however many are selected.
    const int cursor = m_grid->GetGridCursorRow();
    if (cursor >= 0 && cursor < m_grid->GetNumberRows())
        AppendSelectedRow(m_grid->GetCellValue(cursor, COL_NAME), m_grid->GetCellValue(cursor, COL_VALUE));
}

// The rows must be neighbours and both must exist, which OnUp and OnDown check beforehand. The
// cursor is moved by a single step, so with rows further apart it would not land on the moved row.
void wxTreeNodePanelEq::MoveRow(int from, int to)
{
    for (const int col : {COL_NAME, COL_VALUE})
    {
        // Kept aside because the next line overwrites this cell.
        const wxString moved = m_grid->GetCellValue(from, col);
        m_grid->SetCellValue(from, col, m_grid->GetCellValue(to, col));
        m_grid->SetCellValue(to, col, moved);
    }
    // Moving the cursor without extending the selection clears it: the moved row is selected after.
    if (to < from)
        m_grid->MoveCursorUp(false);
    else
        m_grid->MoveCursorDown(false);
    m_grid->SelectRow(to);
}

void wxTreeNodePanelEq::OnUp(wxCommandEvent&)
{
    EndCellEdit();
    const int cursor = m_grid->GetGridCursorRow();
    // Row 0 has nothing above it; the test also excludes -1, the value for no cursor.
    if (cursor > 0 && cursor < m_grid->GetNumberRows())
        MoveRow(cursor, cursor - 1);
}

void wxTreeNodePanelEq::OnDown(wxCommandEvent&)
{
    EndCellEdit();
    const int cursor = m_grid->GetGridCursorRow();
    // The last row has nothing below it: of five rows, row 4 stays and row 3 is the last that can
    // move down.
    if (cursor >= 0 && cursor < m_grid->GetNumberRows() - 1)
        MoveRow(cursor, cursor + 1);
}

void wxTreeNodePanelEq::OnUpdateUI(wxUpdateUIEvent& event)
{
    const int rows = m_grid->GetNumberRows();
    const int cursor = m_grid->GetGridCursorRow();
    switch (event.GetId())
    {
        case ID_UP:
            event.Enable(rows >= 2 && cursor > 0);
            break;
        case ID_DOWN:
            event.Enable(rows >= 2 && cursor < rows - 1);
            break;
        default:
            // Delete and copy need no selection, only a row to work on.
            event.Enable(rows > 0);
            break;
    }
}

// Returns true whatever the grid holds, so the panel itself never keeps the dialog open. Rows
// without a name are dropped silently together with their values.
bool wxTreeNodePanelEq::Validate()
{
    EndCellEdit();
    wxArrayString names;
    wxArrayString values;
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
    {
        const wxString name = m_grid->GetCellValue(row, COL_NAME);
        // Only a truly empty name counts as missing: names are not trimmed, and duplicates pass.
        if (name.empty())
            continue;
        // Name and value are added together, after the check, so that equal indexes in the two
        // arrays still belong to one parameter when rows are skipped.
        names.Add(name);
        values.Add(m_grid->GetCellValue(row, COL_VALUE));
    }
    m_node->SetParameters(names, values);
    return true;
}
