// The derived views' computations: the shown rows of a zoomed plot, the lengths and lag 0 of the
// correlations, what is refused where the result would be no number, and the spectrum's lines.

#include "RotorNode/vectors/derived_views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A whole number of cycles fills the n samples, so the mean is zero and the spectrum has its peak
// on the line numbered cycles.
std::vector<double> Sine(size_t n, double cycles = 7)
{
    std::vector<double> x(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = std::sin(2 * M_PI * cycles * static_cast<double>(i) / static_cast<double>(n));
    return x;
}
} // namespace

TEST(DerivedViews, ShownSamplesReachTheRowsJustOutsideTheRange)
{
    // Row k lies at k / 2 and holds k, so the values expected are the row numbers. From 0.7 to 2.2
    // the rows run from 1 (at 0.5) to 5 (at 2.5); ends that fall on rows, as 1 and 2, add none; a
    // range wider than the data stops at its ends.
    const vData data(0.5, 0, std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}, 1);
    const struct
    {
        double min;
        double max;
        std::vector<double> rows;
    } cases[] = {{0.7, 2.2, {1, 2, 3, 4, 5}}, {1, 2, {2, 3, 4}}, {-5, 50, {0, 1, 2, 3, 4, 5, 6, 7}}};
    for (const auto& c : cases)
        EXPECT_EQ(ShownSamples(data, c.min, c.max), c.rows) << c.min << " " << c.max;
    EXPECT_TRUE(ShownSamples(vData(), 0, 1).empty());
}

TEST(DerivedViews, CorrelationLengthsAndLagZero)
{
    // The cross correlation has n / 2 lags on both sides of lag 0, with n / 2 rounded down: 2 *
    // 500 + 1 = 1001 for 1000 samples and for 1001.
    const struct
    {
        size_t samples;
        size_t correlation;
        size_t cross;
    } cases[] = {{1000, 501, 1001}, {1001, 500, 1001}, {1024, 513, 1025}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.samples);
        const std::vector<double> x = Sine(c.samples);
        const double g = static_cast<double>(c.samples);
        std::vector<double> out;
        ASSERT_TRUE(NormalisedCorrelation(x, out));
        ASSERT_EQ(out.size(), c.correlation);
        // Lag 0 of a signal with itself comes out as (n - 1) / n, 0.999 for 1000 samples, not as
        // 1.
        EXPECT_NEAR(out[0], (g - 1) / g, 1e-9);
        ASSERT_TRUE(NormalisedCrossCorrelation(x, x, out));
        ASSERT_EQ(out.size(), c.cross);
        EXPECT_NEAR(out[c.samples / 2], (g - 1) / g, 1e-9);
        // A copy delayed by 3 samples peaks at lag 3 in front of lag 0.
        std::vector<double> delayed(c.samples, 0.0);
        // The first 3 samples stay zero and the last 3 of x are dropped, so the length is kept, as
        // the correlation demands equal lengths. For 1000 samples the peak moves from index 500 to
        // 497.
        std::copy(x.begin(), x.end() - 3, delayed.begin() + 3);
        ASSERT_TRUE(NormalisedCrossCorrelation(x, delayed, out));
        EXPECT_EQ(std::max_element(out.begin(), out.end()) - out.begin(),
                  static_cast<std::ptrdiff_t>(c.samples / 2 - 3));
    }
}

TEST(DerivedViews, NoCorrelationWhereItWouldNotBeANumber)
{
    const std::vector<double> sine = Sine(64);
    const struct
    {
        const char* name;
        std::vector<double> r;
        std::vector<double> y;
    } cases[] = {
        {"one sample", {2.0}, {2.0}},
        {"no sample", {}, {}},
        {"all zero", std::vector<double>(64, 0.0), std::vector<double>(64, 0.0)},
        {"a zero partner", sine, std::vector<double>(64, 0.0)},
        {"a shorter partner", sine, std::vector<double>(sine.begin(), sine.end() - 1)},
    };
    for (const auto& c : cases)
    {
        // Starts with one element, so that an empty result shows the refused call cleared it.
        std::vector<double> out{1};
        EXPECT_FALSE(NormalisedCrossCorrelation(c.r, c.y, out)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
        // Where the two differ, r is the good sine, which has a correlation with itself.
        if (c.r == c.y)
        {
            EXPECT_FALSE(NormalisedCorrelation(c.r, out)) << c.name;
            EXPECT_TRUE(out.empty()) << c.name;
        }
    }
}

TEST(DerivedViews, SpectrumAndCepstrum)
{
    const std::vector<double> x = Sine(2048, 64);
    std::vector<double> lines;
    double df = 0;
    ASSERT_TRUE(WaveformSpectrum(x, 0.001, lines, df));
    ASSERT_EQ(lines.size(), 1024u);
    EXPECT_DOUBLE_EQ(df, 1 / 2.048);
    EXPECT_NEAR(lines[64], 1 / std::sqrt(2.0), 0.01);
    EXPECT_FALSE(WaveformSpectrum({1.0}, 0.001, lines, df));
    EXPECT_TRUE(lines.empty());

    // The cepstrum replaces the spectrum in the same vector and keeps its length.
    std::vector<double> spectrum(400, 1.0);
    ASSERT_TRUE(SpectrumCepstrum(spectrum));
    EXPECT_EQ(spectrum.size(), 400u);
    std::vector<double> none;
    EXPECT_FALSE(SpectrumCepstrum(none));
}
