// The chart control's model, layout, drawing and settings on real windows.

#include "chartfixture.h"

#include "wxCurva/objects/curvaresource.h"

#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/settings.h>

#include <cmath>
#include <memory>

namespace
{
using ChartLayout = ChartTest;
using ChartModel = ChartTest;
using ChartSettings = ChartTest;
} // namespace

namespace
{
// Layouts of a 600 x 400 chart under the test display's fonts: the plot area and, where a title is set,
// its anchor (wxDefaultPosition: none).
struct LayoutCase
{
    const char* name;
    void (*build)(wxCurvaChart& chart);
    wxRect area;
    wxPoint title;
};

// The points stand at X 0, 1 and 2 (step 1.0 from 0.0). A chart without a Y axis refuses plots, so
// the build functions add the axis before they call this.
void AddRedPlot(wxCurvaChart& chart, const char* name)
{
    double y[] = {1, 2, 3};
    chart.AddPlot(name, 3, y, 1.0, 0.0, *wxRED_PEN);
}

// In the first row the X axis below takes 400 - 2 - 2 - 377 = 19 pixels. The title row gives up
// another 19 at the top: the area starts at 21 instead of 2, its height falls from 377 to 358, and
// the title is anchored at the middle of the width, 300.
const LayoutCase kLayouts[] = {
    {"OneLeftAxis", [](wxCurvaChart& chart) { chart.AddAxisY("Left", *wxBLACK_PEN, *wxLIGHT_GREY_PEN); },
     wxRect(52, 2, 524, 377), wxDefaultPosition},
    {"LeftAndRightAxesWithLegendAtTheRight",
     [](wxCurvaChart& chart)
     {
         chart.AddAxisY("Left", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
         chart.AddAxisY("Right", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
         chart.AxisY(1).SetPosition(true);
         // The right axis and the legend together cost 524 - 298 = 226 pixels of width; the height
         // stays 377 because a legend at the right needs no row below.
         chart.Legend().SetVisible(true);
         chart.Legend().SetPosition(true);
         AddRedPlot(chart, "A rather long plot name");
     },
     wxRect(52, 2, 298, 377), wxDefaultPosition},
    {"TitleTakesItsHeightFromTheTop",
     [](wxCurvaChart& chart)
     {
         chart.AddAxisY("Left", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
         chart.Title().SetText("Title");
     },
     wxRect(52, 21, 524, 358), wxPoint(300, 2)},
    {"LegendBelowAndXAxisOnTop",
     [](wxCurvaChart& chart)
     {
         chart.AddAxisY("Left", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
         chart.AxisX().SetPosition(true);
         chart.Legend().SetVisible(true);
         AddRedPlot(chart, "Below");
     },
     wxRect(52, 21, 524, 358), wxDefaultPosition},
    {"BottomMarginLargerThanTheLegend",
     [](wxCurvaChart& chart)
     {
         chart.AddAxisY("Left", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
         chart.AxisX().SetPosition(true);
         chart.Legend().SetVisible(true);
         AddRedPlot(chart, "Below");
         // Margin and legend do not add up below the area; the larger one counts. The legend alone
         // leaves 400 - 21 - 358 = 21 pixels there, 19 and a border of 2. A margin of 20 makes
         // that 22, so the height drops by one to 357.
         chart.Rspace() = wxRect(0, 0, 0, 20);
     },
     wxRect(52, 21, 524, 357), wxDefaultPosition},
};

class ChartLayoutTable : public ChartTest, public ::testing::WithParamInterface<LayoutCase>
{
};
} // namespace

TEST_P(ChartLayoutTable, PlotAreaAndTitle)
{
    const LayoutCase& c = GetParam();
    wxCurvaChart* chart = MakeChart(600, 400);
    c.build(*chart);
    // MakeChart laid out the chart while it was still bare; this lays it out again with what the
    // row has built, before the bounds are read.
    chart->Refresh();
    EXPECT_EQ(c.area, chart->PlotArea().GetBounds());
    if (c.title != wxDefaultPosition)
    {
        EXPECT_EQ(c.title, chart->Title().GetPosition());
    }
}

INSTANTIATE_TEST_SUITE_P(Charts, ChartLayoutTable, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST_F(ChartLayout, ClientTooSmallGivesAnEmptyPlotArea)
{
    for (const wxSize& size : {wxSize(29, 100), wxSize(100, 19)})
    {
        wxCurvaChart* chart = MakeChart(size.x, size.y);
        chart->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        chart->Refresh();
        EXPECT_EQ(wxRect(0, 0, 0, 0), chart->PlotArea().GetBounds()) << size.x << " x " << size.y;
        // Only the background is drawn.
        std::unique_ptr<wxBitmap> bitmap(chart->CreateBitmap(1, 1));
        ASSERT_TRUE(bitmap);
        wxImage image = bitmap->ConvertToImage();
        EXPECT_EQ(255, image.GetRed(size.x / 2, size.y / 2));
    }
}

TEST_F(ChartLayout, CreateBitmapScalesAndRestoresTheWindow)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    // Taken before the call, because CreateBitmap lays the chart out at the scaled size and must
    // then put both the window size and the plot area back.
    const wxSize before = chart->GetSize();
    const wxRect area = chart->PlotArea().GetBounds();
    std::unique_ptr<wxBitmap> bitmap(chart->CreateBitmap(2, 2));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(before.x * 2, bitmap->GetWidth());
    EXPECT_EQ(before.y * 2, bitmap->GetHeight());
    EXPECT_EQ(before, chart->GetSize());
    EXPECT_EQ(area, chart->PlotArea().GetBounds());
    // The picture was laid out at the doubled size: the plot area's right frame stands at 62 + 1208 - 104.
    wxImage image = bitmap->ConvertToImage();
    // The doubled width is 2 * 604 = 1208, while axis, margin and borders keep their 104 pixels,
    // so the area is 1104 wide and ends at 62 + 1104 = 1166. Four pixels further right lies the
    // empty margin.
    EXPECT_LT(image.GetRed(1166, 300), 230);
    EXPECT_EQ(255, image.GetRed(1170, 300));
    wxLogNull quiet;
    EXPECT_EQ(nullptr, chart->CreateBitmap(0, 1));
}

TEST_F(ChartModel, AddPlotNeedsAYAxisAndDelAxisYNeedsItFree)
{
    wxCurvaChart* chart = MakeChart();
    double y[] = {1, 2};
    EXPECT_EQ(0u, chart->AddPlot("P", 2, y, 1.0, 0.0, *wxRED_PEN));
    EXPECT_EQ(0u, chart->PlotNums());

    chart->AddAxisY("A", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
    chart->AddAxisY("B", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
    EXPECT_EQ(1u, chart->AddPlot("P", 2, y, 1.0, 0.0, *wxRED_PEN));
    chart->AddLine(wxCurvaLine(1, 0, *wxRED_PEN, "on A"));
    chart->AddLine(wxCurvaLine(1, 1, *wxRED_PEN, "on B"));
    // Axis 0 still carries the plot, and 2 is past the last of the two axes, so neither call
    // deletes anything.
    EXPECT_FALSE(chart->DelAxisY(0));
    EXPECT_FALSE(chart->DelAxisY(2));
    chart->SetPlotAxisNumber(0, 1);
    chart->SetPlotAxisNumber(0, 5);
    EXPECT_EQ(1, chart->GetPlotAxisNumber(0));
    // Marker lines do not hold an axis back: once its plot has moved, axis 0 can go, and its line
    // "on A" goes with it. Higher axis numbers move down, so the plot and the line "on B" pass
    // from axis 1 to 0.
    EXPECT_TRUE(chart->DelAxisY(0));
    EXPECT_EQ(0, chart->GetPlotAxisNumber(0));
    ASSERT_EQ(1u, chart->LineNums());
    EXPECT_EQ("on B", chart->Line(0).GetText());
    EXPECT_EQ(0, chart->Line(0).GetAxis());
    EXPECT_EQ("B", chart->AxisY(0).GetName());
}

TEST_F(ChartModel, DeletingPlotsKeepsTheActivePlotInRange)
{
    wxCurvaChart* chart = MakeChart();
    chart->AddAxisY("A", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
    double y[] = {1, 2};
    for (const char* name : {"0", "1", "2"})
        chart->AddPlot(name, 2, y, 1.0, 0.0, *wxRED_PEN);
    chart->SetActivePlot(2);
    chart->SetActivePlot(7);
    EXPECT_EQ(2u, chart->GetActivePlot());
    EXPECT_FALSE(chart->DelPlot(3));
    EXPECT_EQ(2u, chart->GetActivePlot());
    // The active plot is kept, not its number: with "0" gone, plot "2" moves from index 2 to 1 and
    // the active index follows.
    EXPECT_TRUE(chart->DelPlot(0));
    EXPECT_EQ(1u, chart->GetActivePlot());
    EXPECT_EQ("2", chart->Plot().GetName());
    // This deletes the active plot itself. Only "1" is left, at index 0, and the active index
    // falls back to it, so Plot() still has a plot to return.
    EXPECT_TRUE(chart->DelPlot(1));
    EXPECT_EQ("1", chart->Plot().GetName());
}

namespace
{
// Y axis 0 holds a plot over X 0..250 with Y -1..4; Y axis 1 holds a plot without points.
class ChartFit : public ChartTest
{
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        chart = MakeChart();
        chart->AddAxisY("A", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        chart->AddAxisY("Empty", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        double x[] = {0, 50, 250};
        double y[] = {-1, 4, 2};
        // This overload takes the Y values before the X values; arrays passed the wrong way round
        // would still compile.
        chart->AddPlot("P", 3, y, x, *wxRED_PEN);
        chart->AddPlot("Nothing", vData(), *wxRED_PEN);
        chart->SetPlotAxisNumber(1, 1);
        chart->AxisY(1).SetRange(3, 7);
    }

    wxCurvaChart* chart = nullptr;
};
} // namespace

TEST_F(ChartFit, FitAllTakesTheDataAndLeavesAnAxisWithoutDataAlone)
{
    chart->FitAll();
    EXPECT_DOUBLE_EQ(-1, chart->AxisY(0).GetMin());
    EXPECT_DOUBLE_EQ(4, chart->AxisY(0).GetMax());
    EXPECT_DOUBLE_EQ(3, chart->AxisY(1).GetMin());
    EXPECT_DOUBLE_EQ(7, chart->AxisY(1).GetMax());
    EXPECT_DOUBLE_EQ(250, chart->AxisX().GetMax());
}

TEST_F(ChartFit, LogarithmicXStartsAboveZero)
{
    chart->AxisX().SetLogScale(true);
    chart->FitX();
    // The data starts at X 0, which has no logarithm, so the lower end is the largest X times
    // 1e-4: 250 * 1e-4 = 0.025, four decades below the top.
    EXPECT_DOUBLE_EQ(250e-4, chart->AxisX().GetMin());
}

TEST_F(ChartFit, MoveKeepsTheWidthAtEitherEndOfTheData)
{
    chart->AxisX().SetRange(0, 10);
    // 1 asks for the end of the data and 0 for its start. The visible width of 10 is kept, so the
    // end gives 250 - 10 = 240 to 250.
    chart->DoMove(1);
    EXPECT_DOUBLE_EQ(240, chart->AxisX().GetMin());
    EXPECT_DOUBLE_EQ(250, chart->AxisX().GetMax());
    chart->DoMove(0);
    EXPECT_DOUBLE_EQ(0, chart->AxisX().GetMin());
    EXPECT_DOUBLE_EQ(10, chart->AxisX().GetMax());
}

TEST_F(ChartModel, CopiesKeepShapeAndAttributes)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    chart->AddAxisY("Second", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
    chart->SetPlotAxisNumber(0, 1);
    chart->SetZoomXmode(true);
    chart->Title().SetText("Copied");
    std::unique_ptr<wxCurvaChart> copy(chart->Clone(m_frame));
    EXPECT_EQ(2u, copy->AxisYNums());
    ASSERT_EQ(1u, copy->PlotNums());
    EXPECT_EQ(1, copy->GetPlotAxisNumber(0));
    EXPECT_TRUE(copy->GetZoomXmode());
    EXPECT_EQ("Copied", copy->Title().GetText());
    EXPECT_EQ(251u, copy->Plot(0).Data().GetSize());

    wxCurvaChart* other = MakeChart();
    other->Set(*chart);
    EXPECT_EQ(2u, other->AxisYNums());
    EXPECT_EQ(1u, other->PlotNums());
    EXPECT_EQ(1, other->GetPlotAxisNumber(0));
    // Destroy deletes the window, so the unique_ptr has to let go of it first, or it would be
    // deleted twice.
    copy.release()->Destroy();
}

// Save, Load into a fresh chart of the same shape, Save again: the same text.
TEST_F(ChartSettings, RoundTripRestoresEverything)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    chart->AddAxisY("Second", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
    double y[] = {1, 2};
    chart->AddPlot("Q", 2, y, 1.0, 0.0, *wxRED_PEN);
    chart->SetPlotAxisNumber(1, 1);
    chart->SetActivePlot(1);
    chart->SetRenderer(wxGraphicsRenderer::GetCairoRenderer());
    chart->SetUseBufferedDC(false);
    // Zoom mode, alignment and background are set away from what a missing key gives (off, 1024,
    // white), so a value lost on the way makes the second text differ from the first.
    chart->SetZoomXmode(true);
    chart->SetCursorBlock(true);
    chart->SetAlignment(7);
    chart->SetBackgroundColour(wxColour(10, 20, 30));
    chart->PlotArea().Brush() = wxBrush(wxColour(1, 2, 3), wxBRUSHSTYLE_SOLID);
    chart->AddCursor();
    chart->Cursor(0).SetSnap(true);
    chart->Title().SetText("Round trip");

    wxString first;
    {
        // Each save gets an empty configuration of its own, so the two texts hold only what that
        // chart has written.
        ChartConfig config;
        ASSERT_TRUE(chart->Save());
        first = config.Text();
    }
    wxCurvaChart* fresh = MakeChart();
    // The counts match the saved chart: two Y axes, two plots and one cursor. Names and pens
    // differ, so that what Load leaves untouched can show in the second text.
    fresh->AddAxisY("a", *wxBLACK_PEN, *wxBLACK_PEN);
    fresh->AddAxisY("b", *wxBLACK_PEN, *wxBLACK_PEN);
    fresh->AddPlot("x", 2, y, 1.0, 0.0, *wxBLACK_PEN);
    fresh->AddPlot("y", 2, y, 1.0, 0.0, *wxBLACK_PEN);
    fresh->AddCursor();
    {
        ChartConfig config(first);
        ASSERT_TRUE(fresh->Load());
        // Load must return to the group it started from, or the caller's next relative read would
        // look in the wrong place.
        EXPECT_EQ("/Chart", wxConfigBase::Get()->GetPath());
    }
    EXPECT_EQ(wxGraphicsRenderer::GetCairoRenderer(), fresh->GetRenderer());
    EXPECT_EQ(1, fresh->GetPlotAxisNumber(1));
    EXPECT_EQ(1u, fresh->GetActivePlot());
    EXPECT_FALSE(fresh->GetUseBufferedDC());
    EXPECT_TRUE(fresh->Cursor(0).GetSnap());
    EXPECT_EQ(wxColour(10, 20, 30), fresh->GetBackgroundColour());
    wxString second;
    {
        ChartConfig config;
        ASSERT_TRUE(fresh->Save());
        second = config.Text();
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(wxString::npos, first.find("GraphicsDC=cairo"));
}

TEST_F(ChartSettings, MissingKeysTakeDefaults)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    // The chart is first set away from the defaults, so the checks can tell a default applied by
    // Load from a value that was merely left alone.
    chart->SetRenderer(wxGraphicsRenderer::GetCairoRenderer());
    chart->SetZoomXmode(true);
    chart->SetBackgroundColour(*wxBLACK);
    chart->SetAlignment(3);
    {
        ChartConfig config;
        ASSERT_TRUE(chart->Load());
    }
    // "GraphicsDC" = "No" keeps the renderer the chart has.
    EXPECT_EQ(wxGraphicsRenderer::GetCairoRenderer(), chart->GetRenderer());
    EXPECT_FALSE(chart->GetZoomXmode());
    EXPECT_EQ(1024, chart->GetAlignment());
    EXPECT_EQ(*wxWHITE, chart->GetBackgroundColour());
    EXPECT_EQ(wxBRUSHSTYLE_TRANSPARENT, chart->PlotArea().Brush().GetStyle());
    EXPECT_EQ(wxColour(192, 192, 192), chart->PlotArea().Pen().GetColour());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, chart->Title().Font().GetWeight());
    EXPECT_EQ(wxCURVA_ALIGN_HCENTRE, chart->Title().GetAlignment());
    EXPECT_EQ(0, chart->GetPlotAxisNumber(0));
}

TEST_F(ChartSettings, GarbageLoadsAsDefaults)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    chart->AddCursor();
    // Numbers out of range, a word that is no colour and limits that are not finite. 1e400 is too
    // large for a double, which ends near 1.8e308, and 4000000000 is past the maximum of a 32-bit
    // int, 2147483647.
    const wxString garbage = "[Chart]\n"
                             "ActivePlot=-3\n"
                             "PlotAreaMode=99999\n"
                             "BgColor=garbage\n"
                             "GraphicsDC=Direct2D\n"
                             "[Chart/AxisX]\n"
                             "Min=nan\nMax=inf\nWidth=-40\n"
                             "[Chart/AxesY/0]\n"
                             "Min=1e400\nMax=-nan\nWidth=-7\n"
                             "[Chart/Plots/0]\n"
                             "AxisY=4000000000\n"
                             "[Chart/Cursors/0]\n"
                             "Style=77\n";
    {
        ChartConfig config(garbage);
        ASSERT_TRUE(chart->Load());
    }
    EXPECT_EQ(0u, chart->GetActivePlot());
    EXPECT_EQ(wxBRUSHSTYLE_TRANSPARENT, chart->PlotArea().Brush().GetStyle());
    EXPECT_EQ(nullptr, chart->GetRenderer());
    EXPECT_EQ(0, chart->GetPlotAxisNumber(0));
    EXPECT_EQ(wxCURSOR_STYLE_VERTICAL, chart->Cursor(0).GetStyle());
    // Which limits replace the bad ones is left open here; they only have to be finite, because
    // layout and drawing compute with them.
    EXPECT_TRUE(std::isfinite(chart->AxisX().GetMin()) && std::isfinite(chart->AxisX().GetMax()));
    EXPECT_TRUE(std::isfinite(chart->AxisY(0).GetMin()) && std::isfinite(chart->AxisY(0).GetMax()));
    chart->Refresh();
    std::unique_ptr<wxBitmap> bitmap(chart->CreateBitmap(1, 1));
    EXPECT_TRUE(bitmap);
}

namespace
{
// Widths that another client stored as large as an int holds (a pen width reads back clamped to INT_MAX).
struct HugeWidthCase
{
    const char* name;
    const char* settings;
};

// 2147483647 is the largest 32-bit int, so adding even a border of 2 to it would overflow;
// 99999999999 does not fit at all. Position=1 puts the axis at the right or on top, so these sides
// of the layout are tried as well as the left.
const HugeWidthCase kHugeWidths[] = {
    {"LeftAxisWidth", "[Chart/AxesY/0]\nWidth=2147483647\n"},
    {"RightAxisWidth", "[Chart/AxesY/0]\nWidth=99999999999\nPosition=1\n"},
    {"TopAxisWidth", "[Chart/AxisX]\nWidth=2147483647\nPosition=1\n"},
    {"RightAxisPen", "[Chart/AxesY/0]\nPen=0,0,0,99999999999,100,130\nPosition=1\n"},
};

class HugeWidthTable : public ChartTest, public ::testing::WithParamInterface<HugeWidthCase>
{
};
} // namespace

// Such widths are bounded on loading to what a screen can show, so the layout's and the drawing's sums stay
// inside an int; a chart whose axes leave no room draws no plot area.
TEST_P(HugeWidthTable, AreBoundedBeforeTheLayout)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    {
        ChartConfig config(wxString("[Chart]\n") + GetParam().settings);
        ASSERT_TRUE(chart->Load());
    }
    chart->Refresh();
    std::unique_ptr<wxBitmap> bitmap(chart->CreateBitmap(1, 1));
    EXPECT_TRUE(bitmap);
    for (wxCurvaAxis* axis : {&chart->AxisX(), &chart->AxisY(0)})
    {
        EXPECT_LE(axis->GetWidth(), 16384);
        EXPECT_LE(axis->Pen().GetWidth(), 16384);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, HugeWidthTable, ::testing::ValuesIn(kHugeWidths),
                         [](const ::testing::TestParamInfo<HugeWidthCase>& info) { return info.param.name; });

namespace
{
bool IsRed(const wxImage& image, int x, int y)
{
    // White also has a high red value, so green and blue must be low too; the limits leave room
    // for some blending at a line's edge.
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80;
}
} // namespace

// Marker lines at X pixels 100, 103, 106 and 150: a line within 4 pixels of the previous visible one is left
// out, so only the first and the last are drawn. The same through the Cairo renderer.
TEST_F(ChartLayout, CloseMarkerLinesAreDrawnOnce)
{
    for (bool cairo : {false, true})
    {
        SCOPED_TRACE(cairo ? "Cairo" : "plain DC");
        wxCurvaChart* chart = MakeInteractiveChart();
        chart->DelPlot(0);
        if (cairo)
            chart->SetRenderer(wxGraphicsRenderer::GetCairoRenderer());
        // X 0..100 spans 500 pixels, 5 per unit, so 20.6 lands at 103 and 30 at 150. The axis
        // number -1 ties a line to the X axis, which makes it vertical.
        for (double x : {20.0, 20.6, 21.2, 30.0})
            chart->AddLine(wxCurvaLine(x, -1, wxPen(*wxRED, 1), wxString()));
        chart->AddLine(wxCurvaLine(25, -1, wxPen(*wxRED, 1), wxString()));
        // Number 4 is the line just added. It would stand at 25 * 5 = 125, far from its
        // neighbours, so only its being hidden keeps it out.
        chart->Line(4).SetVisible(false);
        std::unique_ptr<wxBitmap> bitmap(chart->CreateBitmap(1, 1));
        ASSERT_TRUE(bitmap);
        const wxImage image = bitmap->ConvertToImage();
        const int row = 2 + 200;
        EXPECT_TRUE(IsRed(image, 62 + 100, row));
        EXPECT_FALSE(IsRed(image, 62 + 103, row));
        // Pixel 106 is six away from the drawn line at 100 but three from the one at 103. It is
        // left out all the same, so the distance counts from the previous visible line even when
        // that one was not drawn.
        EXPECT_FALSE(IsRed(image, 62 + 106, row));
        EXPECT_FALSE(IsRed(image, 62 + 125, row));
        EXPECT_TRUE(IsRed(image, 62 + 150, row));
        chart->Destroy();
    }
}

TEST_F(ChartModel, NothingMovesWithoutData)
{
    wxCurvaChart* chart = MakeChart();
    chart->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
    chart->AxisX().SetRange(0, 10);
    // Without a plot there is no data to move to or to fit, so both calls must leave the range as
    // it was set.
    chart->DoMove(1);
    chart->FitAll();
    EXPECT_DOUBLE_EQ(0, chart->AxisX().GetMin());
    EXPECT_DOUBLE_EQ(10, chart->AxisX().GetMax());
}

TEST_F(ChartModel, NothingScrollsOrZoomsWithoutAPlotArea)
{
    // Smaller both ways than the sizes that already give an empty plot area. A distance in pixels
    // has no meaning in axis units when the area's width is 0, so the calls below must leave the
    // range alone.
    wxCurvaChart* tiny = MakeChart(20, 10);
    tiny->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
    tiny->AxisX().SetRange(0, 10);
    tiny->OnScrollingX(10);
    tiny->OnZoomingX(5, 10);
    tiny->OnScrolling(wxPoint(3, 3));
    tiny->OnZooming(wxPoint(1, 1), 120);
    EXPECT_DOUBLE_EQ(0, tiny->AxisX().GetMin());
    EXPECT_DOUBLE_EQ(10, tiny->AxisX().GetMax());
}

TEST_F(ChartModel, HostImagesByNameWithStockStandIns)
{
    const wxCursor hand(wxCURSOR_HAND);
    wxCurvaResources::AddCursor("IDC_CURSOR_ARROW_MOVE", hand);
    // IsSameAs holds for cursors that share the same data, so the stock cursor named as the
    // fallback cannot pass for the registered one.
    EXPECT_TRUE(wxCurvaResources::GetCursor("IDC_CURSOR_ARROW_MOVE", wxCURSOR_SIZING).IsSameAs(hand));
    EXPECT_TRUE(wxCurvaResources::GetCursor("IDC_CURSOR_ARROW_MAGN", wxCURSOR_MAGNIFIER).IsOk());
    EXPECT_TRUE(wxCurvaResources::GetBitmap("IDC_BMP_COPY", wxART_COPY).IsOk());
    wxCurvaResources::AddBitmap("IDC_BMP_SAVE", wxBitmap(16, 16));
    EXPECT_EQ(16, wxCurvaResources::GetBitmap("IDC_BMP_SAVE", wxART_FILE_SAVE).GetWidth());
    // A chart made now takes the registered cursor for its move mode.
    wxCurvaChart* chart = MakeChart();
    EXPECT_TRUE(chart->GetCursor().IsSameAs(hand));
    // The registered images are shared by the whole process; left in place, they would give charts
    // in later tests the hand cursor.
    wxCurvaResources::Clear();
}
