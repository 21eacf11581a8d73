// The bins of a thermogram's temperatures and the temperature line of a line marker, over a camera whose
// matrix the cases give exactly.
#include "RotorNode/thermo/termo_histogram.h"

#include "RotorNode/thermo/tests/matrix_camera.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{
// Feeds known matrices to TermoHistogram and TermoTemperatureLine and checks the buffers they
// fill, with Options choosing the bin limit, colours and percentages. With colours on, a buffer
// alternates value and colour, which Column takes apart again. The test camera's colour for a
// pixel is its temperature times 100, so a colour tells which pixel it came from.
TermoParams Options(long size, bool grad, bool proc)
{
    TermoParams options;
    options.HistSize = size;
    options.HistGrad = grad;
    options.HistProc = proc;
    return options;
}

// Every other value of a buffer with colours: the bins' values or their colours.
std::vector<double> Column(const std::vector<double>& buffer, size_t stride, size_t column)
{
    std::vector<double> values;
    // With stride 2, column 0 takes elements 0, 2, 4 and column 1 takes 1, 3, 5.
    for (size_t i = column; i < buffer.size(); i += stride)
        values.push_back(buffer[i]);
    return values;
}

TEST(TermoHistogram, BinsOfTheSpan)
{
    // 4 x 4 from 20 to 35 in steps of 1, except 20.25 at (1, 0) in the first bin after 20 at (0, 0).
    std::vector<double> ramp(16);
    std::iota(ramp.begin(), ramp.end(), 20.0);
    ramp[1] = 20.25;
    struct Case
    {
        const char* name;
        int width, height;
        std::vector<double> temperatures;
        long size;
        std::int32_t bins;
        // The span plus 0.01, divided by the number of bins: (35 - 20 + 0.01) / 50 = 0.3002. The
        // small addition keeps the maximum inside the last bin instead of on its upper end.
        double binWidth;
        // The minimum plus half a bin: 20 + 0.3002 / 2 = 20.1501.
        double firstCentre;
        // Pixels in the last bin. With 10 bins of 1.501 it starts at 20 + 9 x 1.501 = 33.509 and
        // so holds 34 and 35.
        double lastBin;
    };
    const std::vector<Case> cases = {
        {"20 to 35, 50 bins at most: 50 of 0.3002, the maximum in bin 49", 4, 4, ramp, 50, 50, 0.3002,
         20.1501, 1},
        {"20 to 35, 10 bins at most", 4, 4, ramp, 10, 10, 1.501, 20.7505, 2},
        {"20 to 20.25: 2.5 bins of 0.1 truncated to 2 of 0.13",
         2,
         2,
         {20.0, 20.25, 20.1, 20.2},
         50,
         2,
         0.13,
         20.065,
         2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MatrixCamera camera(c.width, c.height, c.temperatures);
        std::vector<double> buffer;
        sTermoBins out;
        ASSERT_EQ(c.bins, TermoHistogram(&camera, Options(c.size, false, false), buffer, out, nullptr, 0));
        EXPECT_NEAR(c.binWidth, out.width, 1e-9);
        EXPECT_NEAR(c.firstCentre, out.firstCentre, 1e-9);
        // The first temperature of each case is also its lowest.
        EXPECT_DOUBLE_EQ(c.temperatures.front(), out.min);
        ASSERT_EQ(static_cast<size_t>(c.bins), buffer.size());
        // The counts add up to the number of pixels; a maximum dropped at the upper end would make
        // the sum one short.
        EXPECT_DOUBLE_EQ(static_cast<double>(c.temperatures.size()),
                         std::accumulate(buffer.begin(), buffer.end(), 0.0));
        EXPECT_EQ(c.lastBin, buffer.back()) << "the maximum falls into the last bin";
    }
}

TEST(TermoHistogram, PercentAndColours)
{
    std::vector<double> ramp(16);
    std::iota(ramp.begin(), ramp.end(), 20.0);
    ramp[1] = 20.25;
    MatrixCamera camera(4, 4, ramp);
    std::vector<double> buffer;
    sTermoBins out;
    ASSERT_EQ(50, TermoHistogram(&camera, Options(50, true, true), buffer, out, nullptr, 0.5));
    EXPECT_EQ(0.5, camera.lastEmissivity);
    // 50 bins, each a value followed by its colour.
    ASSERT_EQ(100u, buffer.size());
    const std::vector<double> values = Column(buffer, 2, 0);
    const std::vector<double> colours = Column(buffer, 2, 1);
    EXPECT_NEAR(100.0, std::accumulate(values.begin(), values.end(), 0.0), 1e-9);
    // 20 and 20.25 share the first bin: 2 of 16 pixels, 12.5 percent.
    EXPECT_DOUBLE_EQ(2 * 100.0 / 16, values[0]);
    EXPECT_EQ(2025, colours[0]) << "the colour of the last pixel counted in the bin";
    // Bin 1 runs from 20.3002 to 20.6004, and no pixel lies there.
    EXPECT_EQ(0, colours[1]) << "an empty bin keeps colour 0";
    EXPECT_EQ(3500, colours[49]);
    EXPECT_DOUBLE_EQ(
        (20.0 + 20.25 + 22 + 23 + 24 + 25 + 26 + 27 + 28 + 29 + 30 + 31 + 32 + 33 + 34 + 35) / 16, out.mean);
}

TEST(TermoHistogram, RegionsAndNoHistogram)
{
    // 3 x 2: 20 21 22 / 30 31 32.
    struct Case
    {
        const char* name;
        std::vector<double> temperatures;
        // The first case's region covers 21, 22, 31 and 32, whose mean is 26.5.
        wxRegion region;
        bool useRegion;
        std::int32_t bins;
        double min, max, mean;
    };
    const std::vector<Case> cases = {
        {"the region's pixels only", {20, 21, 22, 30, 31, 32}, wxRegion(1, 0, 2, 2), true, 50, 21, 32, 26.5},
        {"a region beyond the picture", {20, 21, 22, 30, 31, 32}, wxRegion(5, 5, 2, 2), true, 0, 0, 0, 0},
        {"an empty region", {20, 21, 22, 30, 31, 32}, wxRegion(), true, 0, 0, 0, 0},
        {"a span below 0.1", {20, 20.05, 20, 20, 20.05, 20}, wxRegion(), false, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MatrixCamera matrix(3, 2, c.temperatures);
        // A marker value that shows whether a call without a histogram touched the buffer.
        std::vector<double> buffer = {7};
        sTermoBins out;
        // Set beforehand, so the zeros expected without a histogram hold whether or not the call
        // writes these fields.
        out.min = out.max = out.mean = 0;
        // A null region means the whole picture, whereas an empty one selects no pixel and gives
        // no histogram.
        EXPECT_EQ(c.bins, TermoHistogram(&matrix, Options(50, false, false), buffer, out,
                                         c.useRegion ? &c.region : nullptr, 0));
        EXPECT_DOUBLE_EQ(c.min, out.min);
        EXPECT_DOUBLE_EQ(c.max, out.max);
        EXPECT_DOUBLE_EQ(c.mean, out.mean);
        if (c.bins == 0)
        {
            EXPECT_EQ(std::vector<double>{7}, buffer) << "no histogram leaves the buffer";
        }
    }
}

TEST(TermoTemperatureLine, OnePointPerPixelOfTheWalk)
{
    // A row of 2001 pixels, each its column number in degrees.
    std::vector<double> row(2001);
    std::iota(row.begin(), row.end(), 0.0);
    MatrixCamera camera(2001, 1, row);
    struct Case
    {
        const char* name;
        int x, w;
        bool grad;
        // Both ends count, so a line of length 10 has 11 points, whichever way it runs.
        std::int32_t points;
        // Elements in the buffer: one per point, or two with colours.
        size_t doubles;
    };
    const std::vector<Case> cases = {
        {"10 pixels long: 11 points", 0, 10, false, 11, 11},
        {"leftward with colours", 10, -10, true, 11, 22},
        {"2000 pixels long, past any fixed buffer", 0, 2000, true, 2001, 4002},
        {"beyond the picture", 3000, 10, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sIRMarker line(TERMO_MARKER_LINE, c.x, 0, "L1", 0, "", *wxBLACK);
        line.w = c.w;
        line.emissivity = 0.7;
        std::vector<double> buffer;
        ASSERT_EQ(c.points, TermoTemperatureLine(&camera, line, c.grad, buffer));
        ASSERT_EQ(c.doubles, buffer.size());
        // The checks below read the first and last elements, which an empty buffer does not have.
        if (c.points == 0)
            continue;
        EXPECT_EQ(0.7, camera.lastEmissivity);
        EXPECT_EQ(c.x, buffer.front()) << "the start first";
        if (c.grad)
        {
            EXPECT_EQ(c.x * 100, buffer[1]);
        }
        // The last temperature is the final element, or the one before it when a colour follows.
        // The leftward line ends at 10 - 10 = 0, found at index 20 of 22.
        EXPECT_EQ(c.x + c.w, buffer[buffer.size() - (c.grad ? 2 : 1)]);
    }
}
} // namespace
