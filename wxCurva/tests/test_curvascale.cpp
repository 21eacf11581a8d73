// Range, pixel conversion, margins and tick steps of an axis scale, and the range arithmetic of scrolling
// and zooming.

#include "wxCurva/objects/curvarange.h"
#include "wxCurva/objects/curvascale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The log flag is set before the range because it decides which ranges SetRange accepts. A failure
// is reported with EXPECT, as ASSERT cannot be used in a function that returns a value.
wxCurvaScale Scale(double min, double max, bool log = false)
{
    wxCurvaScale scale;
    scale.SetLogScale(log);
    EXPECT_TRUE(scale.SetRange(min, max));
    return scale;
}
} // namespace

TEST(ScaleRange, OrdersEndsAndRefusesEmptyOrUnloggableRanges)
{
    wxCurvaScale scale;
    EXPECT_TRUE(scale.SetRange(5, 2));
    EXPECT_EQ(scale.GetMin(), 2);
    EXPECT_EQ(scale.GetMax(), 5);
    // Equal ends, NaN and infinity are all refused, and a refused call must leave the earlier
    // range of 2 .. 5 as it was.
    EXPECT_FALSE(scale.SetRange(3, 3));
    EXPECT_FALSE(scale.SetRange(std::nan(""), 3));
    EXPECT_FALSE(scale.SetRange(0, std::numeric_limits<double>::infinity()));
    EXPECT_EQ(scale.GetMin(), 2);
    EXPECT_EQ(scale.GetMax(), 5);

    scale.SetLogScale(true);
    // Zero has no logarithm, so it is refused as either end. Swapped ends are still accepted when
    // both are positive.
    EXPECT_FALSE(scale.SetRange(0, 10));
    EXPECT_FALSE(scale.SetRange(10, 0));
    EXPECT_TRUE(scale.SetRange(10, 1));
}

TEST(ScaleRange, ConstraintsClampOrFixTheEnds)
{
    wxCurvaScale scale;
    EXPECT_FALSE(scale.HasConstrMin());
    // With false the constraint is a limit: the -5 asked for is raised to 0.
    scale.SetConstrMin(0, false);
    EXPECT_TRUE(scale.SetRange(-5, 10));
    EXPECT_EQ(scale.GetMin(), 0);
    // With true the end is fixed: 2 lies above the constraint and still becomes 0. The upper
    // constraint is again just a limit and cuts 10 down to 8.
    scale.SetConstrMin(0, true);
    scale.SetConstrMax(8, false);
    EXPECT_TRUE(scale.SetRange(2, 10));
    EXPECT_EQ(scale.GetMin(), 0);
    EXPECT_EQ(scale.GetMax(), 8);
}

TEST(ScalePixels, LinearBothOrientations)
{
    const wxCurvaScale scale = Scale(0, 10);
    EXPECT_EQ(scale.D2P(5, 100, false), 50);
    EXPECT_EQ(scale.D2P(0.05, 100, false), 1); // half a pixel rounds up
    EXPECT_EQ(scale.D2P(0.04, 100, false), 0);
    EXPECT_EQ(scale.D2P(5, 100, true), 50);
    // The vertical direction counts pixels from the top, so the result is the length minus the
    // horizontal pixel: the minimum is at 100, the maximum at 0. P2D has to undo the same flip.
    EXPECT_EQ(scale.D2P(0, 100, true), 100);
    EXPECT_EQ(scale.D2P(10, 100, true), 0);
    EXPECT_DOUBLE_EQ(scale.P2D(50, 100, false), 5);
    EXPECT_DOUBLE_EQ(scale.P2D(100, 100, true), 0);
    EXPECT_DOUBLE_EQ(scale.P2D(0, 100, true), 10);
}

TEST(ScalePixels, Logarithmic)
{
    const wxCurvaScale scale = Scale(1, 1000, true);
    EXPECT_TRUE(scale.IsEffectiveLog());
    // 1 .. 1000 is three decades over 300 pixels, 100 pixels each. The value 10 is therefore at
    // 100, and 100 is at 200, or 300 - 200 = 100 when vertical.
    EXPECT_EQ(scale.D2P(10, 300, false), 100);
    EXPECT_NEAR(scale.P2D(100, 300, false), 10, 1e-12);
    EXPECT_EQ(scale.D2P(100, 300, true), 100);
    // The flag alone is not enough for an effective log scale: 1 .. 50 has it set but spans less
    // than two decades.
    EXPECT_FALSE(Scale(1, 50, true).IsEffectiveLog());
}

TEST(ScalePixels, DeepZoomsStayInsideTheSafeRange)
{
    const wxCurvaScale scale = Scale(0, 1e-12);
    // Unclamped this would be 1e6 / 1e-12 * 1000 = 1e21 pixels, far more than an int can hold.
    EXPECT_EQ(scale.D2P(1e6, 1000, false), kCurvaMaxPixel);
    EXPECT_EQ(scale.D2P(-1e6, 1000, false), -kCurvaMaxPixel);
    // The clamp comes before the vertical flip, so the limit itself is subtracted from the length.
    EXPECT_EQ(scale.D2P(1e6, 1000, true), 1000 - kCurvaMaxPixel);
    // A negative value has no logarithm and goes to the low limit. A linear conversion would give
    // about pixel -22 instead.
    EXPECT_EQ(Scale(1, 10, true).D2P(-1, 100, false), -kCurvaMaxPixel);
    // Truncation goes towards zero, so -2.7 becomes -2 and not -3.
    EXPECT_EQ(CurvaTruncPixel(-2.7), -2);
    EXPECT_EQ(CurvaTruncPixel(1e300), kCurvaMaxPixel);
}

namespace
{
// Ranges whose span is beyond the doubles though both ends are finite, over 500 pixels.
struct WideCase
{
    double lo, hi, value;
    int pixel;
};

class WideRange : public ::testing::TestWithParam<WideCase>
{
};
} // namespace

TEST_P(WideRange, PixelsAndValuesOfPixels)
{
    const WideCase& c = GetParam();
    const wxCurvaScale scale = Scale(c.lo, c.hi);
    EXPECT_EQ(scale.D2P(c.value, 500, false), c.pixel);
    EXPECT_EQ(scale.D2P(c.value, 500, true), 500 - c.pixel);
    // The tolerance is scaled by the upper end because the expected value may be 0. For 1e308 it
    // comes to 1e296.
    EXPECT_NEAR(scale.P2D(c.pixel, 500, false), c.value, 1e-12 * c.hi);
    EXPECT_NEAR(scale.P2D(500 - c.pixel, 500, true), c.value, 1e-12 * c.hi);
}

constexpr double kMax = std::numeric_limits<double>::max();

// The difference hi - lo is infinite in these cases, so the conversion cannot simply divide by it.
// In the second, 5e307 lies three quarters of the way from -1e308 to 1e308: 0.75 * 500 = 375.
INSTANTIATE_TEST_SUITE_P(BeyondTheDoubles, WideRange,
                         ::testing::Values(WideCase{-1e308, 1e308, 0, 250},
                                           WideCase{-1e308, 1e308, 5e307, 375},
                                           WideCase{-1e308, 1e308, 1e308, 500}, WideCase{-kMax, kMax, 0, 250},
                                           WideCase{-kMax, kMax, -kMax, 0},
                                           WideCase{-kMax, kMax, kMax, 500}));

TEST(ScaleMargins, LinearAndLogarithmic)
{
    wxCurvaScale linear;
    linear.SetExtraMin(0.1);
    linear.SetExtraMax(0.1);
    double min = 0, max = 100;
    // The lower margin is applied first: 0 - 0.1 * 100 = -10. The upper one then takes a tenth of
    // 110, giving 100 + 11 = 111.
    linear.CalcExtraMinMax(min, max);
    EXPECT_DOUBLE_EQ(min, -10);
    EXPECT_DOUBLE_EQ(max, 111); // the max margin takes the widened span

    wxCurvaScale log;
    log.SetLogScale(true);
    log.SetExtraMin(0.5);
    min = 0, max = 100;
    // On a log scale margins are shares of decades. A minimum of 0 counts as 0.01, which makes
    // four decades up to 100; half of them, two decades, lead from 0.01 down to 1e-4.
    log.CalcExtraMinMax(min, max);
    EXPECT_NEAR(min, 1e-4, 1e-16);
    EXPECT_DOUBLE_EQ(max, 100);

    log.SetExtraMin(0);
    log.SetExtraMax(0.5);
    min = 0, max = 100;
    log.CalcExtraMinMax(min, max);
    // Without a lower margin the 0 is left in place; 0.01 is used only to measure the span.
    EXPECT_DOUBLE_EQ(min, 0);
    EXPECT_NEAR(max, 1e4, 1e-8); // the margin spans from 0.01, the stand-in for 0
}

// A range, its length and the label extent in pixels, and the step and first tick expected for
// them.
struct StepCase
{
    double lo, hi;
    int length, extent;
    double step, first;
};

class DecimalStep : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(DecimalStep, Examples)
{
    const StepCase& c = GetParam();
    // No case expects -1, so a call that succeeds without writing its results is noticed.
    double step = -1, first = -1;
    ASSERT_TRUE(CurvaDecimalStep(c.lo, c.hi, c.length, c.extent, step, first));
    EXPECT_DOUBLE_EQ(step, c.step);
    EXPECT_DOUBLE_EQ(first, c.first);
}

// The first tick is the lowest multiple of the step that is not below lo: for -7 and a step of 5
// it is -5. The step may exceed the whole range, as 40 does on 0 .. 10, which leaves the single
// tick at 0.
INSTANTIATE_TEST_SUITE_P(Ranges, DecimalStep,
                         ::testing::Values(StepCase{0, 10, 500, 30, 2, 0},     // five labels or more apart
                                           StepCase{0, 3, 300, 30, 1, 0},      // decades of a log axis
                                           StepCase{0, 10, 100, 30, 10, 0},    // k = d: the decade itself
                                           StepCase{0, 10, 60, 30, 10, 0},     // k < d: max(1, d div k)
                                           StepCase{0, 10, 20, 30, 40, 0},     // d div k = 4
                                           StepCase{0.3, 10, 500, 30, 1, 1},   // first above lo
                                           StepCase{-7, 3, 200, 50, 5, -5},    // labels 100 apart, r = 2
                                           StepCase{0, 10, 350, 30, 2.5, 0})); // r = 4

// Spans beyond the doubles; labels too wide for the range leave the widest step that a double holds.
INSTANTIATE_TEST_SUITE_P(BeyondTheDoubles, DecimalStep,
                         ::testing::Values(StepCase{-1e308, 1e308, 500, 30, 5e307, -1e308},
                                           StepCase{-kMax, kMax, 500, 30, 1e308, -1e308},
                                           StepCase{-1e308, 1e308, 500, 2200, 1e308, -1e308}));

TEST(DecimalStep, DeclinesWithoutRoomOrSpan)
{
    // These values must survive the refused calls: nothing is written unless a step was found.
    double step = 7, first = 8;
    EXPECT_FALSE(CurvaDecimalStep(0, 10, 0, 30, step, first));
    // 1 + 1e-17 rounds to exactly 1, so this range has no span at all.
    EXPECT_FALSE(CurvaDecimalStep(1, 1 + 1e-17, 100, 30, step, first));
    EXPECT_EQ(step, 7);
    EXPECT_EQ(first, 8);
}

TEST(TimeStep, BaseStepsFromSecondsPerPixel)
{
    double step = 0, first = 0;
    ASSERT_TRUE(CurvaTimeStep(0, 3600, 600, 50, step, first)); // 6 s a pixel: base 300 s
    // 900 s is three base steps, which puts the ticks 150 pixels apart.
    EXPECT_EQ(step, 900);
    EXPECT_EQ(first, 0);
    ASSERT_TRUE(CurvaTimeStep(100, 160, 600, 10, step, first)); // 0.1 s a pixel: base 15 s
    EXPECT_EQ(step, 15);
    // 105 = 7 * 15 is the first multiple of the step at or above 100.
    EXPECT_EQ(first, 105);
    ASSERT_TRUE(CurvaTimeStep(0, 86400 * 365.0, 500, 40, step, first)); // 63072 s a pixel: 20 days
    EXPECT_EQ(step, 4 * 1728000.0); // 19 base steps of labels 80 apart over 500 pixels
    // A span of 1e-8 s is declined although doubles can still tell its ends apart.
    EXPECT_FALSE(CurvaTimeStep(5, 5 + 1e-8, 600, 50, step, first));

    // A span beyond the doubles: labels 100 pixels apart over 500 pixels.
    ASSERT_TRUE(CurvaTimeStep(-kMax, kMax, 500, 50, step, first));
    // Dividing before doubling keeps the count of steps finite, as 2 * kMax would overflow. Five
    // steps are 500 pixels at 100 each.
    EXPECT_NEAR(kMax / step * 2, 5, 0.01);
    EXPECT_GE(first, -kMax);
    EXPECT_LT(first, -kMax + step);
}

TEST(TickLimit, RefitsStepsThatWouldNotEnd)
{
    // An old step meeting a huge range.
    double step = 0.2, first = 0;
    // Step and first are read and rewritten in place. A step of 0.2 would mean 5e12 ticks on this
    // range.
    CurvaLimitTicks(0, 1e12, step, first);
    EXPECT_LE(1e12 / step, kCurvaMaxTicks);
    EXPECT_GE(first, 0);

    // A step that no longer moves the first tick.
    step = 1e-9, first = 1e9;
    // Doubles near 1e9 are about 1.2e-7 apart, so adding 1e-9 gives 1e9 again and a loop over the
    // ticks would never advance.
    CurvaLimitTicks(1e9, 1e9 + 1e-6, step, first);
    EXPECT_NE(first + step, first);

    // A range beyond the doubles.
    step = 0.2, first = 0;
    CurvaLimitTicks(-kMax, kMax, step, first);
    EXPECT_EQ(step, 1e306);
    // -1.79e308 is -179 steps of 1e306, the first multiple inside the range; the whole span then
    // holds about 360 ticks.
    EXPECT_DOUBLE_EQ(first, -1.79e308);

    // A step that fits is kept.
    step = 2, first = 0;
    CurvaLimitTicks(0, 10, step, first);
    EXPECT_EQ(step, 2);
}

TEST(RangeArithmetic, ShiftAndZoomLinearAndLog)
{
    wxCurvaRange range;
    range.xmin = 0, range.xmax = 10;
    range.y.push_back({1, 100, true});
    // X moves by a tenth of its span, 1. The Y range is logarithmic with two decades, so it moves
    // by 0.2 decades, a factor of 10^0.2 = 1.585.
    range.ShiftRel(0.1, 0.1);
    EXPECT_DOUBLE_EQ(range.xmin, 1);
    EXPECT_DOUBLE_EQ(range.xmax, 11);
    EXPECT_NEAR(range.y[0].min, 1.585, 1e-3);
    EXPECT_NEAR(range.y[0].max, 158.5, 1e-1);

    range.xmin = 0, range.xmax = 10;
    range.y[0] = {1, 100, true};
    // One centre for each Y range, in the order of range.y.
    const double cy[] = {10};
    // 0.5 widens the range to 1.5 times its size around the centre: X reaches 5 - 7.5 and 5 + 7.5,
    // and Y goes from one decade on each side of 10 to one and a half.
    range.ZoomRel(0.5, 5, cy);
    EXPECT_DOUBLE_EQ(range.xmin, -2.5);
    EXPECT_DOUBLE_EQ(range.xmax, 12.5);
    EXPECT_NEAR(range.y[0].min, 10 / std::pow(10.0, 1.5), 1e-12);
    EXPECT_NEAR(range.y[0].max, 10 * std::pow(10.0, 1.5), 1e-9);

    // The X span is now 15, so a tenth to the left moves -2.5 to -4.
    range.ShiftRelX(-0.1);
    EXPECT_DOUBLE_EQ(range.xmin, -4);
    // Without an X centre only the Y ranges are zoomed. Halving the one and a half decades leaves
    // 0.75 on each side of 10.
    range.ZoomRel(-0.5, cy);
    EXPECT_DOUBLE_EQ(range.xmin, -4);
    EXPECT_NEAR(range.y[0].max, 10 * std::pow(10.0, 0.75), 1e-9);
}

TEST(RangeArithmetic, RangesBeyondTheDoubles)
{
    wxCurvaRange range;
    range.xmin = -1e308, range.xmax = 1e308;
    // A tenth of the span is 2e307, which is representable even though the span of 2e308 is not.
    range.ShiftRelX(0.1);
    EXPECT_DOUBLE_EQ(range.xmin, -8e307);
    EXPECT_DOUBLE_EQ(range.xmax, 1.2e308);

    range.xmin = -kMax, range.xmax = kMax;
    const double cy[] = {0};
    // Each end moves halfway to the centre, so xmin is half of 1e308 - kMax. The distance from
    // -kMax to the centre would itself overflow.
    range.ZoomRel(-0.5, 1e308, cy);
    EXPECT_DOUBLE_EQ(range.xmin, -3.9884656743115785e307);
    EXPECT_DOUBLE_EQ(range.xmax, 1.3988465674311579e308);

    wxCurvaScale scale;
    scale.SetExtraMin(0.1);
    scale.SetExtraMax(0.1);
    double min = -1e308, max = 1e308;
    // The lower margin is 2e307; the upper one is a tenth of the widened 2.2e308, hence 1.22e308.
    scale.CalcExtraMinMax(min, max);
    EXPECT_DOUBLE_EQ(min, -1.2e308);
    EXPECT_DOUBLE_EQ(max, 1.22e308);
}
