// The chart with cursors: plot hand-over, cursors moved by mouse and keys with and without snapping, the plot
// under the pointer, cursors kept in place across resizing and deleting, the overlay that a cursor keeps
// only while it moves, and redraws of new data over the kept fixed part.

#include "chartfixture.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
using CurvaChart = ChartTest;

// Pixel of an X value on the 500-pixel plot over X 0..100: five pixels a unit.
int PixelOfX(double x)
{
    return static_cast<int>(x * 5);
}
} // namespace

TEST_F(CurvaChart, CursorsKeepAnOverlayOnlyWhileTheyMove)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    chart->AddCursor();
    wxCurvaCursor& cursor = chart->Cursor();
    cursor.Pen() = wxPen(wxColour(250, 0, 250), 1);
    cursor.SetPoint(100, 50);
    wxBitmap bitmap(604, 334, 24);
    const auto columnHasCursor = [&](int column)
    {
        const wxImage image = bitmap.ConvertToImage();
        const int x = 62 + column, y = 2 + 250;
        return image.GetRed(x, y) == 250 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 250;
    };
    const auto draw = [&]
    {
        wxMemoryDC dc(bitmap);
        chart->DoDrawing(&dc);
    };
    // A redraw while the cursor stands still draws its line and keeps nothing below it.
    draw();
    EXPECT_TRUE(columnHasCursor(100));
    EXPECT_FALSE(cursor.IsOverlaid());
    // Its first move draws the chart again, now keeping what lies below the line; later moves erase by it.
    EXPECT_TRUE(chart->CursorGoToXY(150, 50));
    EXPECT_TRUE(cursor.IsOverlaid());
    EXPECT_TRUE(chart->CursorGoToXY(200, 50));
    EXPECT_TRUE(cursor.IsOverlaid());
    // A redraw during the motion keeps the overlay; the next one after it does not.
    draw();
    EXPECT_TRUE(cursor.IsOverlaid());
    EXPECT_TRUE(columnHasCursor(200));
    EXPECT_FALSE(columnHasCursor(100));
    EXPECT_FALSE(columnHasCursor(150));
    draw();
    EXPECT_FALSE(cursor.IsOverlaid());
    EXPECT_TRUE(columnHasCursor(200));
}

TEST_F(CurvaChart, UniformHandOverPutsTheStepBeforeTheStart)
{
    wxCurvaChart* chart = MakeChart();
    chart->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
    double y[] = {1, 2, 3, 4};
    ASSERT_EQ(1u, chart->AddPlot("U", 4, y, 0.5, 10.0, *wxRED_PEN));
    const vData& data = chart->Plot(0).Data();
    ASSERT_EQ(4u, data.GetSize());
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(10 + 0.5 * i, data.GetX()->GetValue(i));

    vData moved(1.0, 0.0, y, 4, 1);
    EXPECT_EQ(2u, chart->AddPlot("M", std::move(moved), *wxRED_PEN));
    EXPECT_EQ(0u, moved.GetSize());
    EXPECT_EQ(4u, chart->Plot(1).Data().GetSize());

    double min, max;
    chart->GetRealRangeX(min, max, false);
    EXPECT_DOUBLE_EQ(0, min);
    EXPECT_DOUBLE_EQ(11.5, max);
}

TEST_F(CurvaChart, SnappingCursorStepsByDataPointsWithControlRight)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    chart->AddCursor();
    chart->Cursor(0).SetSnap(true);
    // Motion to 2 pixels right of X = 3 snaps onto X = 3.
    Mouse(chart, wxEVT_MOTION, 62 + PixelOfX(3) + 2, 100);
    EXPECT_EQ(PixelOfX(3), chart->Cursor(0).GetPoint().x);
    Key(chart, wxEVT_KEY_DOWN, WXK_RIGHT, true);
    EXPECT_EQ(PixelOfX(4), chart->Cursor(0).GetPoint().x);
    EXPECT_NEAR(4, chart->GetCursorX(), 1e-9);
    Key(chart, wxEVT_KEY_DOWN, WXK_LEFT, true);
    EXPECT_EQ(PixelOfX(3), chart->Cursor(0).GetPoint().x);
    // The X range is not scrolled by the cursor keys.
    EXPECT_DOUBLE_EQ(0, chart->AxisX().GetMin());

    // At the last point the step is one pixel and snapping brings the cursor back.
    chart->CursorGoToXY(PixelOfX(250), 50);
    Key(chart, wxEVT_KEY_DOWN, WXK_RIGHT, true);
    EXPECT_EQ(PixelOfX(250), chart->Cursor(0).GetPoint().x);

    // Without snapping a key moves one pixel.
    chart->Cursor(0).SetSnap(false);
    Key(chart, wxEVT_KEY_DOWN, WXK_LEFT, true);
    EXPECT_EQ(PixelOfX(250) - 1, chart->Cursor(0).GetPoint().x);
    Key(chart, wxEVT_KEY_DOWN, WXK_UP, true);
    EXPECT_EQ(49, chart->Cursor(0).GetPoint().y);
}

TEST_F(CurvaChart, SnappingOverAnEmptyActivePlotDoesNotMove)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    chart->AddPlot("Empty", vData(), *wxRED_PEN);
    chart->SetActivePlot(1);
    chart->AddCursor();
    chart->Cursor(0).SetSnap(true);
    Mouse(chart, wxEVT_MOTION, 200, 100);
    EXPECT_EQ(wxPoint(-100, -100), chart->Cursor(0).GetPoint());
}

TEST_F(CurvaChart, TabSwitchesPlotsAndControlTabCursors)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    double y[] = {1, 2};
    chart->AddPlot("Q", 2, y, 1.0, 0.0, *wxRED_PEN);
    chart->AddCursor();
    chart->AddCursor();
    Key(chart, wxEVT_KEY_DOWN, WXK_TAB);
    EXPECT_EQ(1u, chart->GetActivePlot());
    Key(chart, wxEVT_KEY_DOWN, WXK_TAB);
    EXPECT_EQ(0u, chart->GetActivePlot());
    Key(chart, wxEVT_KEY_DOWN, WXK_TAB, true);
    EXPECT_EQ(1u, chart->GetActiveCursor());
    Key(chart, wxEVT_KEY_DOWN, WXK_TAB, true);
    EXPECT_EQ(0u, chart->GetActiveCursor());
}

TEST_F(CurvaChart, PlotUnderThePointerWithinFivePixels)
{
    struct HitCase
    {
        double first, second; // Y values of the two plots, one pixel a unit
        int expected;
    };
    // The pointer at area row 150, where Y = 150.
    const HitCase cases[] = {
        {153, 146, 0},  // 3 and 4 pixels away
        {146, 153, 1},  // 4 and 3
        {153, 147, 0},  // 3 and 3: the earlier one
        {155, 145, -1}, // 5 and 5
    };
    for (const HitCase& c : cases)
    {
        SCOPED_TRACE(c.expected);
        wxCurvaChart* chart = MakeInteractiveChart();
        chart->DelPlot(0);
        chart->AxisY(0).SetRange(0, 300);
        std::vector<double> first(101, c.first), second(101, c.second);
        chart->AddPlot("A", 101, first.data(), 1.0, 0.0, *wxRED_PEN);
        chart->AddPlot("B", 101, second.data(), 1.0, 0.0, *wxRED_PEN);
        EXPECT_EQ(c.expected, chart->IsInsidePlot(62 + 250, 2 + 150));
        chart->Destroy();
    }
    wxCurvaChart* chart = MakeInteractiveChart();
    EXPECT_EQ(-1, chart->IsInsidePlot(10, 10));
}

TEST_F(CurvaChart, DeletingCursorZeroOfTwoKeepsTheActiveOne)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    chart->AddCursor(wxCurvaCursor(*wxRED));
    chart->AddCursor(wxCurvaCursor(*wxGREEN));
    chart->SetActiveCursor(1);
    chart->SetActiveCursor(5);
    EXPECT_FALSE(chart->DelCursor(2));
    EXPECT_FALSE(chart->CursorGoToXY(2, 1, 1));
    EXPECT_TRUE(chart->DelCursor(0));
    ASSERT_EQ(1u, chart->CursorNums());
    EXPECT_EQ(0u, chart->GetActiveCursor());
    EXPECT_EQ(*wxGREEN, chart->Cursor().Pen().GetColour());
    EXPECT_TRUE(chart->DelCursor());
    EXPECT_EQ(0u, chart->CursorNums());
    // Keys and motion without cursors reach the chart's scrolling.
    Key(chart, wxEVT_KEY_DOWN, WXK_RIGHT, true);
    EXPECT_DOUBLE_EQ(-4, chart->AxisX().GetMin());
}

TEST_F(CurvaChart, ResizingKeepsCursorsAtTheirShareOfThePlotArea)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    chart->SetClientSize(504, 334);
    wxSizeEvent shrink(wxSize(504, 334));
    Send(chart, shrink);
    ASSERT_EQ(400, chart->PlotArea().GetBounds().width);
    chart->AddCursor();
    chart->Cursor(0).SetPoint(101, 50);
    chart->SetClientSize(904, 334);
    wxSizeEvent grow(wxSize(904, 334));
    Send(chart, grow);
    ASSERT_EQ(800, chart->PlotArea().GetBounds().width);
    EXPECT_EQ(wxPoint(202, 50), chart->Cursor(0).GetPoint());
}

TEST_F(CurvaChart, AssigningBetweenChartsOfDifferentCursorCounts)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    chart->AddCursor();
    chart->AddCursor();
    chart->Cursor(1).SetPoint(7, 8);
    chart->SetActiveCursor(1);
    wxCurvaChart* other = MakeInteractiveChart();
    other->AddCursor();
    *other = *chart;
    EXPECT_EQ(1u, other->CursorNums());
    EXPECT_EQ(0u, other->GetActiveCursor());
    *chart = *other;
    EXPECT_EQ(wxPoint(7, 8), chart->Cursor(1).GetPoint());
}

namespace
{
// Records the hooks the mouse handling calls.
class RecordingChart : public wxCurvaChart
{
public:
    using wxCurvaChart::wxCurvaChart;
    void OnDoubleClick(int x, int y) override { doubleClicks.push_back(wxPoint(x, y)); }
    std::vector<wxPoint> doubleClicks;
};
} // namespace

TEST_F(CurvaChart, DoubleClickReachesTheHookAndClonesCarryCursors)
{
    auto* chart = new RecordingChart(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
    chart->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
    chart->Refresh();
    Mouse(chart, wxEVT_LEFT_DCLICK, 150, 100, true);
    ASSERT_EQ(1u, chart->doubleClicks.size());
    EXPECT_EQ(wxPoint(150, 100), chart->doubleClicks[0]);

    chart->AddCursor(wxCurvaCursor(*wxRED, wxCURSOR_STYLE_CROSS, wxPoint(5, 6)));
    chart->AddCursor();
    chart->SetActiveCursor(1);
    wxCurvaChart* copy = chart->Clone(m_frame);
    ASSERT_EQ(2u, copy->CursorNums());
    EXPECT_EQ(1u, copy->GetActiveCursor());
    EXPECT_EQ(wxCURSOR_STYLE_CROSS, copy->Cursor(0).GetStyle());
    EXPECT_EQ(wxPoint(5, 6), copy->Cursor(0).GetPoint());
    EXPECT_EQ(*wxRED, copy->Cursor(0).Pen().GetColour());
}

namespace
{
// The chart drawn on a bitmap of its client size, fully or as a redraw of new data.
wxImage Drawn(wxCurvaChart* chart, bool dataOnly)
{
    wxBitmap bitmap(chart->GetClientSize(), 24);
    {
        wxMemoryDC dc(bitmap);
        if (dataOnly)
            chart->DoDataDrawing(&dc);
        else
            chart->DoDrawing(&dc);
    }
    return bitmap.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}
} // namespace

TEST_F(CurvaChart, DataRedrawsCopyTheFixedPartWhileItIsTheSame)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    chart->Title().SetText("Title");
    chart->Legend().SetVisible(true);
    chart->AddLine(wxCurvaLine(5.0, 0, *wxRED_PEN, "Limit"));
    chart->Refresh();
    const auto newData = [&](double shift)
    {
        std::vector<double> y(251);
        for (size_t i = 0; i < y.size(); ++i)
            y[i] = std::fmod(i * 0.37 + shift, 10.0);
        chart->Plot(0).Data() = vData(1.0, 0.0, std::move(y), 1);
    };
    // The first data redraw draws the fixed part, the next ones copy it, with the plots of their data.
    const wxImage full = Drawn(chart, false);
    EXPECT_TRUE(SamePixels(Drawn(chart, true), full));
    newData(1.5);
    const wxImage moved = Drawn(chart, true);
    EXPECT_FALSE(SamePixels(moved, full));
    EXPECT_TRUE(SamePixels(moved, Drawn(chart, false)));

    // What the fixed part is drawn with changes it without a Refresh; anything else goes through Refresh.
    struct Change
    {
        const char* name;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"X range", [&] { chart->AxisX().SetRange(10, 60); }},
        {"Y range", [&] { chart->AxisY(0).SetRange(-5, 15); }},
        {"log scale", [&] { chart->AxisX().SetLogScale(true); }},
        {"marker line", [&] { chart->Line(0).SetVal(8.0); }},
        {"plot name", [&] { chart->Plot(0).SetName("Renamed"); }},
        {"plot hidden", [&] { chart->Plot(0).SetVisible(false); }},
        {"title", [&] { chart->Title().SetText("Another title"); }},
        {"grid pen, refreshed",
         [&]
         {
             chart->AxisY(0).GridPen() = wxPen(*wxGREEN, 1);
             chart->Refresh();
         }},
    };
    for (const Change& change : changes)
    {
        const wxImage before = Drawn(chart, true);
        change.apply();
        newData(change.name[0]);
        const wxImage after = Drawn(chart, true);
        EXPECT_FALSE(SamePixels(after, before)) << change.name;
        EXPECT_TRUE(SamePixels(after, Drawn(chart, false))) << change.name;
    }
}
