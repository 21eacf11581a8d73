/*
 * Checks the engine that turns raw record memory into channel values by formulas. A scale channel
 * is bound to an address and a type, with an optional formula over its raw value, and a computed
 * channel is built from other channels by name or index. Adding returns the index that GetValue
 * takes, or -1 when the formula is rejected. Values are worked out at each GetValue from what the
 * bound memory holds then, so the tests act out a new record by changing the variables. In
 * formulas valc reads the raw value and valm the scaled one.
 */
#include "DataFilePlugins/datatypes.h"
#include "DataFilePlugins/scaleex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

TEST(ScaleExMeasured, FormulaOverTheRawValue)
{
    ScaleEx engine;
    std::int16_t raw = -2;
    ASSERT_EQ(engine.AddScaleChannel("1", DT_SHORT, &raw, "valc(this) * 0.5"), 0);
    EXPECT_EQ(engine.GetValue(0), -1.0);
    // The @ makes 1 a channel name and not an index. valc skips that channel's formula, so the
    // result is the raw -2 and not -1.
    ASSERT_EQ(engine.AddComputedChannel("c", "valc(@1)"), 1);
    EXPECT_EQ(engine.GetValue(1), -2.0);
}

TEST(ScaleExMeasured, RawValueWithoutFormulaByType)
{
    ScaleEx engine;
    unsigned char record[12];
    const std::uint32_t ulong = 0xFFFFFFFF;
    const float single = 1.5f;
    const std::int8_t byte = -3;
    // Unaligned on purpose: a record has no padding.
    std::memcpy(record + 1, &ulong, 4);
    std::memcpy(record + 5, &single, 4);
    std::memcpy(record + 9, &byte, 1);
    ASSERT_EQ(engine.AddScaleChannel("u", DT_ULONG, record + 1, nullptr), 0);
    ASSERT_EQ(engine.AddScaleChannel("f", DT_FLOAT, record + 5, ""), 1);
    ASSERT_EQ(engine.AddScaleChannel("c", DT_CHAR, record + 9, nullptr), 2);
    EXPECT_EQ(engine.GetValue(0), 4294967295.0);
    EXPECT_EQ(engine.GetValue(1), 1.5);
    EXPECT_EQ(engine.GetValue(2), -3.0);
    // From outside, an index past the last channel throws.
    EXPECT_THROW(engine.GetValue(3), std::out_of_range);
}

TEST(ScaleExComputed, SumOfChannelsForEachRecord)
{
    ScaleEx engine;
    double record[2] = {1.0, 2.0};
    engine.AddScaleChannel("1", DT_DOUBLE, &record[0], nullptr);
    engine.AddScaleChannel("2", DT_DOUBLE, &record[1], "valc(this) * 10");
    ASSERT_EQ(engine.AddComputedChannel("sum", "valm(@1) + valm(@2)"), 2);
    // 1 + 2 * 10 = 21, since valm applies the formula of the second channel.
    EXPECT_EQ(engine.GetValue(2), 21.0);
    record[0] = 5.0;
    record[1] = 0.5;
    EXPECT_EQ(engine.GetValue(2), 10.0);
}

TEST(ScaleExComputed, UnknownNamesAndBadIndices)
{
    ScaleEx engine;
    double value = 4.0;
    // Names a channel added after it: kept uncompiled, 0.0.
    ASSERT_EQ(engine.AddComputedChannel("early", "valm(late) + 1"), 0);
    // The unknown name leaves this formula uncompiled too, but a scale channel then falls back to
    // its raw value, 4.0.
    ASSERT_EQ(engine.AddScaleChannel("late", DT_DOUBLE, &value, "valc(this) + unknown"), 1);
    EXPECT_EQ(engine.GetValue(0), 0.0);
    EXPECT_EQ(engine.GetValue(1), 4.0);
    // An index is checked only when evaluated, so this channel is added and then gives 0.0 with
    // CE_EVAL.
    ASSERT_EQ(engine.AddComputedChannel("far", "valm(99)"), 2);
    EXPECT_EQ(engine.GetValue(2), 0.0);
    EXPECT_EQ(engine.GetErrorCode(), CE_EVAL);
    // Rejected formulas add nothing.
    EXPECT_EQ(engine.AddComputedChannel("bad", "valm(0"), -1);
    EXPECT_EQ(engine.AddScaleChannel("bad2", DT_DOUBLE, &value, "sin(1, 2)"), -1);
    EXPECT_EQ(engine.GetChannelCount(), 3u);
}

TEST(ScaleExFunctions, SetvChangesTheRecordUntilTheNext)
{
    ScaleEx engine;
    std::int32_t raw = 3;
    ASSERT_EQ(engine.AddScaleChannel("l", DT_LONG, &raw, "setv(this, 7) + valc(this)"), 0);
    // setv stores 7 and returns it, and valc then reads the changed memory: 7 + 7. The left term
    // has to run first.
    EXPECT_EQ(engine.GetValue(0), 14.0);
    EXPECT_EQ(raw, 7);
    raw = 3; // the next record
    // valc takes the raw value without running the formula of l, so its setv does not happen and 3
    // remains.
    ASSERT_EQ(engine.AddComputedChannel("c", "valc(l)"), 1);
    EXPECT_EQ(engine.GetValue(1), 3.0);
}

TEST(ScaleExFunctions, SetvConvertsToTheType)
{
    ScaleEx engine;
    std::uint8_t byte = 0;
    std::uint32_t ulong = 0;
    engine.AddScaleChannel("b", DT_UCHAR, &byte, nullptr);
    engine.AddScaleChannel("u", DT_ULONG, &ulong, nullptr);
    // setv returns its argument unconverted: 257.9 - 5 + 1e20 * 0 = 252.9. Only the stored value
    // is converted: 257.9 is cut to 257 and keeps its low byte, 1, and 1e20 is held at the largest
    // 32-bit value, replacing what -5 had stored.
    ASSERT_EQ(engine.AddComputedChannel("c", "setv(b, 257.9) + setv(u, -5) + setv(u, 1e20) * 0"), 2);
    EXPECT_DOUBLE_EQ(engine.GetValue(2), 252.9);
    EXPECT_EQ(byte, 1);
    EXPECT_EQ(ulong, 0xFFFFFFFFu);
}

TEST(ScaleExFunctions, MinMaxOfThree)
{
    ScaleEx engine;
    double result = 0;
    engine.Compile("min3(3, 1, 2) * 10 + max3(3, 1, 2)", nullptr, 0, &result);
    EXPECT_EQ(result, 13.0);
    // Never folded: they are called at every evaluation.
    unsigned char code[256];
    engine.Compile("min3(3, 1, 2)", code, sizeof code, nullptr);
    // A folded formula would leave 1 here.
    EXPECT_EQ(engine.GetErrorCode(), 0);
}

TEST(ScaleExFunctions, FormulaReadingItsOwnValueDeliversZero)
{
    ScaleEx engine;
    double raw = 2.0;
    ASSERT_EQ(engine.AddScaleChannel("self", DT_DOUBLE, &raw, "valm(this) + 1"), 0);
    // Reading its own scaled value fails the evaluation, so the result is 0.0 and not 0 + 1.
    EXPECT_EQ(engine.GetValue(0), 0.0);
    // Channel 2 does not exist yet; as a number it passes, where a name would have left the
    // formula uncompiled.
    ASSERT_EQ(engine.AddComputedChannel("a", "valm(2) + 1"), 1);
    ASSERT_EQ(engine.AddComputedChannel("b", "valm(1) + 1"), 2);
    // a reads b, whose reading of a fails: b is 0.0 inside a.
    EXPECT_EQ(engine.GetValue(1), 1.0);
    EXPECT_EQ(engine.GetValue(2), 1.0);
}

TEST(ScaleExEngines, EachEngineReadsItsOwnChannels)
{
    ScaleEx first;
    ScaleEx second;
    double a = 1.0;
    double b = 2.0;
    first.AddScaleChannel("1", DT_DOUBLE, &a, nullptr);
    second.AddScaleChannel("1", DT_DOUBLE, &b, nullptr);
    first.AddComputedChannel("c", "valm(@1) * 100");
    second.AddComputedChannel("c", "valm(@1) * 100");
    // Both engines use the same names and formulas, so the results differ only if each formula
    // reaches its own engine.
    EXPECT_EQ(first.GetValue(1), 100.0);
    EXPECT_EQ(second.GetValue(1), 200.0);
}

TEST(ScaleExEngines, ClearForgetsTheChannelNames)
{
    ScaleEx engine;
    double a = 1.0;
    engine.AddScaleChannel("old", DT_DOUBLE, &a, nullptr);
    engine.Clear();
    EXPECT_EQ(engine.GetChannelCount(), 0u);
    EXPECT_EQ(engine.Compile("valm(old)", nullptr, 0, nullptr), 0);
    EXPECT_EQ(engine.GetErrorCode(), CE_NOVAR);
    // An index compiles even with no channels left, and the built-in constants survive Clear.
    EXPECT_GT(engine.Compile("valm(0) + PI", nullptr, 0, nullptr), 0);
}
