// The steps of the block processing: the exponential average of a continuous measurement, centring, the
// conversion between quantities and decibels.

#include "realtime/processing/block_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A block of channels whose samples all hold wave and whose spectrum lines all hold line.
std::unique_ptr<ADCData> Block(int channels, int length, double wave, double line)
{
    sMeasParams params;
    params.Length = length;
    for (int i = 0; i < channels; ++i)
        params.AddChannel(i, 0.0, 'A');
    std::vector<double> waves(static_cast<size_t>(length), wave),
        lines(static_cast<size_t>(length / 2), line);
    std::vector<double*> w(static_cast<size_t>(channels), waves.data()),
        s(static_cast<size_t>(channels), lines.data());
    return std::make_unique<ADCData>(params, 3, 0.0, w.data(), s.data());
}
} // namespace

TEST(Averaging, SpectraOverTenBlocksAreAPlainMeanThenExponential)
{
    // Block k has every spectrum line at k: shown are 1, the mean of 1 and 2, the mean of 1 to 10, and
    // 0.1 * 11 + 0.9 * 5.5; the waveforms are left alone.
    AverageBuffers average(2, 8);
    const std::vector<std::pair<int, double>> shown = {{1, 1.0}, {2, 1.5}, {10, 5.5}, {11, 6.05}};
    size_t next = 0;
    for (int k = 1; k <= 11; ++k)
    {
        auto block = Block(2, 8, 7.0, k);
        ASSERT_TRUE(average.Fits(*block));
        average.Apply(*block, 1, AverageWeight(k, 10));
        if (next < shown.size() && shown[next].first == k)
        {
            for (size_t ch = 0; ch < 2; ++ch)
            {
                for (int j = 0; j < 4; ++j)
                    EXPECT_NEAR(block->GetSpectrum(ch)[j], shown[next].second, 1e-12) << "block " << k;
            }
            EXPECT_EQ(block->GetWaveform(1)[7], 7.0);
            ++next;
        }
    }
}

TEST(Averaging, WaveformsInTimeDomainAndNothingForOtherModes)
{
    AverageBuffers average(1, 4);
    for (int mode : {0, 3, -1})
    {
        auto block = Block(1, 4, 2.0, 3.0);
        average.Apply(*block, mode, 0.5);
        EXPECT_EQ(block->GetWaveform(0)[3], 2.0) << mode;
        EXPECT_EQ(block->GetSpectrum(0)[1], 3.0) << mode;
    }
    auto first = Block(1, 4, 2.0, 3.0);
    average.Apply(*first, 2, AverageWeight(1, 4));
    auto second = Block(1, 4, 4.0, 3.0);
    average.Apply(*second, 2, AverageWeight(2, 4));
    EXPECT_EQ(second->GetWaveform(0)[0], 3.0);
    EXPECT_EQ(second->GetSpectrum(0)[0], 3.0);
}

TEST(Averaging, BuffersFitOnlyBlocksOfTheirShape)
{
    const AverageBuffers average(2, 1024);
    EXPECT_TRUE(average.Fits(*Block(2, 1024, 0, 0)));
    EXPECT_FALSE(average.Fits(*Block(3, 1024, 0, 0)));
    EXPECT_FALSE(average.Fits(*Block(2, 512, 0, 0)));
    EXPECT_FALSE(average.Fits(*Block(2, 2048, 0, 0)));
}

TEST(Averaging, WeightOfTheFirstBlocksAndOfAMeanOfNothing)
{
    EXPECT_EQ(AverageWeight(1, 10), 1.0);
    EXPECT_EQ(AverageWeight(4, 10), 0.25);
    EXPECT_EQ(AverageWeight(30, 10), 0.1);
    EXPECT_EQ(AverageWeight(5, 0), 1.0);
    EXPECT_EQ(AverageWeight(0, 10), 1.0);
}

TEST(Centring, EveryWaveformLosesItsMean)
{
    sMeasParams params;
    params.Length = 4;
    params.AddChannel(0, 0, 'A');
    params.AddChannel(1, 0, 'A');
    double a[] = {1, 2, 3, 6};
    double b[] = {-1, -1, -1, -1};
    double* waves[] = {a, b};
    double* lines[] = {a, b};
    ADCData block(params, 0, 0.0, waves, lines);
    CentreWaveforms(block);
    EXPECT_EQ(block.GetWaveform(0)[0], -2.0);
    EXPECT_EQ(block.GetWaveform(0)[3], 3.0);
    EXPECT_EQ(block.GetWaveform(1)[2], 0.0);
    EXPECT_EQ(block.GetSpectrum(0)[1], 2.0);
}

TEST(Quantity, SpectrumLinesIntegratedOnceOrTwiceAndDampedBelow8Hz)
{
    // 2 Hz per line: line 50 (100 Hz) of 1 m/sec^2 is 1 / (2 pi 0.1) mm/sec and 1 / (2 pi 0.1)^2 mkm; line
    // 2 (4 Hz) is also damped by (4/8)^2 at each step; line 0 stays.
    const struct
    {
        char unit;
        double line50;
        double line2;
    } cases[] = {{'A', 1.0, 1.0},
                 {'V', 1.5915494309, 39.788735773 * 0.25},
                 {'S', 2.5330295911, 1583.1434944 * 0.0625}};
    for (const auto& c : cases)
    {
        std::vector<double> lines(64, 1.0);
        ConvertQuantity(lines.data(), 64, 2.0, 'S', 'A', c.unit);
        EXPECT_NEAR(lines[50], c.line50, 1e-8) << c.unit;
        EXPECT_NEAR(lines[2], c.line2, 1e-6) << c.unit;
        EXPECT_EQ(lines[0], 1.0) << c.unit;
    }
    // Velocity back to acceleration differentiates.
    std::vector<double> lines(64, 1.0);
    ConvertQuantity(lines.data(), 64, 2.0, 'S', 'V', 'A');
    EXPECT_NEAR(lines[50], 0.6283185307, 1e-9);
}

TEST(Quantity, WaveformIntegratedInTheTimeDomain)
{
    // 1 m/sec^2 at 100 Hz integrates to 1000 / (2 pi 100) mm/sec, whatever constant the integral has.
    const int n = 4096;
    const double dt = 1.0 / 25600;
    std::vector<double> wave(n);
    for (int i = 0; i < n; ++i)
        wave[i] = std::sin(2 * M_PI * 100 * i * dt);
    ConvertQuantity(wave.data(), n, dt, 'T', 'A', 'V');
    const auto [low, high] = std::minmax_element(wave.begin() + n / 2, wave.end());
    EXPECT_NEAR((*high - *low) / 2, 1.5915494, 0.1);
}

TEST(Decibels, ZeroAtTheBaseTwentyAtTenTimesAndNeverNegative)
{
    double values[] = {3e-4, 3e-3, 3e-2, 1e-4, 0.0};
    ToDecibels(values, 5, 3e-4);
    EXPECT_NEAR(values[0], 0.0, 1e-12);
    EXPECT_NEAR(values[1], 20.0, 1e-12);
    EXPECT_NEAR(values[2], 40.0, 1e-12);
    EXPECT_EQ(values[3], 0.0);
    EXPECT_EQ(values[4], 0.0);
}
