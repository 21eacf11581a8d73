// wxMechTemplateDlg: the rows of the points grid, added, inserted, deleted and moved.
#include "RotorNode/templates/mechtemplatedlg.h"

#include <wx/grid.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <vector>

// The grid takes over the new editor, so nothing here deletes it. Each ID cell gets its own, which
// is why added and inserted rows have to pass through here too.
void wxMechTemplateDlg::SetIdEditor(int row)
{
    m_grid->SetCellEditor(row, 0, new wxGridCellTextEditor(static_cast<size_t>(m_maxIdLength)));
}

void wxMechTemplateDlg::EnableRowButtons()
{
    // Deleting needs one row and moving needs two, so this has to run again whenever the number of
    // rows changes.
    const int rows = m_grid->GetNumberRows();
    FindWindow(ID_TEMPLATE_DELETE)->Enable(rows > 0);
    FindWindow(ID_TEMPLATE_UP)->Enable(rows > 1);
    FindWindow(ID_TEMPLATE_DOWN)->Enable(rows > 1);
}

void wxMechTemplateDlg::EditIdCell(int row)
{
    m_grid->SetFocus();
    // The edit control opens at the grid cursor, so the cursor has to be moved first.
    m_grid->SetGridCursor(row, 0);
    m_grid->EnableCellEditControl();
}

void wxMechTemplateDlg::StartRow(int row)
{
    EnableRowButtons();
    m_grid->SetFocus();
    m_grid->SetGridCursor(row, 0);
    m_grid->SelectRow(row);
    // The length-limited editor must be in place before the cell opens, or the default one without
    // the limit would appear.
    SetIdEditor(row);
    m_grid->EnableCellEditControl();
}

void wxMechTemplateDlg::OnAddRow(wxCommandEvent&)
{
    // Closing the edit control stores its text in the cell it belongs to before the rows change.
    m_grid->DisableCellEditControl();
    m_grid->AppendRows(1);
    StartRow(m_grid->GetNumberRows() - 1);
}

void wxMechTemplateDlg::OnInsertRow(wxCommandEvent&)
{
    m_grid->DisableCellEditControl();
    const int current = m_grid->GetGridCursorRow();
    // Without a current cell, as in an empty grid, the cursor row is -1 and the new row goes to
    // the end.
    if (current < 0)
    {
        m_grid->AppendRows(1);
        StartRow(m_grid->GetNumberRows() - 1);
        return;
    }
    // With the cursor on row 2 the new row becomes row 2 and the former row 2 becomes row 3.
    m_grid->InsertRows(current, 1);
    StartRow(current);
}

void wxMechTemplateDlg::OnDeleteRows(wxCommandEvent&)
{
    m_grid->DisableCellEditControl();
    if (m_grid->GetNumberRows() == 0)
    {
        EnableRowButtons();
        return;
    }
    const wxArrayInt selected = m_grid->GetSelectedRows();
    std::vector<int> rows(selected.begin(), selected.end());
    // Without a selection the row under the cursor is deleted.
    if (rows.empty() && m_grid->GetGridCursorRow() >= 0)
        rows.push_back(m_grid->GetGridCursorRow());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (!rows.empty() && wxMessageBox(_("This will delete selected points!\n") + _("Are You sure?"),
                                      _("Confirm deleting"), wxYES_NO | wxICON_WARNING, this) == wxYES)
    {
        // Deleting from the bottom keeps the remaining indices valid: for rows 1 and 3, removing 1
        // first would turn 3 into 2.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            m_grid->DeleteRows(*row, 1);
    }
    EnableRowButtons();
}

// Both callers check that row to exists. Only the texts are exchanged, since the ID editors have
// the same limit in every row.
void wxMechTemplateDlg::MoveCurrentRow(int to)
{
    m_grid->DisableCellEditControl();
    const int from = m_grid->GetGridCursorRow();
    for (int col = 0; col < 2; ++col)
    {
        const wxString moved = m_grid->GetCellValue(from, col);
        m_grid->SetCellValue(from, col, m_grid->GetCellValue(to, col));
        m_grid->SetCellValue(to, col, moved);
    }
    m_grid->SetGridCursor(to, 0);
    m_grid->SelectRow(to);
}

void wxMechTemplateDlg::OnUp(wxCommandEvent&)
{
    // The test below rules out the first row as well as -1 for no current cell.
    const int current = m_grid->GetGridCursorRow();
    if (current > 0)
        MoveCurrentRow(current - 1);
}

void wxMechTemplateDlg::OnDown(wxCommandEvent&)
{
    const int current = m_grid->GetGridCursorRow();
    if (current >= 0 && current < m_grid->GetNumberRows() - 1)
        MoveCurrentRow(current + 1);
}
