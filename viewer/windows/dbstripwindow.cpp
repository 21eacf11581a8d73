/*
 * Adds a state column to the strip window's grid and a clock to its chart, and refreshes both with
 * each step. AddStep writes the states and the time first, then leaves the values to the library's
 * AddStep, whose result it returns. The state at index i goes to grid row i.
 */
#include "viewer/windows/dbstripwindow.h"

#include "viewer/windows/state_column.h"
#include "viewer/windows/window_creator.h"
#include "wxCurva/control/curvastrip.h"
#include "wxCurva/objects/curvaobjects.h"
#include "wxCurva/windows/curvastripex.h"

#include <wx/datetime.h>
#include <wx/grid.h>

wxDbStripWindow::wxDbStripWindow(wxWindow* parent, wxStripChartEx* chart, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxStripWindow(parent, chart, wxID_ANY, pos, size, style)
{
    AddStateColumn(Grid());
    const wxFont font(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT, false);
    wxCurvaText clock(wxString(), wxPoint(0, 0), font, *wxBLACK, *wxWHITE, wxTRANSPARENT, 0, 0);
    clock.SetAlignment(wxCURVA_ALIGN_RIGHT);
    // AddStep rewrites text 0, so the clock works only while it is the chart's first text.
    Chart().AddText(wxCurvaTextObj(clock, wxCURVA_ALIGN_RIGHT, 0, 0.0, 0.0));
}

bool wxDbStripWindow::AddStep(double x, const double* values, const int* states, unsigned n)
{
    wxGrid& grid = Grid();
    // Bounded by both n and the grid's rows; without a map the cells are left as they are.
    for (unsigned i = 0; m_states && i < n && static_cast<int>(i) < grid.GetNumberRows(); ++i)
        ShowState(grid, static_cast<int>(i), *m_states, states[i]);
    if (Chart().TextNums() > 0)
        Chart().Text(0).SetText(wxDateTime::Now().Format("%x %X"));
    return wxStripWindow::AddStep(x, values, n);
}

wxWindow* wxDbStripWindow::Create(wxWindow* parent, const wxString& name, long style)
{
    return CreateDbWindow<wxDbStripWindow, wxStripChartEx>(parent, name, style);
}
