// How the machine's pages find their grid rows: the rows a command works on, the stored ID a row keeps in
// a hidden column, and the selection by mouse (a click selects its row alone, Shift a range from the last
// selected row, Control toggles the row; a click on a row label moves the cursor there).
#pragma once

#include <sql.h>

#include <vector>

class wxGrid;
class wxGridEvent;

// The selected rows, or the cursor's row when none is selected and the grid has rows.
std::vector<int> TargetRows(const wxGrid& grid);
// The ID that row keeps in column as a number; 0 for a row outside the grid or a cell that holds none.
SQLUINTEGER GridRowId(const wxGrid& grid, int row, int column);

// Handles a left click on a cell or label of grid; the grid's own handling goes on only for a row label.
void SelectRowsOnClick(wxGrid& grid, wxGridEvent& event);
