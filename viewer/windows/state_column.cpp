/*
 * Adds a state column to a plot grid and fills its cells. AddStateColumn must run before
 * ShowState, which first looks the state up in the map and then reads the found entry's name and
 * colour.
 */
#include "viewer/windows/state_column.h"

#include "wxDbVibro/ui/scalar_states_map.h"

#include <wx/grid.h>
#include <wx/intl.h>

void AddStateColumn(wxGrid& grid)
{
    grid.SetColSize(3, 60);
    grid.SetColSize(4, 60);
    grid.SetColSize(5, 80);
    // The old column 6 moves to 7, which is kDescriptionColumn.
    grid.InsertCols(kStateColumn, 1);
    grid.SetColLabelValue(kStateColumn, _("State"));
    grid.SetColSize(kStateColumn, 100);
    grid.SetColLabelValue(kDescriptionColumn, _("Description"));
}

bool ShowState(wxGrid& grid, int row, wxScalarStatesMap& states, int state)
{
    if (!states.Find(state))
        return false;
    const wxString name = states.GetName();
    if (grid.GetCellValue(row, kStateColumn) != name)
    {
        grid.SetCellValue(row, kStateColumn, name);
        grid.SetCellBackgroundColour(row, kStateColumn, states.GetColour());
    }
    return true;
}
