// The column "State" of the viewer's chart windows: inserted into the plot grid before the description,
// and filled from the map of value states.
#pragma once

class wxGrid;
class wxScalarStatesMap;

// The grid column of a plot's state and of its description.
constexpr int kStateColumn = 6;
constexpr int kDescriptionColumn = 7;

// Widths of the value columns, the column "State" before the library's description.
void AddStateColumn(wxGrid& grid);
// The state's name and colour into row's state cell when the map knows state and the cell does not
// show it yet; whether the map knew it.
bool ShowState(wxGrid& grid, int row, wxScalarStatesMap& states, int state);
