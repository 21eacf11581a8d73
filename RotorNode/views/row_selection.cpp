/*
 * Turns the state of a wxGrid into rows and record IDs, and replaces the grid's own click
 * selection by one that works on whole rows. TargetRows gives the row indexes, GridRowId turns an
 * index into the ID kept in a cell, and SelectRowsOnClick makes the selection that TargetRows
 * later reads.
 */
#include "RotorNode/views/row_selection.h"

#include <wx/grid.h>

#include <algorithm>

std::vector<int> TargetRows(const wxGrid& grid)
{
    std::vector<int> rows;
    for (const int row : grid.GetSelectedRows())
        rows.push_back(row);
    // The cursor row is -1 while the grid has no cursor, so row 0 is taken then.
    if (rows.empty() && grid.GetNumberRows() > 0)
        rows.push_back(std::max(grid.GetGridCursorRow(), 0));
    return rows;
}

SQLUINTEGER GridRowId(const wxGrid& grid, int row, int column)
{
    unsigned long id = 0;
    if (row < 0 || row >= grid.GetNumberRows() || !grid.GetCellValue(row, column).ToULong(&id, 10))
        return 0;
    return static_cast<SQLUINTEGER>(id);
}

void SelectRowsOnClick(wxGrid& grid, wxGridEvent& event)
{
    const int row = event.GetRow();
    const int col = event.GetCol();
    if (row >= 0 && col < 0)
    {
        grid.SetGridCursor(row, 0);
        event.Skip();
        return;
    }
    if (row < 0)
        return;
    if (event.ShiftDown())
    {
        const wxArrayInt selected = grid.GetSelectedRows();
        if (selected.empty())
            grid.SelectRow(row);
        else
        {
            // With row 5 last in the list, a click on row 2 selects rows 2 to 5.
            const int from = selected.back();
            grid.ClearSelection();
            grid.SelectBlock(std::min(from, row), 0, std::max(from, row), grid.GetNumberCols() - 1);
        }
    }
    else if (event.ControlDown())
    {
        if (grid.IsInSelection(row, 0))
            grid.DeselectRow(row);
        else
            grid.SelectRow(row, true);
    }
    else
        grid.SelectRow(row);
    grid.SetGridCursor(row, std::max(col, 0));
}
