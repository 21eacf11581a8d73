// Signal vectors: limits and order, row search, shifting and rescaling, copies and moves.

#include "signal/vdata.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

namespace
{
// Lists the values row by row through GetValue, so uniform and explicit series can be compared in
// the same way.
std::vector<double> Values(const vDataArg& v)
{
    std::vector<double> out;
    for (unsigned r = 0; r < v.GetSize(); ++r)
        for (unsigned c = 0; c < v.GetColumns(); ++c)
            out.push_back(v.GetValue(r, c));
    return out;
}

// values holds whole rows one after another: {1, 2, 3, 4} with 2 columns is two rows.
vDataArgXPTR Explicit(std::vector<double> values, unsigned columns = 1)
{
    return vDataArgXPTR(std::move(values), columns);
}
} // namespace

TEST(vDataLimits, ConstructedSeriesOfOneRowHasEmptyLimitsButAddedRowSetsThem)
{
    const double one = 7.0;
    const vDataArgXPTR built(&one, 1, 1);
    // The empty limits are the wrong way round, minimum above maximum, so that the first value to
    // be counted replaces both.
    EXPECT_EQ(built.GetMin(), DBL_MAX);
    EXPECT_EQ(built.GetMax(), -DBL_MAX);
    EXPECT_EQ(built.GetOrder(), 0);

    vDataArgXPTR grown;
    grown.AddRow(&one);
    EXPECT_EQ(grown.GetMin(), 7.0);
    EXPECT_EQ(grown.GetMax(), 7.0);
}

TEST(vDataLimits, OrderOfRowSequences)
{
    struct Case
    {
        std::vector<double> rows;
        int order;
    };
    // Equal neighbours do not break an order, and a series of equal rows counts as ascending. A
    // single row has order 0.
    const Case cases[] = {
        {{1, 2, 2, 3}, 1}, {{1, 2, 1}, 0}, {{3, 3}, 1}, {{5, 4, 4, 1}, -1}, {{5, 4, 6}, 0}, {{2}, 0},
    };
    for (const Case& c : cases)
    {
        const vDataArgXPTR built = Explicit(c.rows);
        vDataArgXPTR grown;
        for (double v : c.rows)
            grown.AddRow(&v);
        EXPECT_EQ(built.GetOrder(), c.order) << "constructed, first row " << c.rows[0];
        // For a single row, only the order of the constructed series is checked.
        if (c.rows.size() > 1)
        {
            EXPECT_EQ(grown.GetOrder(), c.order) << "grown, first row " << c.rows[0];
        }
    }
}

TEST(vDataLimits, LongSeriesBuiltAtOnceAgreeWithThoseGrownRowByRow)
{
    const double nan = std::nan("");
    struct Case
    {
        const char* name;
        std::vector<double> rows;
        double min;
        double max;
        int order;
    };
    // NaN rows take no part in limits or order: 10, 9, NaN, 8 still descends. One row against the
    // direction is enough for order 0, such as 8.5 after 9 or 3.5 after 4.
    const Case cases[] = {
        {"rising, the last row falls back", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8.5}, 0, 9, 0},
        {"falling past a NaN", {10, 9, nan, 8, 7, 6, 5, 4, 3, 2, 1}, 1, 10, -1},
        {"a NaN first", {nan, 5, 4, 3, 2}, 2, 5, -1},
        {"the maximum in the fourth of four rows, the minimum last", {0, 0, 0, 7, 0, 0, 0, 0, -3}, -3, 7, 0},
        {"rising, one row behind in the middle", {0, 1, 2, 3, 4, 3.5, 6, 7}, 0, 7, 0},
    };
    for (const Case& c : cases)
    {
        const vDataArgXPTR built = Explicit(c.rows);
        vDataArgXPTR grown;
        for (double v : c.rows)
            grown.AddRow(&v);
        // The cast gives both list entries one pointer type, as grown is not const and the list
        // needs a common type.
        for (const vDataArgXPTR* s : {&built, static_cast<const vDataArgXPTR*>(&grown)})
        {
            const char* how = s == &built ? ", built" : ", grown";
            EXPECT_EQ(s->GetMin(), c.min) << c.name << how;
            EXPECT_EQ(s->GetMax(), c.max) << c.name << how;
            EXPECT_EQ(s->GetOrder(), c.order) << c.name << how;
        }
    }
}

TEST(vDataLimits, OnlyTheFirstColumnCountsButSetValueWidensByAnyColumn)
{
    vDataArgXPTR s = Explicit({1, 100, 2, 50}, 2);
    EXPECT_EQ(s.GetMin(), 1);
    EXPECT_EQ(s.GetMax(), 2);
    // The arguments are row, value, column. The 500 lands in the second column and still raises
    // the maximum, while the order keeps describing the first column.
    s.SetValue(0, 500, 1);
    EXPECT_EQ(s.GetMax(), 500);
    EXPECT_EQ(s.GetValue(0, 1), 500);
    EXPECT_EQ(s.GetOrder(), 1);
}

TEST(vDataLimits, ReadingOutsideTheSeriesGivesNaN)
{
    const vDataArgXPTR s = Explicit({1, 2, 3, 4}, 2);
    // Row 2 and column 2 are each one past the end of this two by two series.
    EXPECT_TRUE(std::isnan(s.GetValue(2, 0)));
    EXPECT_TRUE(std::isnan(s.GetValue(0, 2)));
}

TEST(vDataFindIndex, UniformArgumentRounding)
{
    const vDataArgX0DX grid(1.0, 0.0, 10);
    struct Case
    {
        double x;
        int mode;
        int row;
    };
    // Mode 0 takes the nearest row with halves going up, -1 the row before and 1 the row after.
    // Results are clamped to the grid: 99 gives row 9 and -7 gives row 0.
    const Case cases[] = {
        {2.5, 0, 3}, {2.4, 0, 2},  {2.6, 0, 3}, {-7, 0, 0},   {99, 0, 9},   {2.5, -1, 2},
        {2.5, 1, 3}, {2.0, -1, 2}, {2.0, 1, 2}, {-0.2, 1, 0}, {9.1, -1, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.FindIndex(c.x, c.mode), c.row) << "x = " << c.x << ", mode " << c.mode;

    const vDataArgX0DX descending(-0.5, 10.0, 5); // 10, 9.5, 9, 8.5, 8
    // The rounding is done on row positions: (9.2 - 10) / -0.5 = 1.6, so mode 0 gives row 2 and
    // mode -1 gives row 1, whose value 9.5 lies above 9.2.
    EXPECT_EQ(descending.FindIndex(9.2, 0), 2);
    EXPECT_EQ(descending.FindIndex(9.2, -1), 1);
    EXPECT_EQ(descending.FindIndex(0.0, 0), 4);
}

TEST(vDataFindIndex, ExplicitValues)
{
    const vDataArgXPTR ascending = Explicit({0, 1, 2, 4});
    const vDataArgXPTR descending = Explicit({4, 2, 1, 0});
    const vDataArgXPTR unordered = Explicit({5, 1, 5});
    struct Case
    {
        const vDataArgXPTR* series;
        double x;
        int mode;
        int row;
    };
    // Here the modes refer to values, not rows: in the descending series, 3 with mode -1 gives row
    // 1, whose value 2 is below 3. Ties go to the larger value, so 3 between 2 and 4 finds the 4
    // in either direction. Without an order, the first of equal matches wins.
    const Case cases[] = {
        {&ascending, 3, 0, 3},   {&ascending, 3, -1, 2},   {&ascending, 3, 1, 3},   {&ascending, 2, 1, 2},
        {&ascending, -1, 1, 0},  {&ascending, 9, -1, 3},   {&ascending, 1.4, 0, 1}, {&descending, 3, 0, 0},
        {&descending, 3, -1, 1}, {&descending, 1.4, 0, 2}, {&descending, -5, 0, 3}, {&unordered, 5, 0, 0},
        {&unordered, 2.9, 0, 1}, {&unordered, 4, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.series->FindIndex(c.x, c.mode), c.row) << "x = " << c.x << ", mode " << c.mode;

    // An empty series also answers 0, so callers must check the size before using the row.
    EXPECT_EQ(vDataArgXPTR().FindIndex(3, 0), 0);
    // Multi-column series are searched as one list and answered in rows.
    EXPECT_EQ(Explicit({0, 10, 1, 11, 2, 12}, 2).FindIndex(11, 0), 1);
}

TEST(vDataHasPointsIn, UniformAndExplicit)
{
    const vDataArgX0DX grid(1.0, 0.0, 10);
    // Equal bounds hold nothing, even though 3 is a grid value. Bounds in reverse order, as in the
    // next check, are accepted.
    EXPECT_FALSE(grid.HasPointsIn(3, 3));
    EXPECT_TRUE(grid.HasPointsIn(5, 2));
    EXPECT_FALSE(grid.HasPointsIn(10.5, 12));
    EXPECT_FALSE(grid.HasPointsIn(2.2, 2.7));

    const vDataArgXPTR s = Explicit({0, 1, 2, 4});
    EXPECT_TRUE(s.HasPointsIn(0.5, 3.5));
    EXPECT_TRUE(s.HasPointsIn(2.5, 4.5));
    EXPECT_FALSE(s.HasPointsIn(2.2, 2.4));
    EXPECT_TRUE(s.HasPointsIn(1.9, 2.1));
    EXPECT_FALSE(s.HasPointsIn(5, 6));
    // All three values lie between 0 and 10, but a series without an order answers false.
    EXPECT_FALSE(Explicit({5, 1, 5}).HasPointsIn(0, 10));
}

TEST(vDataShift, ExplicitShiftKeepsTheLimitsOfEveryValueHeld)
{
    vDataArgXPTR s = Explicit({1, 2, 3});
    const double four = 4;
    // The first row leaves and the new one joins at the end. The limits are only widened, so the
    // minimum stays 1 although the 1 is gone.
    s.Shift(&four);
    EXPECT_EQ(Values(s), (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(s.GetMin(), 1);
    EXPECT_EQ(s.GetMax(), 4);
    EXPECT_EQ(s.GetOrder(), 1);

    vDataArgXPTR empty;
    // With no row to drop, the shift just adds one.
    empty.Shift(&four);
    EXPECT_EQ(Values(empty), (std::vector<double>{4}));
}

TEST(vDataShift, UniformShiftMovesTheGrid)
{
    vDataArgX0DX grid(1.0, 0.0, 3);
    // A uniform series needs no new value: its start moves on by one step, from 0 to 1, and the
    // limits follow.
    grid.Shift(nullptr);
    EXPECT_EQ(Values(grid), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(grid.GetX0(), 1);
    EXPECT_EQ(grid.GetMin(), 1);
    EXPECT_EQ(grid.GetMax(), 3);
}

TEST(vDataRescale, UniformAndExplicit)
{
    vDataArgX0DX grid(1.0, 0.0, 3);
    // Each value becomes value * 2 + 1. The start takes both factor and offset, the step only the
    // factor.
    grid.Rescale(2, 1);
    EXPECT_EQ(grid.GetX0(), 1);
    EXPECT_EQ(grid.GetStep(), 2);
    EXPECT_EQ(Values(grid), (std::vector<double>{1, 3, 5}));

    vDataArgXPTR s = Explicit({1, 2, 3});
    // A negative factor swaps the roles of the limits and reverses the order: the old maximum 3
    // becomes the minimum -6.
    s.Rescale(-2, 0);
    EXPECT_EQ(Values(s), (std::vector<double>{-2, -4, -6}));
    EXPECT_EQ(s.GetMin(), -6);
    EXPECT_EQ(s.GetMax(), -2);
    EXPECT_EQ(s.GetOrder(), -1);

    vDataArgXPTR empty;
    // The empty limits must not be scaled, as 3 * DBL_MAX would overflow to infinity.
    empty.Rescale(3, 1);
    EXPECT_EQ(empty.GetMin(), DBL_MAX);
}

TEST(vDataSeries, UniformArgumentFromStepAndStart)
{
    const double y[] = {5, 6, 7};
    // The arguments are step, start, values, rows and columns, so the argument of row r is 10 +
    // 0.5 * r.
    const vData s(0.5, 10, y, 3, 1);
    ASSERT_NE(s.GetX(), nullptr);
    EXPECT_EQ(Values(*s.GetX()), (std::vector<double>{10, 10.5, 11}));
    EXPECT_EQ(s.GetX()->GetStep(), 0.5);
    // Step and kind asked of the series describe its values; those of the argument have to be
    // asked of GetX().
    EXPECT_EQ(s.GetStep(), 0.0);
    EXPECT_EQ(s.GetArgKind(), -1);
    EXPECT_EQ(s.GetX()->GetArgKind(), 1);

    // The row count follows from the vector: 4 values in 2 columns are 2 rows.
    const vData moved(2.0, 1.0, std::vector<double>{1, 2, 3, 4}, 2);
    EXPECT_EQ(moved.GetSize(), 2u);
    EXPECT_EQ(Values(*moved.GetX()), (std::vector<double>{1, 3}));
}

TEST(vDataSeries, AppendGrowsBothArguments)
{
    // Null pointers with 0 rows start an empty series with an explicit argument, which keeps each
    // x passed to Append.
    vData explicitX(nullptr, nullptr, 0, 2);
    const double rows[][2] = {{1, 10}, {2, 20}, {3, 5}};
    for (int i = 0; i < 3; ++i)
        explicitX.Append(100 + i, rows[i]);
    EXPECT_EQ(explicitX.GetSize(), 3u);
    EXPECT_EQ(Values(*explicitX.GetX()), (std::vector<double>{100, 101, 102}));
    // The limits and the order come from the first column, so the 20 in the second does not count.
    EXPECT_EQ(explicitX.GetMax(), 3);
    EXPECT_EQ(explicitX.GetOrder(), 1);

    vData uniform(0.25, 4.0, nullptr, 0, 1);
    const double v = 1;
    // A uniform argument ignores the x passed in and grows by its own step: 4.0, then 4.25.
    uniform.Append(999, &v);
    uniform.Append(999, &v);
    EXPECT_EQ(Values(*uniform.GetX()), (std::vector<double>{4.0, 4.25}));
}

TEST(vDataSeries, CopiesAreIndependent)
{
    const double x[] = {0, 1, 2};
    const double y[] = {3, 4, 5};
    vData a(x, y, 3, 1);
    // Each way of copying must duplicate the argument as well; with a shared one, the write
    // through c below would change a.
    vData b(a);
    vData c;
    c = a;
    b.SetValue(0, 99);
    c.GetX()->SetValue(0, -1);
    EXPECT_EQ(a.GetValue(0), 3);
    EXPECT_EQ(a.GetX()->GetValue(0), 0);
    EXPECT_EQ(b.GetX()->GetValue(0), 0);
    std::unique_ptr<vData> clone(a.Clone());
    EXPECT_NE(clone->GetX(), a.GetX());
    EXPECT_EQ(Values(*clone), Values(a));
}

TEST(vDataSeries, SelfAssignmentLeavesTheSeriesUnchanged)
{
    const double y[] = {3, 1, 4};
    vData s(1.0, 0.0, y, 3, 1);
    vData& alias = s;
    // Assignment must not release its own argument before copying from the source, which here is
    // the same object.
    s = alias;
    EXPECT_EQ(Values(s), (std::vector<double>{3, 1, 4}));
    ASSERT_NE(s.GetX(), nullptr);
    EXPECT_EQ(s.GetX()->GetSize(), 3u);
    // Likewise, a self-move must not end with the argument handed over and then dropped.
    s = std::move(alias);
    EXPECT_EQ(Values(s), (std::vector<double>{3, 1, 4}));
    ASSERT_NE(s.GetX(), nullptr);
}

TEST(vDataSeries, MovedFromSeriesHasNoArgumentAndStaysUsable)
{
    const double y[] = {1, 2};
    vData source(1.0, 0.0, y, 2, 1);
    vData target;
    target = std::move(source);
    // The argument is handed over, not copied, so the source is left with a null X that its other
    // methods have to tolerate.
    EXPECT_EQ(source.GetX(), nullptr);
    EXPECT_EQ(target.GetSize(), 2u);
    EXPECT_EQ(target.GetX()->GetSize(), 2u);

    const vData copy(source); // a copy of a series without X has none either
    EXPECT_EQ(copy.GetX(), nullptr);
    std::unique_ptr<vData> clone(source.Clone());
    EXPECT_EQ(clone->GetX(), nullptr);
    // Both calls run on a series whose X is null.
    source.Clear();
    source.Reserve(10);
    vData fromMove(std::move(target));
    EXPECT_EQ(target.GetX(), nullptr);
    EXPECT_EQ(fromMove.GetX()->GetSize(), 2u);

    std::vector<vData> many(3);
    many.emplace_back(1.0, 0.0, y, 2, 1);
    many.resize(40); // reallocation moves the elements
    // Three default series come first, so the one with two rows is at index 3 and must arrive
    // there with its argument.
    EXPECT_EQ(many[3].GetX()->GetSize(), 2u);
}

TEST(vDataSeries, ClearEmptiesValuesLimitsAndArgument)
{
    const double x[] = {0, 1};
    const double y[] = {3, 4};
    vData s(x, y, 2, 1);
    s.Clear();
    EXPECT_EQ(s.GetSize(), 0u);
    // Unlike a move, Clear keeps the argument object and only empties it, so GetX() stays usable.
    EXPECT_EQ(s.GetX()->GetSize(), 0u);
    EXPECT_EQ(s.GetMin(), DBL_MAX);
    EXPECT_EQ(s.GetMax(), -DBL_MAX);
}
