// The strip history: where steps go once it has filled, which steps a history of another size keeps, and
// where the X range jumps for a step outside it.

#include "wxCurva/control/curvastriphist.h"

#include <gtest/gtest.h>

namespace
{
// X equals the step number, so an X read back names its step.
wxStripHistory Filled(unsigned size, unsigned steps)
{
    wxStripHistory history(size);
    for (unsigned s = 0; s < steps; ++s)
    {
        history.Write(static_cast<double>(s));
        history.Commit();
    }
    return history;
}

TEST(StripHistory, WrapsOnceFullAndKeepsTheNewestSteps)
{
    const wxStripHistory history = Filled(1000, 1005);
    EXPECT_EQ(1005u, history.GetCounter());
    EXPECT_EQ(5u, history.GetStart());
    EXPECT_EQ(5.0, history.GetX(history.GetStart()));
    // GetX takes a step number, not an index: 1004 is read from index 1004 - 1000 = 4.
    EXPECT_EQ(1004.0, history.GetX(1004));
    // Step 1000 went to index 0.
    EXPECT_EQ(1000.0, history.Values()[0]);

    // Far past a full history the counter stays within size to 2 * size - 1.
    const wxStripHistory long_run = Filled(10, 95);
    // The counter runs from 10 to 19 and then starts at 10 again, so 95 steps leave 10 + 95 % 10 =
    // 15. Step 85, the oldest kept, is now reached as number 5 and step 94 as number 14.
    EXPECT_EQ(15u, long_run.GetCounter());
    EXPECT_EQ(5u, long_run.GetStart());
    EXPECT_EQ(85.0, long_run.GetX(long_run.GetStart()));
    EXPECT_EQ(94.0, long_run.GetX(long_run.GetCounter() - 1));
}

struct ResizeCase
{
    const char* name;
    unsigned size;
    unsigned steps;
    unsigned newSize;
    unsigned counter; // after resizing; start is 0
    double first;     // X of the oldest kept step
    double last;      // X of the newest
};

// The kept count is the smallest of steps, old size and new size, and the first X is steps minus
// that count. The fourth case keeps 1000 steps from 5 on: growing brings no overwritten step back.
const ResizeCase kResizes[] = {
    {"ShrinkAfterWrapKeepsNewest", 1000, 1005, 500, 500, 505, 1004},
    {"ShrinkBeforeFullKeepsAll", 1000, 300, 500, 300, 0, 299},
    {"GrowKeepsAll", 1000, 300, 2000, 300, 0, 299},
    {"GrowAfterWrapKeepsTheWholeOldHistory", 1000, 1005, 2000, 1000, 5, 1004},
    {"ShrinkPartlyFilled", 1000, 300, 100, 100, 200, 299},
};

class StripResize : public ::testing::TestWithParam<ResizeCase>
{
};

TEST_P(StripResize, KeepsTheNewestStepsInOrder)
{
    const ResizeCase& c = GetParam();
    wxStripHistory history = Filled(c.size, c.steps);
    history.Resize(c.newSize);
    EXPECT_EQ(c.newSize, history.GetSize());
    EXPECT_EQ(c.counter, history.GetCounter());
    EXPECT_EQ(0u, history.GetStart());
    EXPECT_EQ(c.first, history.GetX(0));
    EXPECT_EQ(c.last, history.GetX(c.counter - 1));
    for (unsigned s = 1; s < c.counter; ++s)
        ASSERT_EQ(history.GetX(s - 1) + 1, history.GetX(s)) << s;
    // The place behind the kept steps reads 0. With the history full that index would lie past its
    // end.
    if (c.counter < c.newSize)
    {
        EXPECT_EQ(0.0, history.Values()[c.counter]);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, StripResize, ::testing::ValuesIn(kResizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StripHistory, SizeZeroAndResetShowNothing)
{
    wxStripHistory history(0);
    // The constructor raises a size of 0 to 1, while Resize below ignores it and keeps the old
    // size.
    EXPECT_EQ(1u, history.GetSize());
    wxStripHistory filled = Filled(10, 12);
    filled.Resize(0);
    EXPECT_EQ(10u, filled.GetSize());
    filled.Reset();
    EXPECT_EQ(0u, filled.GetCounter());
    EXPECT_EQ(0u, filled.GetStart());
    // Reset clears the counter and the start but not the stored values: step 11 still sits at
    // index 1.
    EXPECT_EQ(11.0, filled.Values()[1]);
}

struct JumpCase
{
    const char* name;
    double min, max, x, shift;
    bool jumps;
    double newMin, newMax;
};

// Ahead, the maximum becomes x + shift * width: 25 + 0.5 * 10 = 30. Back, the range moves by whole
// widths until x lies above its minimum: for -10 one width would put x right on the minimum, so it
// goes two. An x equal to the maximum counts as inside.
const JumpCase kJumps[] = {
    {"AheadLeavesTheShiftFree", 0, 10, 12, 0.001, true, 2.01, 12.01},
    {"BackByOneWidth", 0, 10, -3, 0.001, true, -10, 0},
    {"BackOnTheEdgeOfTwoWidths", 0, 10, -10, 0.001, true, -20, -10},
    {"BackByThreeWidths", 0, 10, -25, 0.5, true, -30, -20},
    {"HalfShift", 0, 10, 25, 0.5, true, 20, 30},
    {"InsideStays", 0, 10, 10, 0.001, false, 0, 0},
    {"NoWidthNoJump", 5, 5, 7, 0.001, false, 0, 0},
};

class StripJump : public ::testing::TestWithParam<JumpCase>
{
};

TEST_P(StripJump, RangeThatShowsTheStep)
{
    const JumpCase& c = GetParam();
    double lo = 0, hi = 0;
    EXPECT_EQ(c.jumps, StripJumpRange(c.min, c.max, c.x, c.shift, lo, hi));
    if (!c.jumps)
        return;
    EXPECT_NEAR(c.newMin, lo, 1e-12);
    EXPECT_NEAR(c.newMax, hi, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Steps, StripJump, ::testing::ValuesIn(kJumps),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
