/*
 * Adds a state column to the chart window's grid and refills it whenever the cursor moves.
 * OnCursor lets the library handle the event first, then looks up each plot's data row at the
 * cursor's X and passes the state number in column 1 to ShowState. Grid row i belongs to plot i.
 */
#include "viewer/windows/dbchartwindow.h"

#include "viewer/windows/state_column.h"
#include "viewer/windows/window_creator.h"
#include "wxCurva/objects/curvaplot.h"
#include "wxCurva/windows/curvachartex.h"

#include <wx/grid.h>

namespace
{
// The plot style whose value holds until the next row: its state is the row's at or below the cursor.
constexpr int kStepStyle = 3;
} // namespace

wxDbChartWindow::wxDbChartWindow(wxWindow* parent, wxCurvaChartEx* chart, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxCurvaWindow(parent, chart, wxID_ANY, pos, size, style)
{
    AddStateColumn(Grid());
}

void wxDbChartWindow::OnCursor(wxCommandEvent& event)
{
    wxCurvaWindow::OnCursor(event);
    wxCurvaChartEx& chart = ChartEx();
    wxGrid& grid = Grid();
    for (unsigned i = 0; i < chart.PlotNums(); ++i)
    {
        const int row = static_cast<int>(i);
        if (row >= grid.GetNumberRows())
            break;
        const vData& data = chart.Plot(i).Data();
        if (data.GetSize() > 0 && m_states && data.GetColumns() > 1 && chart.CursorNums() > 0 && data.GetX())
        {
            const double x = chart.GetCursorX();
            // With rows at 0 and 10 minutes and the cursor at 9, mode -1 finds the row at 0 and
            // mode 0 the one at 10.
            const int mode = chart.Plot(i).GetStyle() == kStepStyle ? -1 : 0;
            const int index = data.GetX()->FindIndex(x, mode);
            const int state = static_cast<int>(data.GetValue(static_cast<unsigned>(index), 1));
            ShowState(grid, row, *m_states, state);
        }
        else
            grid.SetCellValue(row, kStateColumn, wxString());
    }
}

wxWindow* wxDbChartWindow::Create(wxWindow* parent, const wxString& name, long style)
{
    return CreateDbWindow<wxDbChartWindow, wxCurvaChartEx>(parent, name, style);
}
