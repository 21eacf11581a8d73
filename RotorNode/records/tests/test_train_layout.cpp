// The shaft line of a machine train in its two report pictures: the machines' positions, the reference
// line, the scales and the ticks, and the trains that give no line or scale.

#include "RotorNode/records/train_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Two machines 580 units long in all (one unit per column): the first's feet at 0 and 200, the coupling at
// 290, the second's feet at 340 and 540, its end at 580; the reference through the first machine's feet.
sTrainPayload TwoMachines()
{
    sTrainPayload train;
    train.couplingCount = 1;
    train.referenceFootA = 0;
    train.referenceFootB = 1;
    train.sizes[0].a = 200;
    train.sizes[0].b = 90;
    train.sizes[0].e = 50;
    train.sizes[1].a = 200;
    train.sizes[1].b = 40;
    return train;
}

std::vector<std::string> Texts(const std::vector<sTrainLabel>& labels)
{
    std::vector<std::string> texts;
    for (const sTrainLabel& label : labels)
        texts.push_back(label.text.ToStdString());
    return texts;
}

std::vector<int> Rows(const std::vector<sTrainSegment>& machines)
{
    std::vector<int> rows;
    for (const sTrainSegment& m : machines)
    {
        rows.push_back(m.y0);
        rows.push_back(m.y1);
    }
    return rows;
}
} // namespace

TEST(TrainGeometry, MachinesFollowTheirCouplings)
{
    sTrainPayload train = TwoMachines();
    train.couplings[0] = {0.001, -0.002, 0.5, -0.25};
    const std::vector<sTrainMachine> machines = TrainGeometry(train);
    ASSERT_EQ(machines.size(), 2u);
    EXPECT_FLOAT_EQ(machines[0].x1, 290);
    EXPECT_FLOAT_EQ(machines[0].y1[TRAIN_PLANE_H], 0);
    const sTrainMachine& m = machines[1];
    EXPECT_FLOAT_EQ(m.x0, 290);
    EXPECT_FLOAT_EQ(m.f1, 340);
    EXPECT_FLOAT_EQ(m.f2, 540);
    EXPECT_FLOAT_EQ(m.x1, 580);
    // 290 units of the coupling's slope on from its offset.
    EXPECT_FLOAT_EQ(m.y0[TRAIN_PLANE_H], 0.5);
    EXPECT_FLOAT_EQ(m.y1[TRAIN_PLANE_H], 0.79);
    EXPECT_FLOAT_EQ(m.y0[TRAIN_PLANE_V], -0.25);
    EXPECT_FLOAT_EQ(m.y1[TRAIN_PLANE_V], -0.83);
    EXPECT_FLOAT_EQ(m.slope[TRAIN_PLANE_H], 0.001);
    EXPECT_FLOAT_EQ(m.intercept[TRAIN_PLANE_H], 0.21);
}

TEST(TrainLayout, StraightTrainLiesOnTheZeroRowWithoutTicks)
{
    for (const int mode : {0, 1})
    {
        SCOPED_TRACE(mode ? "best fit" : "two feet");
        sTrainPayload train = TwoMachines();
        train.referenceMode = mode;
        train.referenceFootB = 3;
        const sTrainLayout layout = LayoutTrain(train);
        ASSERT_TRUE(layout.defined);
        EXPECT_EQ(layout.largest, 0);
        EXPECT_DOUBLE_EQ(layout.unitsPerRow, 0.001);
        EXPECT_DOUBLE_EQ(layout.unitsPerColumn, 1);
        for (const sTrainPicture& picture : layout.planes)
        {
            EXPECT_TRUE(picture.ticks.empty());
            EXPECT_EQ(Rows(picture.machines), (std::vector<int>{70, 70, 70, 70}));
            ASSERT_EQ(picture.machines.size(), 2u);
            EXPECT_EQ(picture.machines[1].x0, 345);
            EXPECT_EQ(picture.machines[1].x1, 635);
            ASSERT_EQ(picture.feet.size(), 4u);
            EXPECT_EQ(picture.feet[2].x, 395);
            EXPECT_EQ(picture.feet[2].y, 72);
            ASSERT_EQ(picture.couplings.size(), 1u);
            EXPECT_EQ(picture.couplings[0].at.x, 345);
            EXPECT_EQ(picture.couplings[0].text, "290");
        }
    }
}

TEST(TrainLayout, OneMachineHasNoCouplingLine)
{
    sTrainPayload train = TwoMachines();
    train.couplingCount = 0;
    const sTrainLayout layout = LayoutTrain(train);
    ASSERT_TRUE(layout.defined);
    for (const sTrainPicture& picture : layout.planes)
    {
        EXPECT_TRUE(picture.couplings.empty());
        ASSERT_EQ(picture.machines.size(), 1u);
        EXPECT_EQ(picture.machines[0].x0, 55);
        EXPECT_EQ(picture.feet.size(), 2u);
    }
}

// The second machine stands off by m in the H plane alone: the largest residual is m.
TEST(TrainLayout, TickStepsFollowTheLargestResidual)
{
    const struct
    {
        const char* name;
        double m;
        double step;
        std::vector<std::string> ticks;
        // The row of the machine off the line: the top row, unless the scale is at its floor.
        int row;
    } cases[] = {
        {"tenths", 0.375, 0.1, {"0.10", "-0.10", "0.20", "-0.20", "0.30", "-0.30"}, 0},
        {"doubled", 0.75, 0.2, {"0.20", "-0.20", "0.40", "-0.40", "0.60", "-0.60"}, 0},
        {"tripled", 0.9375, 0.3, {"0.30", "-0.30", "0.60", "-0.60", "0.90", "-0.90"}, 0},
        {"tens", 27, 10, {"10.00", "-10.00", "20.00", "-20.00"}, 0},
        // 0.03 in single precision is just below it: two ticks; 0.001 units per row at the least.
        {"hundredths in single precision", 0.03, 0.01, {"0.01", "-0.01", "0.02", "-0.02"}, 40},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        sTrainPayload train = TwoMachines();
        train.couplings[0].hOffset = c.m;
        const sTrainLayout layout = LayoutTrain(train);
        ASSERT_TRUE(layout.defined);
        EXPECT_FLOAT_EQ(layout.largest, float(c.m));
        EXPECT_DOUBLE_EQ(layout.tickStep, c.step);
        for (const sTrainPicture& picture : layout.planes)
            EXPECT_EQ(Texts(picture.ticks), c.ticks);
        // The V plane stays on the zero row.
        EXPECT_EQ(Rows(layout.planes[TRAIN_PLANE_H].machines), (std::vector<int>{70, 70, c.row, c.row}));
        EXPECT_EQ(Rows(layout.planes[TRAIN_PLANE_V].machines), (std::vector<int>{70, 70, 70, 70}));
    }
}

TEST(TrainLayout, BestFitLineSpansTheFeet)
{
    // The second machine's feet 1 above the first's: the best line through the four feet rises across the
    // coupling, leaving the first machine's end below it and the second's start above.
    sTrainPayload train = TwoMachines();
    train.referenceMode = 1;
    train.couplings[0].hOffset = 1;
    const sTrainLayout layout = LayoutTrain(train);
    ASSERT_TRUE(layout.defined);
    EXPECT_GT(layout.largest, 0.4f);
    EXPECT_LT(layout.largest, 0.6f);
    const std::vector<int> rows = Rows(layout.planes[TRAIN_PLANE_H].machines);
    EXPECT_LT(rows[0], 70);
    EXPECT_GT(rows[1], 130);
    EXPECT_LT(rows[2], 20);
    EXPECT_GT(rows[3], 70);
}

TEST(TrainLayout, TrainsWithoutLineOrScaleDrawNothingButTheFrame)
{
    const struct
    {
        const char* name;
        int couplings;
        int mode;
        int footA;
        int footB;
        bool noLength;
    } cases[] = {
        {"both feet at one x", 1, 0, 1, 1, false},
        {"foot past the last machine", 1, 0, 0, 4, false},
        {"negative foot", 1, 0, -1, 1, false},
        {"too many couplings", 32, 1, 0, 1, false},
        {"negative couplings", -1, 1, 0, 1, false},
        {"no distances at all", 1, 0, 0, 1, true},
        {"best fit with all feet at one x", 1, 1, 0, 1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        sTrainPayload train = TwoMachines();
        train.couplingCount = c.couplings;
        train.referenceMode = c.mode;
        train.referenceFootA = c.footA;
        train.referenceFootB = c.footB;
        if (c.noLength)
            for (sTrainSize& size : train.sizes)
                size = {};
        const sTrainLayout layout = LayoutTrain(train);
        EXPECT_FALSE(layout.defined);
        for (const sTrainPicture& picture : layout.planes)
        {
            EXPECT_TRUE(picture.couplings.empty());
            EXPECT_TRUE(picture.ticks.empty());
            EXPECT_TRUE(picture.machines.empty());
        }
    }
}
