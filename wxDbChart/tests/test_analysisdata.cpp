// The analysis computations: the frequency response's size, step and phase in degrees, the full spectrum's
// two sides and its direction of whirl, the once-per-revolution fit of the polar plot, and what the orbit
// leaves out while its filter settles.

#include "wxDbChart/analysisdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
vData Wave(int n, double dt, const std::function<double(double)>& f)
{
    std::vector<double> y(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        y[i] = f(i * dt);
    return vData(dt, 0, std::move(y), 1);
}
} // namespace

TEST(AnalysisData, BodeGivesHalfTheSamplesWithThePhaseInDegrees)
{
    const int n = 4096;
    const double dt = 0.001;
    const double f = 100 / (n * dt); // on line 100
    const vData x = Wave(n, dt, [f](double t) { return std::sin(2 * M_PI * f * t); });
    const vData y = Wave(n, dt, [f](double t) { return 2 * std::cos(2 * M_PI * f * t); });
    vData amplitude;
    vData phase;
    BodeData(x, y, amplitude, phase);
    ASSERT_EQ(amplitude.GetSize(), 2048u);
    ASSERT_EQ(phase.GetSize(), 2048u);
    EXPECT_DOUBLE_EQ(amplitude.GetX()->GetStep(), 1 / (n * dt));
    EXPECT_DOUBLE_EQ(phase.GetX()->GetValue(0), 0);
    EXPECT_NEAR(amplitude.GetValue(100), 2, 1e-9);
    EXPECT_NEAR(phase.GetValue(100), 90, 1e-7);

    // Fewer than two samples give nothing, and nothing of an earlier result stays.
    BodeData(Wave(1, dt, [](double) { return 1.0; }), y, amplitude, phase);
    EXPECT_EQ(amplitude.GetSize(), 0u);
    EXPECT_EQ(phase.GetSize(), 0u);
}

TEST(AnalysisData, FullSpectrumRunsFromMinusToPlusHalfTheSamples)
{
    const vData x = Wave(8, 0.125, [](double t) { return 1 + std::cos(2 * M_PI * t); });
    const vData full = FullSpectrumData(x, x);
    ASSERT_EQ(full.GetSize(), 9u);
    EXPECT_DOUBLE_EQ(full.GetX()->GetValue(0), -4);
    EXPECT_DOUBLE_EQ(full.GetX()->GetValue(8), 4);
    EXPECT_EQ(full.GetValue(0), 0);
    EXPECT_EQ(full.GetValue(8), 0);
    EXPECT_GT(full.GetValue(4), 0);
    EXPECT_EQ(FullSpectrumData(Wave(1, 1, [](double) { return 1.0; }), x).GetSize(), 0u);
}

TEST(AnalysisData, FullSpectrumTellsForwardFromBackwardWhirl)
{
    const int n = 256;
    const double dt = 1.0 / n;
    const int line = 16;
    const vData x = Wave(n, dt, [](double t) { return std::cos(2 * M_PI * line * t); });
    const struct
    {
        double sign;
        int quiet;
        int loud;
    } cases[] = {{1, n / 2 + line, n / 2 - line}, {-1, n / 2 - line, n / 2 + line}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sign);
        const vData y = Wave(n, dt, [&c](double t) { return c.sign * std::sin(2 * M_PI * line * t); });
        const vData full = FullSpectrumData(x, y);
        ASSERT_EQ(full.GetSize(), static_cast<unsigned>(n + 1));
        EXPECT_NEAR(full.GetX()->GetValue(static_cast<unsigned>(c.loud)), c.loud - n / 2, 1e-12);
        EXPECT_NEAR(full.GetValue(static_cast<unsigned>(c.quiet)), 0, 1e-6);
        EXPECT_GT(full.GetValue(static_cast<unsigned>(c.loud)), 0.1);
    }
}

TEST(AnalysisData, HarmonicFitPutsAPureSineOnItsCircle)
{
    const int n = 1000;
    const double w = 2 * M_PI * 10 / n;
    std::vector<double> values(n);
    for (int i = 0; i < n; ++i)
        values[i] = 3 * std::sin(i * w + 0.5);
    values[250] += 1; // a spike shows as an outward bump at its angle
    std::vector<double> x(n);
    std::vector<double> y(n);
    double amplitude = 0;
    EXPECT_EQ(HarmonicAmplitudePhase(values.data(), n, 1, 10.0 / n, x.data(), y.data(), &amplitude), 0);
    EXPECT_NEAR(amplitude, 3, 0.01);
    for (int i : {0, 99, 600, 999})
        EXPECT_NEAR(std::hypot(x[i], y[i]), 3, 0.01) << i;
    EXPECT_NEAR(std::hypot(x[250], y[250]), 4, 0.01);
    EXPECT_NEAR(std::atan2(y[250], x[250]), std::remainder(250 * w, 2 * M_PI), 1e-9);
}

TEST(AnalysisData, OrbitLeavesOutTheSettlingOfItsFilter)
{
    const struct
    {
        int n;
        double f0; // with dt 0.001
        int filter;
        double* amplitude;
        unsigned size;
    } cases[] = {
        {1000, 10, kOrbitNoFilter, nullptr, 1000}, // all samples
        {1000, 0, kOrbitLowPass, nullptr, 1000},   // no rotation frequency: no filter
        {1000, 10, kOrbitLowPass, nullptr, 900},   // one period of the cut-off, 100 samples
        {50, 10, kOrbitLowPass, nullptr, 25},      // a skip of n or more leaves out n / 2
        {4000, 10, kOrbitBandPass, nullptr, 3200}, // eight periods of the band centre
        {1000, 600, kOrbitLowPass, nullptr, 0},    // refused by the filter: nothing
        {1000, 10, 3, nullptr, 0},                 // no such filter
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.f0 << " " << c.filter);
        const vData x = Wave(c.n, 0.001, [](double t) { return std::cos(2 * M_PI * 10 * t); });
        const vData y = Wave(c.n, 0.001, [](double t) { return std::sin(2 * M_PI * 10 * t); });
        const vData orbit = BuildOrbitData(x, y, c.f0, 1, c.filter, c.amplitude);
        ASSERT_EQ(orbit.GetSize(), c.size);
        if (c.size == 0)
            continue;
        // X comes from x, Y from y, the last samples in place.
        EXPECT_EQ(orbit.GetX()->GetValue(c.size - 1) == x.GetValue(c.n - 1),
                  c.filter == kOrbitNoFilter || c.f0 == 0);
        if (c.filter == kOrbitNoFilter)
        {
            EXPECT_EQ(orbit.GetValue(c.size - 1), y.GetValue(c.n - 1));
        }
    }
}

TEST(AnalysisData, PolarPlotOfAOncePerRevolutionSineIsTheReferenceCircle)
{
    const int n = 2000;
    const vData x = Wave(n, 0.001, [](double t) { return 2 * std::sin(2 * M_PI * 5 * t + 1); });
    double amplitude = 0;
    const vData polar = BuildOrbitData(x, vData(), 5, 1, kOrbitNoFilter, &amplitude);
    ASSERT_EQ(polar.GetSize(), static_cast<unsigned>(n));
    EXPECT_NEAR(amplitude, 2, 1e-9);
    for (unsigned i = 0; i < polar.GetSize(); i += 97)
        EXPECT_NEAR(std::hypot(polar.GetX()->GetValue(i), polar.GetValue(i)), 2, 1e-9) << i;
}
