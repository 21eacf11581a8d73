// The vector charts' chart: its start line and distance text, the distance of the first cursor from the
// start line with and without snapping, and the start line moved by a double click.

#include "wxDbChart/dataviewchart.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <algorithm>
#include <vector>

namespace
{
class DataViewChart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Chart", wxDefaultPosition, wxSize(900, 600));
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
        chart = new wxDataViewChartEx(frame);
        chart->SetClientSize(700, 400);
        chart->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        frame->Show();
        chart->Refresh();
        chart->Update();
        // X runs over as many units as the plot area has pixels, so a cursor pixel is its X value.
        width = chart->PlotArea().GetBounds().width;
        chart->AxisX().SetRange(0, width);
    }
    void TearDown() override { frame->Destroy(); }

    // A plot over X 0, step, 2 step ... past the plot area.
    void AddPlot(double step)
    {
        std::vector<double> y(static_cast<size_t>(width / step) + 2, 1.0);
        chart->AddPlot("P", static_cast<unsigned>(y.size()), y.data(), step, 0.0, *wxBLUE_PEN);
    }

    wxFrame* frame = nullptr;
    wxDataViewChartEx* chart = nullptr;
    int width = 0;
    std::vector<int> commands;
};
} // namespace

TEST_F(DataViewChart, StartsWithTheStartLineAtZeroAndAnEmptyDistance)
{
    ASSERT_EQ(chart->LineNums(), 1u);
    EXPECT_EQ(chart->Line(0).GetVal(), 0);
    EXPECT_EQ(chart->Line(0).GetAxis(), -1);
    EXPECT_EQ(chart->Line(0).Pen().GetColour(), wxColour(24, 96, 24));
    ASSERT_EQ(chart->TextNums(), 1u);
    EXPECT_TRUE(chart->Text(0).GetText().empty());
    EXPECT_EQ(chart->Text(0).GetBind(), 0x200);
    EXPECT_EQ(chart->Text(0).GetAlignment(), 0x600);
    ASSERT_EQ(chart->CursorNums(), 1u);
}

TEST_F(DataViewChart, DistanceFromTheStartLineRightAlignedInTwelveCharacters)
{
    ASSERT_GT(width, 300);
    AddPlot(7);
    chart->Line(0).SetVal(100);
    chart->CursorGoToXY(0, 250, 50);
    chart->UpdateCursorDistance();
    EXPECT_EQ(chart->Text(0).GetText(), "dx=     +150.00");

    // Snapped, both ends go to the nearest argument of the plot: 252 and 98.
    chart->Cursor(0).SetSnap(true);
    chart->UpdateCursorDistance();
    EXPECT_EQ(chart->Text(0).GetText(), "dx=     +154.00");

    // Before the start line the distance is negative.
    chart->Cursor(0).SetSnap(false);
    chart->CursorGoToXY(0, 40, 50);
    chart->UpdateCursorDistance();
    EXPECT_EQ(chart->Text(0).GetText(), "dx=     -60.000");
}

TEST_F(DataViewChart, DoubleClickInThePlotAreaMovesTheStartLineToTheCursor)
{
    const wxRect area = chart->PlotArea().GetBounds();
    chart->CursorGoToXY(0, 120, 50);
    chart->OnDoubleClick(area.x + 120, area.y + area.height / 2);
    EXPECT_EQ(chart->Line(0).GetVal(), 120);
    EXPECT_EQ(chart->Text(0).GetText(), "dx=     +0.0000");
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), wxID_VECTOR_START_LINE), 1);

    // Outside the plot area nothing moves and nothing is sent.
    commands.clear();
    chart->CursorGoToXY(0, 200, 50);
    chart->OnDoubleClick(area.x + 200, area.GetBottom() + 20);
    EXPECT_EQ(chart->Line(0).GetVal(), 120);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), wxID_VECTOR_START_LINE), 0);
}
