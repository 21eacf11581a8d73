/*
 * Adds a State column to the plot grid and refreshes it when the chart cursor moves. OnCursor
 * hands the cursor X to ShowPlotState for each plot, which finds the data row, reads the state
 * number from data column 1 and looks it up in the borrowed map. Grid row i stands for plot i.
 */
#include "RotorNode/vectors/dbchartwindow.h"

#include "wxCurva/control/chartbase.h"
#include "wxCurva/objects/curvaplot.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxDbVibro/ui/scalar_states_map.h"

#include <wx/grid.h>
#include <wx/intl.h>

namespace
{
// The plot style drawn as steps, whose value holds until the next row.
constexpr int kStepsStyle = 3;
} // namespace

wxDbChartWindow::wxDbChartWindow(wxWindow* parent, wxCurvaChartEx* chart, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxCurvaWindow(parent, chart, wxID_ANY, pos, size, style)
{
    wxGrid& grid = Grid();
    // Inserting moves the columns from this index on one place right, which is what puts
    // Description at kTrendGridDescription.
    grid.InsertCols(kTrendGridState, 1);
    grid.SetColLabelValue(kTrendGridState, _("State"));
    grid.SetColSize(kTrendGridState, 100);
}

wxDbChartWindow::~wxDbChartWindow() = default;

void wxDbChartWindow::OnCursor(wxCommandEvent& event)
{
    wxCurvaWindow::OnCursor(event);
    wxCurvaChartEx& chart = ChartEx();
    // Without a cursor there is no X to look up, so the cells keep what they last showed.
    if (chart.CursorNums() == 0)
        return;
    const double x = chart.GetCursorX();
    for (unsigned i = 0; i < chart.PlotNums(); ++i)
        ShowPlotState(static_cast<int>(i), x);
}

void wxDbChartWindow::ShowPlotState(int plot, double x)
{
    wxGrid& grid = Grid();
    const wxCurvaPlotAttr& attr = Chart().Plot(static_cast<unsigned>(plot));
    const vData& data = attr.Data();
    if (data.GetSize() > 0 && m_stateMap && data.GetColumns() > 1 && data.GetX())
    {
        // With rows at 0 and 10 and the cursor at 8, a plot in steps reads row 0, whose value
        // still holds there; another plot reads row 1.
        const int row = data.GetX()->FindIndex(x, attr.GetStyle() == kStepsStyle ? -1 : 0);
        if (row < 0 || row >= static_cast<int>(data.GetSize()))
            return;
        const int state = static_cast<int>(data.GetValue(static_cast<unsigned>(row), 1));
        // Find has to come before Current below, which gives the state it found.
        if (!m_stateMap->Find(state) || plot >= grid.GetNumberRows())
            return;
        const wxScalarState* current = m_stateMap->Current();
        // While the cursor moves within one state the cell is not rewritten.
        if (grid.GetCellValue(plot, kTrendGridState) == current->name)
            return;
        grid.SetCellValue(plot, kTrendGridState, current->name);
        grid.SetCellBackgroundColour(plot, kTrendGridState, current->colour);
        return;
    }
    if (plot < grid.GetNumberRows())
        grid.SetCellValue(plot, kTrendGridState, wxString());
}
