// The cepstrum of a spectrum and the correlation function of two waveforms: their arguments, their
// symmetry and their scale.

#include "realtime/processing/cepstrum_correlation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
vData Sine(unsigned n, double dt, double periods, double phase)
{
    std::vector<double> values(n);
    for (unsigned k = 0; k < n; ++k)
        values[k] = std::sin(2 * M_PI * periods * k / n + phase);
    return vData(dt, 0.0, std::move(values), 1);
}
} // namespace

TEST(Cepstrum, QuefrencyStepOfTheLineSpacing)
{
    std::vector<double> lines(1600);
    for (size_t k = 0; k < lines.size(); ++k)
        lines[k] = 40.0 + 10.0 * std::cos(2 * M_PI * k / 50.0);
    const vData cepstrum = CepstrumData(vData(1.0, 0.0, std::move(lines), 1));
    ASSERT_EQ(cepstrum.GetSize(), 1600u);
    EXPECT_DOUBLE_EQ(cepstrum.GetX()->GetStep(), 1.0 / 3200);
    EXPECT_EQ(cepstrum.GetX()->GetValue(0), 0.0);
    // A ripple every 50 lines (50 Hz) is a rahmonic near 1/50 s, index 64.
    unsigned peak = 2;
    for (unsigned k = 2; k < 800; ++k)
    {
        if (cepstrum.GetValue(k) > cepstrum.GetValue(peak))
            peak = k;
    }
    EXPECT_NEAR(peak, 64, 1);

    EXPECT_EQ(CepstrumData(vData(0.0, 0.0, std::vector<double>(8, 1.0), 1)).GetSize(), 0u);
    EXPECT_EQ(CepstrumData(vData()).GetSize(), 0u);
}

TEST(Correlation, AutocorrelationOfASineIsSymmetricOver1025Lags)
{
    const double dt = 0.001;
    const vData x = Sine(1024, dt, 16, 0.3);
    const vData c = CorrelationData(x, x);
    ASSERT_EQ(c.GetSize(), 1025u);
    EXPECT_DOUBLE_EQ(c.GetX()->GetValue(0), -512 * dt);
    EXPECT_NEAR(c.GetX()->GetValue(1024), 512 * dt, 1e-12);
    for (unsigned k = 1; k <= 512; ++k)
        EXPECT_NEAR(c.GetValue(512 + k), c.GetValue(512 - k), 1e-9) << k;
    // Lag 0: the sum of squares over n times the variance about 0 with n - 1, so (n - 1) / n.
    EXPECT_NEAR(c.GetValue(512), 1023.0 / 1024, 1e-9);
    // A quarter period (16 samples) later the sine meets its cosine.
    EXPECT_NEAR(c.GetValue(512 + 16), 0.0, 1e-9);
}

TEST(Correlation, WhatCannotBeCorrelatedGivesNothing)
{
    const vData x = Sine(64, 0.01, 2, 0.0);
    const struct
    {
        const char* name;
        vData y;
    } cases[] = {{"y shorter", Sine(32, 0.01, 2, 0.0)},
                 {"y all zeros", vData(0.01, 0.0, std::vector<double>(64, 0.0), 1)}};
    for (const auto& c : cases)
        EXPECT_EQ(CorrelationData(x, c.y).GetSize(), 0u) << c.name;
    EXPECT_EQ(CorrelationData(vData(0.01, 0.0, std::vector<double>{1.0}, 1), x).GetSize(), 0u);
}
