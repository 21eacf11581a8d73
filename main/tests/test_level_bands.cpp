// The set editor's arithmetic: band divisions of the examples, refused ranges, the quantizing guessed from
// stored edges, the level factors as texts, and the levels from summed band values.
#include "main/alarms/level_bands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Checks the band arithmetic on plain numbers, without a window or a database. The first two tests
// share this row type: its values go to DivideBands and its edges are the expected result. The
// other tests have tables or literals of their own and go on from edges to the quantizing guessed
// from them, to factors and their texts, and to the levels made from sums.
struct sDivision
{
    const char* name;
    double fMin, fMax;
    bool logarithmic;
    // The linear rows leave octave at 0 and the logarithmic rows leave bands at 0; octave 0, 1 and
    // 2 select 1/1, 1/2 and 1/3 octave.
    int bands, octave;
    std::vector<double> edges;
};
} // namespace

TEST(LevelBands, DivisionsOfTheExamples)
{
    // A linear step is (1000 - 10) / 3 = 330. A 1/3 octave step multiplies by 2^(1/3) = 1.25992;
    // after 800 the next edge would be 1007.9, so the last band is cut at 1000.
    const std::vector<sDivision> cases = {
        {"linear 3 bands", 10, 1000, false, 3, 0, {10, 340, 670, 1000}},
        {"1/1 octave, last band 640-1000", 10, 1000, true, 0, 0, {10, 20, 40, 80, 160, 320, 640, 1000}},
        {"1/3 octave, last band 800-1000",
         100,
         1000,
         true,
         0,
         2,
         {100, 125.992, 158.740, 200, 251.984, 317.480, 400, 503.968, 634.960, 800, 1000}},
        {"1/2 octave", 100, 1000, true, 0, 1, {100, 141.421, 200, 282.843, 400, 565.685, 800, 1000}},
    };
    for (const sDivision& c : cases)
    {
        std::vector<double> edges;
        ASSERT_TRUE(DivideBands(c.fMin, c.fMax, c.logarithmic, c.bands, c.octave, edges)) << c.name;
        // Fatal, because the loop below indexes both lists by the same i.
        ASSERT_EQ(edges.size(), c.edges.size()) << c.name;
        // The table is rounded to three decimals, hence the tolerance.
        for (size_t i = 0; i < edges.size(); ++i)
            EXPECT_NEAR(edges[i], c.edges[i], 1e-3) << c.name << " edge " << i;
        // The top band ends exactly at F max.
        EXPECT_EQ(edges.back(), c.fMax) << c.name;
    }
}

TEST(LevelBands, RangesThatMakeNoSetAreRefused)
{
    const std::vector<sDivision> cases = {
        {"F min above F max", 1000, 10, false, 3, 0, {}},
        {"F min equal to F max", 10, 10, true, 0, 0, {}},
        {"logarithmic from 0", 0, 1000, true, 0, 0, {}},
        {"logarithmic from below 0", -5, 1000, true, 0, 2, {}},
        {"not a number", std::nan(""), 1000, false, 3, 0, {}},
        {"no bands", 10, 1000, false, 0, 0, {}},
        // 1/3 octave from 1 Hz: 51 bands up to 2^17 Hz.
        {"more than 50 bands", 1, 131072, true, 0, 2, {}},
    };
    for (const sDivision& c : cases)
    {
        // The 7 is a marker: a refusal must leave the caller's edges untouched, neither cleared
        // nor partly filled.
        std::vector<double> edges = {7};
        EXPECT_FALSE(DivideBands(c.fMin, c.fMax, c.logarithmic, c.bands, c.octave, edges)) << c.name;
        EXPECT_EQ(edges, std::vector<double>{7}) << c.name;
    }
    // 50 bands still fit: 1/1 octave over a ratio of 2^50.
    std::vector<double> edges;
    EXPECT_TRUE(DivideBands(1, std::pow(2.0, 50), true, 0, 0, edges));
    // There is one edge more than there are bands, so 50 bands give 51 edges.
    EXPECT_EQ(edges.size(), 51u);
}

TEST(LevelBands, StoredEdgesOpenWithTheirQuantizing)
{
    struct sCase
    {
        const char* name;
        std::vector<double> edges;
        bool logarithmic;
        int octave;
    };
    // {10, 20, 30} fits both readings, since a 1/1 octave division of 10 to 30 gives the same
    // edges; the linear one wins. The octave rows hold rounded edges such as 141.4, so the guess
    // has to allow for rounding.
    const std::vector<sCase> cases = {
        {"equal bands", {10, 340, 670, 1000}, false, 0},
        {"last band exactly twice the first", {10, 20, 30}, false, 0},
        {"1/1 octave", {10, 20, 40, 80, 160, 320, 640, 1000}, true, 0},
        {"1/2 octave", {100, 141.4, 200, 282.8, 400, 565.7, 800, 1000}, true, 1},
        {"1/3 octave", {100, 126, 158.7, 200, 252, 317.5, 400, 504, 635, 800, 1000}, true, 2},
        {"no bands", {}, false, 0},
    };
    for (const sCase& c : cases)
    {
        // Both results start out wrong, so a value that GuessQuantizing does not write fails the
        // case.
        bool logarithmic = !c.logarithmic;
        int octave = -1;
        GuessQuantizing(c.edges, logarithmic, octave);
        EXPECT_EQ(logarithmic, c.logarithmic) << c.name;
        EXPECT_EQ(octave, c.octave) << c.name;
    }
}

TEST(LevelBands, FactorTextsInDecibelsAndPercent)
{
    // A factor of 3 shows 10 dB and 200 %.
    EXPECT_EQ(DecibelText(3), "10");
    // The percentage is the rise above a factor of 1: (3 - 1) * 100. The decibels are 20 *
    // log10(3) = 9.54, shown as 10.
    EXPECT_EQ(PercentText(3), "200");
    double factor = 0;
    // 10^(6 / 20) = 1.99526, a rise of 99.5 %, which the text rounds to 100.
    ASSERT_TRUE(FactorFromDecibelText("6", factor));
    EXPECT_NEAR(factor, 1.99526, 1e-5);
    EXPECT_EQ(PercentText(factor), "100");
    ASSERT_TRUE(FactorFromPercentText("50", factor));
    EXPECT_DOUBLE_EQ(factor, 1.5);
    EXPECT_EQ(DecibelText(factor), "4");
    // The percentage may be negative: -100 % takes away the whole level and leaves a factor of 0.
    ASSERT_TRUE(FactorFromPercentText("-100", factor));
    EXPECT_EQ(factor, 0);

    // Text that is no number leaves the factor as it was.
    factor = 3;
    for (const char* text : {"", "abc", "6 dB"})
    {
        EXPECT_FALSE(FactorFromDecibelText(text, factor)) << text;
        EXPECT_FALSE(FactorFromPercentText(text, factor)) << text;
    }
    EXPECT_EQ(factor, 3);
}

TEST(LevelBands, LevelsAreTheMeanBandValuesScaled)
{
    std::vector<double> warning, alarm;
    // Band values 1 and 3 of two measurements, factors 3 and 6.
    LevelsFromSums({4, 8}, 2, 3, 6, warning, alarm);
    // The first sum 4 over 2 measurements is a mean of 2, times 3 gives 6; the second is 8 / 2 * 3
    // = 12.
    EXPECT_EQ(warning, (std::vector<double>{6, 12}));
    EXPECT_EQ(alarm, (std::vector<double>{12, 24}));
    // No measurement: the bare factors.
    LevelsFromSums({0, 0, 0}, 0, 3, 6, warning, alarm);
    // A count of 0 must not be divided by; the number of levels still follows the number of sums.
    EXPECT_EQ(warning, (std::vector<double>{3, 3, 3}));
    EXPECT_EQ(alarm, (std::vector<double>{6, 6, 6}));
}

TEST(LevelBands, EdgesAreComparedWithTheFirstOnly)
{
    EXPECT_FALSE(EdgesAboveFirst({100, 50, 200}));
    // 200 after 300 passes, because both lie above 100; an edge equal to the first is refused
    // below, and an empty list passes.
    EXPECT_TRUE(EdgesAboveFirst({100, 300, 200}));
    EXPECT_FALSE(EdgesAboveFirst({100, 100}));
    EXPECT_TRUE(EdgesAboveFirst({}));
}
