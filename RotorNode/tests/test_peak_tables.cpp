// The peak and series tables' rows and heights, where the cursor steps among the peaks, and the fault-set
// steps and rows.

#include "RotorNode/vectors/fault_sets.h"
#include "RotorNode/vectors/peak_tables.h"

#include <gtest/gtest.h>

TEST(PeakTables, CursorStepsAmongThePeaks)
{
    const std::vector<PeakPoint> peaks{{10, 1}, {20, 1}, {30, 1}};
    const struct
    {
        double x;
        int previous;
        int nearest;
        int next;
    } cases[] = {
        {20, 0, -1, 2},  // on a peak: nearest stays, the others step
        {25, 1, 2, 2},   // half-way: nearest goes to the higher one
        {24, 1, 1, 2},   // nearer the lower one
        {35, 2, 2, -1},  // above the last peak
        {5, -1, 0, 0},   // below the first
        {10, -1, -1, 1}, // on the first
        {30, 1, -1, -1}, // on the last
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(PeakCursorIndex(peaks, c.x, kPeakPrevious), c.previous) << c.x;
        EXPECT_EQ(PeakCursorIndex(peaks, c.x, kPeakNearest), c.nearest) << c.x;
        EXPECT_EQ(PeakCursorIndex(peaks, c.x, kPeakNext), c.next) << c.x;
    }
    EXPECT_EQ(PeakCursorIndex({}, 5, kPeakNearest), -1);
}

TEST(PeakTables, RowsAndHeights)
{
    EXPECT_EQ(PeakTableHeader(), "   #  Frequency Order   RMS  ");
    EXPECT_EQ(PeakTableRow(3, {50, 0.25}, 25), " 3  50.00 Hz ( 2.00) 0.2500");
    EXPECT_EQ(PeakTableRow(12, {50, 0.25}, 0), "12  50.00 Hz (  inf) 0.2500");
    for (const auto& [rows, growth] : {std::pair{5, 0}, {10, 0}, {20, 170}, {32, 374}, {50, 374}})
        EXPECT_EQ(PeakTableGrowth(rows), growth) << rows;

    EXPECT_EQ(SeriesTableHeader(), "  #  Frequency      Order   RMS   N");
    HarmonicSeries family;
    family.frequency = 100;
    family.amplitude = 3;
    family.spacing = 5;
    family.members = {{95, 4}, {105, 4}};
    EXPECT_EQ(SeriesTableRow(1, family, 25), wxString::FromUTF8(" 1  100.0\u00B15.000 Hz ( 4.00) 6.403 1"));
    HarmonicSeries harmonics;
    harmonics.frequency = 25;
    harmonics.amplitude = 1;
    harmonics.members = {{50, 1}, {75, 1}, {100, 1}};
    EXPECT_EQ(SeriesTableRow(2, harmonics, 25), " 2  25.00 Hz       ( 1.00) 2.000 1");
}

TEST(FaultSets, StepsWrapRoundAndRowsNameTheBearing)
{
    const struct
    {
        int current;
        int count;
        int previous;
        int next;
    } cases[] = {
        {0, 1, 0, 0},  // the lone set current: nothing moves
        {-1, 1, 0, 0}, // no current set: the lone one becomes it
        {-1, 3, 2, 0}, // from none: the last back, the first on
        {1, 3, 0, 2},  // B current
        {2, 3, 1, 0},  // from C on to A
        {0, 3, 2, 1},  // from A back to C
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(StepFaultSet(c.current, c.count, -1), c.previous) << c.current << "/" << c.count;
        EXPECT_EQ(StepFaultSet(c.current, c.count, 1), c.next) << c.current << "/" << c.count;
    }
    FaultFreqSet bearing;
    bearing.letter = "B";
    bearing.name = "BPFO";
    bearing.suffix = "6205";
    EXPECT_EQ(FaultSetRow(bearing), "B - BPFO (6205)");
    bearing.suffix.clear();
    EXPECT_EQ(FaultSetRow(bearing), "B - BPFO");
}
