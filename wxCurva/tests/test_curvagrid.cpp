// The plot grid of a chart window: its rows follow the plots, a double click hides a plot, the value column
// is written only when its text changes, the rows take the plot area's colours, and a grid filled before it
// has a size repaints nothing outside it.

#include "windowfixture.h"

#include "wxCurva/windows/curvagrid.h"

#include <string>

namespace
{
class PlotGrid : public WindowTest
{
protected:
    wxCurvaGrid& Grid() { return static_cast<wxCurvaGrid&>(window->Grid()); }

    wxCurvaRender* Sample(int row)
    {
        wxGridCellRenderer* renderer = Grid().GetCellRenderer(row, 0);
        auto* sample = dynamic_cast<wxCurvaRender*>(renderer);
        renderer->DecRef();
        return sample;
    }
};

// Counts the writes into the cells.
class CountingTable : public wxGridStringTable
{
public:
    CountingTable() : wxGridStringTable(0, 7) {}
    void SetValue(int row, int col, const wxString& value) override
    {
        ++writes;
        wxGridStringTable::SetValue(row, col, value);
    }
    int writes = 0;
};
} // namespace

TEST_F(PlotGrid, RowsFollowThePlotsWithTheirAxesRanges)
{
    wxCurvaGrid& grid = Grid();
    ASSERT_EQ(3, grid.GetNumberRows());
    ASSERT_EQ(7, grid.GetNumberCols());
    EXPECT_EQ("Speed", grid.GetCellValue(0, 1));
    EXPECT_EQ("Load", grid.GetCellValue(2, 1));
    // A plot without unit shows its axis's unit.
    EXPECT_EQ("rpm", grid.GetCellValue(0, 2));
    EXPECT_EQ("%", grid.GetCellValue(2, 2));
    EXPECT_EQ("0.0", grid.GetCellValue(1, 3));
    EXPECT_EQ("2000.0", grid.GetCellValue(1, 4));
    EXPECT_EQ("50.0", grid.GetCellValue(2, 4));
    EXPECT_EQ("", grid.GetCellValue(0, 5));
    EXPECT_EQ(2, Sample(0)->GetSampleWidth());
    EXPECT_EQ(wxPENSTYLE_DOT, Sample(1)->GetSampleStyle());
    EXPECT_EQ(wxColour(*wxRED), grid.GetCellTextColour(0, 0));
}

TEST_F(PlotGrid, DoubleClickHidesAndShowsThePlotKeepingItsColours)
{
    wxCurvaGrid& grid = Grid();
    const wxColour background = grid.GetCellBackgroundColour(0, 1);
    wxGridEvent click(grid.GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, &grid, 0, 1);
    grid.GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(chart->Plot(0).GetVisible());
    EXPECT_EQ(0, Sample(0)->GetSampleWidth());
    EXPECT_EQ(background, grid.GetCellBackgroundColour(0, 1));
    grid.GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(chart->Plot(0).GetVisible());
    EXPECT_EQ(2, Sample(0)->GetSampleWidth());
}

TEST_F(PlotGrid, AnUnchangedValueTextIsNotWritten)
{
    auto* table = new CountingTable;
    Grid().SetTable(table, true, wxGrid::wxGridSelectRows);
    Grid().Update();
    Grid().SetVal(1, 6.04);
    const int written = table->writes;
    EXPECT_EQ("6.0", Grid().GetCellValue(1, 5));
    Grid().SetVal(1, 5.96);
    EXPECT_EQ(written, table->writes);
    Grid().SetVal(1, 6.2);
    EXPECT_EQ(written + 1, table->writes);
    EXPECT_EQ("6.2", Grid().GetCellValue(1, 5));
    // Rows beyond the grid are ignored.
    Grid().SetVal(3, 1.0);
    Grid().ClearVal(3);
    EXPECT_EQ(written + 1, table->writes);
}

TEST_F(PlotGrid, RowsTakeTheColouredPlotAreaWithInvertedText)
{
    chart->PlotArea().Brush() = wxBrush(wxColour(0, 0, 64), wxBRUSHSTYLE_SOLID);
    Grid().Update();
    EXPECT_EQ(wxColour(0, 0, 64), Grid().GetCellBackgroundColour(2, 0));
    EXPECT_EQ(wxColour(255, 255, 191), Grid().GetCellTextColour(2, 3));
    EXPECT_EQ(wxColour(*wxGREEN), Grid().GetCellTextColour(2, 0));

    chart->PlotArea().Brush() = *wxTRANSPARENT_BRUSH;
    chart->SetBackgroundColour(wxColour(200, 200, 200));
    Grid().Update();
    EXPECT_EQ(wxColour(200, 200, 200), Grid().GetCellBackgroundColour(0, 6));
    EXPECT_EQ(wxColour(55, 55, 55), Grid().GetCellTextColour(0, 6));
}

TEST_F(PlotGrid, SelectingARowMakesItsPlotActive)
{
    chart->SetActivePlot(1);
    wxGridEvent same(Grid().GetId(), wxEVT_GRID_SELECT_CELL, &Grid(), 1, 0);
    Grid().GetEventHandler()->ProcessEvent(same);
    EXPECT_EQ(1u, chart->GetActivePlot());
    wxGridEvent other(Grid().GetId(), wxEVT_GRID_SELECT_CELL, &Grid(), 2, 0);
    Grid().GetEventHandler()->ProcessEvent(other);
    EXPECT_EQ(2u, chart->GetActivePlot());
    EXPECT_EQ(1, other.GetExtraLong());
}

TEST_F(PlotGrid, AChartWithoutPlotsGivesNoRows)
{
    while (chart->DelPlot(0))
    {
    }
    const int width = Grid().GetColSize(1);
    Grid().Update();
    EXPECT_EQ(0, Grid().GetNumberRows());
    EXPECT_EQ(width, Grid().GetColSize(1));
}

// A window made in a shown frame fills its grid before it has a size: the columns are sized with nothing
// repainted over a negative rectangle, which the toolkit's drawing library reports on the standard error.
TEST_F(PlotGrid, AGridFilledBeforeItHasASizeRepaintsNoNegativeRectangle)
{
    auto* copy = static_cast<wxCurvaChartEx*>(chart->Clone(m_frame));
    testing::internal::CaptureStderr();
    auto* unsized = new wxCurvaWindow(m_frame, copy, wxID_ANY);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string::npos, printed.find("Invalid rectangle")) << printed;
    EXPECT_EQ(3, unsized->Grid().GetNumberRows());
    EXPECT_EQ("Torque", unsized->Grid().GetCellValue(1, 1));
}
