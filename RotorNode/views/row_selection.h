// How the machine's pages select grid rows with the mouse: a click selects its row alone, Shift a range
// from the last selected row, Control toggles the row; a click on a row label moves the cursor there.
#pragma once

class wxGrid;
class wxGridEvent;

// Handles a left click on a cell or label of grid; the grid's own handling goes on only for a row label.
void SelectRowsOnClick(wxGrid& grid, wxGridEvent& event);
