// Dragging, the wheel and the keys on a chart whose plot area is (62, 2, 500, 300), X 0..100 and Y 0..10.

#include "chartfixture.h"

#include <cmath>

namespace
{
using ChartMouse = ChartTest;

// Expected ends of the X axis and of Y axis 0, in axis values. The tables fill it by position, so
// the order of the fields must stay: {-10, 90, 1, 11} means X -10..90 and Y 1..11.
struct Range
{
    double xmin, xmax, ymin, ymax;
};

// Compares with a tolerance because ends such as 10 - 88 / 30.0 have no exact double. The checks
// are not fatal, so one wrong end does not hide the others.
void ExpectRange(wxCurvaChart* chart, const Range& expected)
{
    EXPECT_NEAR(expected.xmin, chart->AxisX().GetMin(), 1e-9);
    EXPECT_NEAR(expected.xmax, chart->AxisX().GetMax(), 1e-9);
    EXPECT_NEAR(expected.ymin, chart->AxisY(0).GetMin(), 1e-9);
    EXPECT_NEAR(expected.ymax, chart->AxisY(0).GetMax(), 1e-9);
}

// A point on the X axis below the plot area and one on the Y axis at its left.
const wxPoint kOnAxisX(300, 315);
const wxPoint kOnAxisY(30, 150);
const wxPoint kInPlot(300, 150);

// One drag from a start point by an offset in pixels. With 500 pixels for 100 units of X and 300
// for 10 units of Y, a pixel is worth 0.2 on X and 1/30 on Y.
struct DragCase
{
    const char* what;
    wxPoint from;
    wxPoint by;
    bool control;
    Range expected;
};
} // namespace

TEST_F(ChartMouse, MoveModeDragsScrollAndTheContentFollowsThePointer)
{
    // 50 pixels to the right are 10 units, and both ends of X drop by 10 so that the content moves
    // with the pointer. With Control the same drag counts tenfold, hence -100..0. Rows grow
    // downwards while Y values grow upwards, so 30 pixels down raise the Y range by 1 and 30 up
    // lower it by 1.
    const DragCase cases[] = {
        {"X axis 50 to the right", kOnAxisX, wxPoint(50, 0), false, {-10, 90, 0, 10}},
        {"X axis with Control", kOnAxisX, wxPoint(50, 0), true, {-100, 0, 0, 10}},
        {"plot area right and down", kInPlot, wxPoint(50, 30), false, {-10, 90, 1, 11}},
        {"Y axis 30 up", kOnAxisY, wxPoint(0, -30), false, {0, 100, -1, 9}},
        {"title area hits nothing", wxPoint(300, 1), wxPoint(50, 50), false, {0, 100, 0, 10}},
    };
    for (const DragCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each row gets a new chart, since a drag changes the ranges and the expected values start
        // from X 0..100 and Y 0..10.
        wxCurvaChart* chart = MakeInteractiveChart();
        ASSERT_TRUE(chart->GetMoveMode());
        Drag(chart, c.from, c.from + c.by, c.control);
        ExpectRange(chart, c.expected);
        chart->Destroy();
    }
}

TEST_F(ChartMouse, PressInTheTitleAreaSetsNoHit)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    Mouse(chart, wxEVT_LEFT_DOWN, 300, 1, true);
    EXPECT_TRUE(chart->IsInsideTitle(300, 1));
    EXPECT_EQ(wxCURVA_HIT_NONE, chart->GetHit());
    Mouse(chart, wxEVT_LEFT_DOWN, 300, 150, true);
    EXPECT_EQ(wxCURVA_HIT_PLOT_AREA, chart->GetHit());
    Mouse(chart, wxEVT_LEFT_DOWN, kOnAxisX.x, kOnAxisX.y, true);
    EXPECT_EQ(wxCURVA_HIT_AXIS_X, chart->GetHit());
    Mouse(chart, wxEVT_LEFT_DOWN, kOnAxisY.x, kOnAxisY.y, true);
    // 0 is a real hit here, on Y axis 0; a press on nothing has its own value, wxCURVA_HIT_NONE.
    EXPECT_EQ(0, chart->GetHit());
}

TEST_F(ChartMouse, RubberBandZoomsAllAxesOrXOnly)
{
    for (bool xOnly : {false, true})
    {
        SCOPED_TRACE(xOnly ? "zoom X only" : "all axes");
        wxCurvaChart* chart = MakeInteractiveChart();
        chart->SetZoomXmode(xOnly);
        // In move mode the drag below would scroll; holding Shift turns it into a rubber band.
        Key(chart, wxEVT_KEY_DOWN, WXK_SHIFT);
        ASSERT_FALSE(chart->GetMoveMode());
        // At 5 pixels per unit the columns give X 9.6 and 47.6. Rows count down from the top value
        // 10, so the lower row 88 gives the new minimum, about 7.07, and row 38 the maximum, about
        // 8.73.
        Drag(chart, wxPoint(110, 40), wxPoint(300, 90));
        // Pixels 48 and 238 of 500 across X; rows 38 and 88 of 300 down Y.
        if (xOnly)
            ExpectRange(chart, {9.6, 47.6, 0, 10});
        else
            ExpectRange(chart, {9.6, 47.6, 10 - 88 / 30.0, 10 - 38 / 30.0});
        chart->Destroy();
    }
}

TEST_F(ChartMouse, ShiftSwitchesModeOnceAndBack)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    Key(chart, wxEVT_KEY_DOWN, WXK_SHIFT);
    // A second press without a release, as a held key repeats it, must not toggle the mode back.
    Key(chart, wxEVT_KEY_DOWN, WXK_SHIFT);
    EXPECT_FALSE(chart->GetMoveMode());
    Key(chart, wxEVT_KEY_UP, WXK_SHIFT);
    EXPECT_TRUE(chart->GetMoveMode());
    // Each CapsLock press toggles the mode and it stays after the release.
    Key(chart, wxEVT_KEY_DOWN, WXK_CAPITAL);
    Key(chart, wxEVT_KEY_UP, WXK_CAPITAL);
    EXPECT_FALSE(chart->GetMoveMode());
}

TEST_F(ChartMouse, KeysScrollAndMoveToTheDataEnds)
{
    struct KeyCase
    {
        int key;
        Range expected;
    };
    // An arrow key scrolls by 20 pixels on X (20 / 500 * 100 = 4) and by 12 on Y (12 / 300 * 10 =
    // 0.4). End and Home move the range but keep its span of 100.
    const KeyCase cases[] = {
        {WXK_RIGHT, {-4, 96, 0, 10}}, {WXK_LEFT, {4, 104, 0, 10}}, {WXK_DOWN, {0, 100, 0.4, 10.4}},
        {WXK_END, {150, 250, 0, 10}}, {WXK_HOME, {0, 100, 0, 10}},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.key);
        wxCurvaChart* chart = MakeInteractiveChart();
        // The starting range 0..100 is already what Home should give, so the axis is moved away
        // first to make the key's effect visible.
        if (c.key == WXK_HOME)
            chart->AxisX().SetRange(30, 130);
        Key(chart, wxEVT_KEY_DOWN, c.key);
        ExpectRange(chart, c.expected);
        chart->Destroy();
    }
}

TEST_F(ChartMouse, ZoomModeKeysZoomAboutThePointer)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    Key(chart, wxEVT_KEY_DOWN, WXK_SHIFT);
    // Right: f = 20 / 500 widens the span by 4 % about the value under the pointer (which the toolkit reads
    // from the display, so only the span is certain here).
    Key(chart, wxEVT_KEY_DOWN, WXK_RIGHT);
    EXPECT_NEAR(104, chart->AxisX().GetMax() - chart->AxisX().GetMin(), 1e-9);
    // Down narrows where Right widened: 12 / 300 is 4 %, so the Y span goes from 10 to 9.6.
    Key(chart, wxEVT_KEY_DOWN, WXK_DOWN);
    EXPECT_NEAR(10 * (1 - 12 / 300.0), chart->AxisY(0).GetMax() - chart->AxisY(0).GetMin(), 1e-9);
}

TEST_F(ChartMouse, WheelScrollsTheAxisUnderThePointer)
{
    struct WheelCase
    {
        const char* what;
        wxPoint at;
        bool control;
        Range expected;
    };
    // The rotation of 120 counts as pixels: on Y 120 / 300 * 10 = 4, and a tenth of it is 0.4. On
    // X a tenth is 12 / 500 * 100 = 2.4.
    const WheelCase cases[] = {
        {"Y axis scrolls by the rotation", kOnAxisY, false, {0, 100, -4, 6}},
        {"plot area by a tenth", kInPlot, false, {0, 100, -0.4, 9.6}},
        {"plot area with Control by the rotation", kInPlot, true, {0, 100, -4, 6}},
        {"X axis by a tenth", kOnAxisX, false, {-2.4, 97.6, 0, 10}},
        {"outside everything", wxPoint(1, 1), false, {0, 100, 0, 10}},
    };
    for (const WheelCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxCurvaChart* chart = MakeInteractiveChart();
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetPosition(c.at);
        event.m_wheelRotation = 120;
        event.m_wheelDelta = 120;
        event.SetControlDown(c.control);
        Send(chart, event);
        ExpectRange(chart, c.expected);
        chart->Destroy();
    }
}

TEST_F(ChartMouse, CursorBlockStopsCursorsButKeepsThePosition)
{
    for (bool block : {false, true})
    {
        SCOPED_TRACE(block ? "blocked" : "free");
        wxCurvaChart* chart = MakeInteractiveChart();
        chart->AddCursor();
        chart->SetCursorBlock(block);
        Mouse(chart, wxEVT_MOTION, 200, 100);
        EXPECT_EQ(wxPoint(200, 100), chart->GetLastPosition());
        // Cursor points are relative to the plot area: 200 - 62 = 138 and 100 - 2 = 98. A blocked
        // cursor stays at (-100, -100), outside the area.
        EXPECT_EQ(block ? wxPoint(-100, -100) : wxPoint(138, 98), chart->Cursor(0).GetPoint());
        chart->Destroy();
    }
}

// Zoom mode: a drag on an axis zooms it about the value under the press, the wheel over the plot area zooms
// every axis about the values under the pointer.
TEST_F(ChartMouse, ZoomModeDragsAndWheelZoomAboutThePointer)
{
    // Both presses hit the middle of the axis and both drags cover a tenth of its length, so each
    // half span grows by a tenth: 50 - 50 * 1.1 = -5 and 5 - 5 * 1.1 = -0.5.
    const DragCase cases[] = {
        {"X axis 50 to the right about X = 50", wxPoint(312, 315), wxPoint(50, 0), false, {-5, 105, 0, 10}},
        {"Y axis 30 up about Y = 5", wxPoint(30, 152), wxPoint(0, -30), false, {0, 100, -0.5, 10.5}},
    };
    for (const DragCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxCurvaChart* chart = MakeInteractiveChart();
        Key(chart, wxEVT_KEY_DOWN, WXK_SHIFT);
        Drag(chart, c.from, c.from + c.by, c.control);
        ExpectRange(chart, c.expected);
        chart->Destroy();
    }

    wxCurvaChart* chart = MakeInteractiveChart();
    Key(chart, wxEVT_KEY_DOWN, WXK_SHIFT);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetPosition(wxPoint(312, 152));
    wheel.m_wheelRotation = 120;
    Send(chart, wheel);
    // Both axes widen by the same 24 %, whatever their length in pixels: 50 - 50 * 1.24 = -12 and
    // 5 - 5 * 1.24 = -1.2.
    ExpectRange(chart, {-12, 112, -1.2, 11.2});
}

TEST_F(ChartMouse, LogarithmicAxisZoomsOnItsDecades)
{
    wxCurvaChart* chart = MakeInteractiveChart();
    chart->AxisX().SetLogScale(true);
    chart->AxisX().SetRange(1, 100);
    Key(chart, wxEVT_KEY_DOWN, WXK_SHIFT);
    // Pixel 250 of 500 is X = 10; a tenth of the width widens each end by a tenth of its decades.
    Drag(chart, wxPoint(312, 315), wxPoint(362, 315));
    // In exponents the range is 0..2 with the press at 1, and each side grows from 1 to 1.1
    // decades. The ends become 10^-0.1, about 0.79, and 10^2.1, about 126.
    EXPECT_NEAR(std::pow(10.0, -0.1), chart->AxisX().GetMin(), 1e-9);
    EXPECT_NEAR(std::pow(10.0, 2.1), chart->AxisX().GetMax(), 1e-9);
}
