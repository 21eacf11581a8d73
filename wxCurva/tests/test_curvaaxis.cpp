// Axes on a real DC: titles, tick fitting in both step rules, the tick walk on ranges that would never end,
// extents and drawing.

#include "wxCurva/curvaaxis.h"
#include "wxCurva/tests/drawing.h"

#include <gtest/gtest.h>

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

TEST(AxisExtent, ThicknessAndOverhangsByAlignment)
{
    TestCanvas canvas(600, 400);
    wxCurvaAxis axis = MakeAxis(0, 10);
    axis.FitLabels(canvas.DC(), wxRect(0, 0, 500, 300), true);
    int labelW = 0, labelH = 0, titleW = 0, titleH = 0;
    axis.TickLabels().GetExtent(canvas.DC(), 10.0, &labelW, &labelH);
    axis.Title().GetExtent(canvas.DC(), &titleW, &titleH);

    axis.TickLabels().SetAlignment(wxCURVA_ALIGN_VCENTRE);
    const wxRect vertical = axis.GetExtent(canvas.DC(), true);
    EXPECT_GE(vertical.width, titleW + labelW + 6);
    EXPECT_EQ(vertical.x, vertical.y);

    axis.TickLabels().SetAlignment(0);
    const wxRect horizontal = axis.GetExtent(canvas.DC(), false);
    EXPECT_EQ(horizontal.width, labelH + titleH + 4);
    EXPECT_EQ(horizontal.x, 2);
    EXPECT_GE(horizontal.y, labelW + 2);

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
    EXPECT_TRUE(canvas.InkedNear(area.x + 250, area.y + axis.D2P(5, area, true)));
    EXPECT_FALSE(canvas.InkedNear(area.x + 250, area.y + axis.D2P(3, area, true)));
    // Tick labels lie left of the axis, right-aligned on it.
    EXPECT_NE(axis.TickLabels().GetAlignment() & wxCURVA_ALIGN_RIGHT, 0);
    bool labelInk = false;
    const int labelTop = area.y + axis.D2P(5, area, true);
    for (int y = labelTop; y < labelTop + 10; ++y)
        for (int x = 0; x < area.x - 4; ++x)
            labelInk |= canvas.Inked(x, y);
    EXPECT_TRUE(labelInk);
}
