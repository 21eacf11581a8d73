// Axes on a real DC: titles, tick fitting in both step rules, the tick walk on ranges that would never end,
// extents and drawing.

#include "wxCurva/objects/curvaaxis.h"
#include "wxCurva/tests/drawing.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
wxCurvaAxis MakeAxis(double min, double max, bool log = false)
{
    wxCurvaAxis axis("Velocity", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
    axis.SetLogScale(log);
    EXPECT_TRUE(axis.SetRange(min, max));
    return axis;
}
} // namespace

TEST(AxisTitle, BuiltFromNameAndUnit)
{
    wxCurvaAxis axis("Velocity", *wxBLACK_PEN, *wxBLACK_PEN);
    EXPECT_EQ(axis.Title().GetText(), "Velocity");
    axis.SetUnit("mm/s");
    EXPECT_EQ(axis.Title().GetText(), "Velocity (mm/s)");
    axis.SetName("");
    EXPECT_EQ(axis.Title().GetText(), "(mm/s)");
    EXPECT_EQ(axis.Pen().GetCap(), wxCAP_BUTT);
}

TEST(AxisRange, SetRangeUnfitsAndAppliesConstraints)
{
    wxCurvaAxis axis = MakeAxis(0, 10);
    TestCanvas canvas(600, 400);
    axis.FitLabels(canvas.DC(), wxRect(0, 0, 500, 300), false);
    EXPECT_TRUE(axis.IsFitted());
    axis.SetConstrMin(0, true);
    EXPECT_TRUE(axis.SetRange(2, 10));
    EXPECT_FALSE(axis.IsFitted());
    EXPECT_EQ(axis.GetMin(), 0);
    EXPECT_FALSE(axis.SetRange(4, 4));
    EXPECT_EQ(axis.D2P(5, wxRect(30, 40, 100, 100), true), 50);
    EXPECT_DOUBLE_EQ(axis.P2D(25, wxRect(30, 40, 100, 100), false), 2.5);
}

TEST(AxisTicks, DecimalDecadeAndTimeSteps)
{
    TestCanvas canvas(600, 400);
    wxCurvaAxis linear = MakeAxis(0, 10);
    linear.FitLabels(canvas.DC(), wxRect(0, 0, 500, 300), false);
    EXPECT_EQ(linear.GetStep(), 2);
    EXPECT_EQ(linear.GetFirst(), 0);

    wxCurvaAxis decades = MakeAxis(1, 1000, true);
    decades.FitLabels(canvas.DC(), wxRect(0, 0, 300, 300), false);
    EXPECT_EQ(decades.GetStep(), 1);
    EXPECT_EQ(decades.GetFirst(), 0);

    wxCurvaAxis narrowLog = MakeAxis(1, 50, true);
    narrowLog.FitLabels(canvas.DC(), wxRect(0, 0, 500, 300), false);
    EXPECT_EQ(narrowLog.GetStep(), 10); // plain numbers placed on the log scale
    EXPECT_EQ(narrowLog.GetFirst(), 10);

    wxCurvaAxis time = MakeAxis(0, 3600);
    time.TickLabels().SetFormat("%H:%M");
    time.FitLabels(canvas.DC(), wxRect(0, 0, 600, 300), false);
    EXPECT_EQ(std::fmod(time.GetStep(), 300), 0);
    EXPECT_GE(time.GetStep(), 300);
}

TEST(AxisTicks, WalksEndOnHugeRangesAndDeepZooms)
{
    TestCanvas canvas(600, 400);
    const wxRect area(50, 20, 500, 300);
    wxCurvaAxis axis = MakeAxis(0, 1);
    axis.FitLabels(canvas.DC(), area, false);
    // An old step of 0.2 meets a range of 10^12 on an area without room, so the step rule declines.
    ASSERT_TRUE(axis.SetRange(0, 1e12));
    axis.Draw(canvas.DC(), wxRect(50, 20, 0, 300), 0, false);
    EXPECT_LE(1e12 / axis.GetStep(), kCurvaMaxTicks);
    axis.GetExtent(canvas.DC(), false);

    // A span of a few units in the last digit: steps no longer move the tick.
    ASSERT_TRUE(axis.SetRange(1e15, 1e15 + 0.5));
    axis.Draw(canvas.DC(), area, 0, true);
    EXPECT_NE(axis.GetFirst() + axis.GetStep(), axis.GetFirst());
    axis.GetExtent(canvas.DC(), true);
}

// Ranges whose span (or whose quotient max/min on a log scale) is beyond the doubles get a few ticks, and
// the tick in the middle of the range is drawn in the middle of the area.
TEST(AxisTicks, RangesBeyondTheDoubles)
{
    struct Case
    {
        double min, max;
        bool log;
    };
    const double top = std::numeric_limits<double>::max();
    const wxRect area(50, 20, 500, 300);
    for (const Case& c : {Case{-1e308, 1e308, false}, Case{-top, top, false}, Case{1e-300, 1e300, true}})
    {
        SCOPED_TRACE(c.max);
        TestCanvas canvas(600, 400);
        wxCurvaAxis axis = MakeAxis(c.min, c.max, c.log);
        axis.TickLabels().SetFormat("%g");
        axis.GridPen() = *wxBLACK_PEN;
        axis.Draw(canvas.DC(), area, 0, false);
        // Steps over 600 decades or over twice the largest end.
        EXPECT_LE(c.log ? 600 / axis.GetStep() : 2 * (c.max / axis.GetStep()), 10);
        EXPECT_TRUE(canvas.InkedNear(area.x + 250, area.y + 150));
    }
}

namespace
{
// The extent of the axis "Velocity" over 0..10 fitted to 500 x 300, under the test display's fonts: the
// thickness across the axis (width) and the overhangs beyond its min and max ends (x, y).
struct ExtentCase
{
    const char* name;
    int alignment;
    bool vertical;
    wxRect extent;
};

const ExtentCase kExtents[] = {
    {"VerticalCentred", wxCURVA_ALIGN_VCENTRE, true, wxRect(10, 10, 86, 0)},
    {"VerticalBottom", wxCURVA_ALIGN_BOTTOM, true, wxRect(2, 19, 86, 0)},
    {"VerticalTop", 0, true, wxRect(19, 2, 86, 0)},
    {"HorizontalLeft", 0, false, wxRect(2, 30, 38, 0)},
    {"HorizontalCentred", wxCURVA_ALIGN_HCENTRE, false, wxRect(16, 16, 38, 0)},
    {"HorizontalRight", wxCURVA_ALIGN_RIGHT, false, wxRect(30, 2, 38, 0)},
};

class AxisExtentTable : public ::testing::TestWithParam<ExtentCase>
{
};
} // namespace

TEST_P(AxisExtentTable, ThicknessAndOverhangs)
{
    const ExtentCase& c = GetParam();
    TestCanvas canvas(600, 400);
    wxCurvaAxis axis = MakeAxis(0, 10);
    axis.FitLabels(canvas.DC(), wxRect(0, 0, 500, 300), c.vertical);
    axis.TickLabels().SetAlignment(c.alignment);
    EXPECT_EQ(c.extent, axis.GetExtent(canvas.DC(), c.vertical));
}

INSTANTIATE_TEST_SUITE_P(Alignments, AxisExtentTable, ::testing::ValuesIn(kExtents),
                         [](const ::testing::TestParamInfo<ExtentCase>& info) { return info.param.name; });

TEST(AxisExtent, FixedWidthAndHiddenLabels)
{
    TestCanvas canvas(600, 400);
    wxCurvaAxis axis = MakeAxis(0, 10);
    axis.SetWidth(33);
    EXPECT_EQ(axis.GetExtent(canvas.DC(), false).width, 33);
    axis.SetLabelsVisible(false);
    axis.SetWidth(0);
    EXPECT_EQ(axis.GetExtent(canvas.DC(), false), wxRect(2, 2, 2, 0));
}

TEST(AxisDraw, LineTicksAndGridWhereTheScaleSays)
{
    TestCanvas canvas(600, 400);
    const wxRect area(80, 20, 500, 300);
    wxCurvaAxis axis = MakeAxis(0, 10);
    axis.GridPen() = *wxBLACK_PEN;
    axis.Draw(canvas.DC(), area, 0, true);
    // The axis line left of the area and a grid line at every tick above min.
    EXPECT_TRUE(canvas.Inked(area.x, area.y + 150));
    ASSERT_EQ(axis.GetStep(), 5); // 300 pixels for a span of 10: labels at least 80 apart
    // 5 lies half-way up the 300 pixels, 3 at 210 from the top.
    EXPECT_TRUE(canvas.InkedNear(area.x + 250, area.y + 150));
    EXPECT_FALSE(canvas.InkedNear(area.x + 250, area.y + 210));
    // Tick labels lie left of the axis, right-aligned on it.
    EXPECT_NE(axis.TickLabels().GetAlignment() & wxCURVA_ALIGN_RIGHT, 0);
    bool labelInk = false;
    const int labelTop = area.y + 150;
    for (int y = labelTop; y < labelTop + 10; ++y)
        for (int x = 0; x < area.x - 4; ++x)
            labelInk |= canvas.Inked(x, y);
    EXPECT_TRUE(labelInk);
}
