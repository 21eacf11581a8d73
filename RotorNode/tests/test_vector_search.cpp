// The search rules of the vector charts: automatic peaks, fault-frequency lines and orders, bearing defect
// factors, and harmonic series and side-band families among identified peaks.

#include "RotorNode/vectors/fault_sets.h"
#include "RotorNode/vectors/peak_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
using Peaks = std::vector<std::pair<unsigned, double>>;

// Positions not listed stay 0, so the spikes are the sole local maxima. The index is not checked
// against count, so a case must keep its spikes below it.
std::vector<double> Spikes(size_t count, const std::vector<std::pair<size_t, double>>& spikes)
{
    std::vector<double> x(count, 0.0);
    for (const auto& [index, value] : spikes)
        x[index] = value;
    return x;
}

FaultFreqSet Set(double factor, const char* name)
{
    FaultFreqSet set;
    set.factor = factor;
    set.name = name;
    return set;
}

// Keeps the order of the peaks, so comparing the result also checks the order in which the members
// were found.
std::vector<double> Frequencies(const std::vector<PeakPoint>& peaks)
{
    std::vector<double> out;
    for (const PeakPoint& peak : peaks)
        out.push_back(peak.frequency);
    return out;
}
} // namespace

TEST(FindPeaks, LocalMaximaAboveTheLevelInIndexOrder)
{
    // Expected peaks are pairs of index and value. Worked levels: in the 0.5 case the norm of 1
    // and 10 is 10.05, so the level 5.02 drops the 1. In the last case the norm of 1 and 2 is 2.24
    // and the level 0.89 keeps both; counting the 1000 at index 0 would lift the level to about
    // 400 and lose them.
    const struct
    {
        const char* name;
        std::vector<double> x;
        unsigned maxCount;
        double factor;
        Peaks expected;
    } cases[] = {
        // The norm of 5, 1, 3, 1, 1 is 6.08: the level is 0.608; index 1 is never a candidate.
        {"norm without the constant line", {0, 5, 1, 3, 1, 1}, 40, 0.1, {{3, 3.0}}},
        {"the largest maxCount, back in index order",
         Spikes(14, {{3, 2}, {7, 5}, {9, 5}, {12, 4}}),
         2,
         0,
         {{7, 5.0}, {9, 5.0}}},
        {"all candidates when they fit",
         Spikes(14, {{3, 2}, {7, 5}, {9, 5}, {12, 4}}),
         4,
         0,
         {{3, 2.0}, {7, 5.0}, {9, 5.0}, {12, 4.0}}},
        {"the level leaves small maxima out", Spikes(10, {{3, 1}, {6, 10}}), 40, 0.5, {{6, 10.0}}},
        {"a plateau is no maximum", {0, 0, 2, 2, 0, 0}, 40, 0, {}},
        {"the last line is never a candidate", {0, 0, 0, 1, 0, 7}, 40, 0, {{3, 1.0}}},
        {"fewer than four values", {0, 3, 0}, 40, 0, {}},
        {"across blocks of lines, up to the line before the last",
         Spikes(70, {{31, 3}, {33, 2}, {64, 4}, {68, 5}}),
         40,
         0,
         {{31, 3.0}, {33, 2.0}, {64, 4.0}, {68, 5.0}}},
        {"a large constant line raises no level",
         Spikes(40, {{0, 1000}, {5, 1}, {36, 2}}),
         40,
         0.4,
         {{5, 1.0}, {36, 2.0}}},
    };
    for (const auto& c : cases)
    {
        // The bogus entry must be gone afterwards: FindPeaks has to replace the content of its
        // output, even where the expected result is empty.
        Peaks found{{99, 99.0}};
        FindPeaks(found, c.x.data(), static_cast<unsigned>(c.x.size()), c.maxCount, c.factor);
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

TEST(FaultLines, HarmonicsOfSpectraAndPeriodsOfWaveformsBelowTheEnd)
{
    // A spectrum with F0 = 25 Hz up to 997.5 Hz: 25, 50, 75 ... 975.
    const std::vector<double> spectrum = FaultLinePositions(1.0, 25, false, 0, 997.5);
    // 997.5 / 25 is 39.9, so 39 whole multiples fit below the end.
    ASSERT_EQ(spectrum.size(), 39u);
    EXPECT_DOUBLE_EQ(spectrum[0], 25);
    EXPECT_DOUBLE_EQ(spectrum[1], 50);
    EXPECT_DOUBLE_EQ(spectrum[2], 75);
    EXPECT_DOUBLE_EQ(spectrum.back(), 975);
    // A waveform from its start line at 0.1 s: every period of 0.04 s from the start line on.
    const std::vector<double> waveform = FaultLinePositions(1.0, 25, true, 0.1, 0.2);
    // One period is 1 / 25 = 0.04 s. The start line itself counts, and the fourth position, 0.22
    // s, lies past the end at 0.2 s.
    ASSERT_EQ(waveform.size(), 3u);
    EXPECT_DOUBLE_EQ(waveform[0], 0.1);
    // The sum of 0.1 and 0.04 has no exact binary form, hence a tolerance here and an exact check
    // for the start line.
    EXPECT_NEAR(waveform[1], 0.14, 1e-15);
    EXPECT_NEAR(waveform[2], 0.18, 1e-15);
}

TEST(FaultLines, StepsThatAreNotFiniteAndAboveZeroDrawNothingAndLinesAreCapped)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A count of 0 means that no line is drawn. The capped case has a step of 2.5e-5 Hz, which
    // would give about 40 million lines up to 1000 Hz. F0 of 0.001 Hz gives a positive step too,
    // yet counts as no F0. An end that is not a number fails every comparison with a position, so
    // it must give no lines rather than an endless run.
    const struct
    {
        const char* name;
        double factor;
        double f0;
        bool waveform;
        double end;
        size_t count;
    } cases[] = {
        {"factor 0 on a spectrum", 0, 25, false, 1000, 0},
        {"factor 0 on a waveform", 0, 25, true, 1, 0},
        {"a negative factor (rotation factor below 0)", -2, 25, false, 1000, 0},
        {"a factor that is not a number", nan, 25, false, 1000, 0},
        {"an infinite factor on a waveform", inf, 25, true, 1, 0},
        {"F0 of 0.001 Hz", 1, 0.001, false, 1000, 0},
        {"a tiny step is capped", 1e-6, 25, false, 1000, maxFaultLines},
        {"no end constraint", 1, 25, false, nan, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FaultLinePositions(c.factor, c.f0, c.waveform, 0, c.end).size(), c.count) << c.name;
}

TEST(FaultSets, LettersAndColoursRepeatEveryEightSets)
{
    EXPECT_EQ(FaultSetColour(0), wxColour(0, 128, 0, 160));
    // Index 7 is the last of the eight colours and index 8 starts again at the first.
    EXPECT_EQ(FaultSetColour(8), FaultSetColour(0));
    EXPECT_EQ(FaultSetColour(7), wxColour(102, 51, 51, 160));
}

TEST(BearingFactors, DefectFrequenciesOfAGeometryAndGeometriesNoBearingHas)
{
    BearingFactors f{};
    // The pitch diameter is (20 + 52) / 2 = 36 and the ratio of element to pitch is 8 / 36 =
    // 0.2222 at contact angle 0. Then ftf = (1 - 0.2222) / 2 = 0.3889, bpfo = 9 x 0.3889 = 3.5,
    // bpfi = 9 x 1.2222 / 2 = 5.5 and bsf = 36 / 16 x (1 - 0.2222²) = 2.1389.
    ASSERT_TRUE(ComputeBearingFactors(20, 52, 0, 8, 9, f));
    EXPECT_NEAR(f.ftf, 0.3889, 5e-5);
    EXPECT_NEAR(f.bsf, 2.1389, 5e-5);
    EXPECT_NEAR(f.bpfo, 3.5, 5e-5);
    EXPECT_NEAR(f.bpfi, 5.5, 5e-5);

    // The formulas divide by the element diameter and by the pitch diameter, so a zero in either
    // has to be refused before the division. An element of 36 equals the pitch diameter of 20 and
    // 52.
    const struct
    {
        const char* name;
        double din, dout, angle, drol;
    } impossible[] = {
        {"no rolling element diameter", 20, 52, 0, 0},
        {"no pitch diameter", 0, 0, 0, 8},
        {"elements as large as the pitch circle", 20, 52, 0, 36},
        {"a diameter that is not a number", std::nan(""), 52, 0, 8},
    };
    for (const auto& c : impossible)
        EXPECT_FALSE(ComputeBearingFactors(c.din, c.dout, c.angle, c.drol, 9, f)) << c.name;

    // Without rolling elements the races pass nothing; the cage and spin factors stand.
    ASSERT_TRUE(ComputeBearingFactors(20, 52, 0, 8, 0, f));
    EXPECT_EQ(f.bpfo, 0);
    EXPECT_EQ(f.bpfi, 0);
    EXPECT_GT(f.ftf, 0);
}

TEST(FaultOrder, FirstSetThatTheFrequencyMatchesWithItsHarmonic)
{
    const double f0 = 24.5;
    int order = 0;
    // The frequency is 0.02 orders from harmonic 2, which is 1 % of that harmonic. A fixed window
    // of 0.01 orders would miss it. The return value is the index of the set; order receives the
    // harmonic.
    EXPECT_EQ(FindFaultOrder(2.02 * f0, {Set(1, "RPM")}, f0, 0.01, order), 0);
    EXPECT_EQ(order, 2);
    // Just below a harmonic: c + 1 matches.
    EXPECT_EQ(FindFaultOrder(2.99 * f0, {Set(1, "RPM")}, f0, 0.01, order), 0);
    EXPECT_EQ(order, 3);
    // Halfway between two harmonics nothing matches, and order is reset to -1 instead of keeping
    // the 3 of the call before.
    EXPECT_EQ(FindFaultOrder(2.5 * f0, {Set(1, "RPM")}, f0, 0.01, order), -1);
    EXPECT_EQ(order, -1);
    // Without F0 no set matches, and a set without a frequency is passed over.
    EXPECT_EQ(FindFaultOrder(49, {Set(1, "RPM")}, 0, 0.01, order), -1);
    // 49 Hz is 2 x 24.5, the first harmonic of factor 2. The returned 2 is the position in the
    // whole list, with the two skipped sets counted.
    EXPECT_EQ(FindFaultOrder(49, {Set(0, "GMF"), Set(-1, "CUST"), Set(2, "BPF")}, f0, 0.01, order), 2);
    EXPECT_EQ(order, 1);
}

TEST(HarmonicSeries, SeriesAndFamiliesOfTheSpectrumCases)
{
    // The peak a series starts from is not among its members. A spacing of 0 marks a harmonic
    // series, another value the mean spacing of a side-band family: 97 and 102.5 lie 3 and 2.5
    // from 100, which differ by less than df, so the spacing is 2.75. In the case of one member
    // per harmonic, 20.3 is 0.3 from 20 and wins over 19.6 at 0.4.
    const struct
    {
        const char* name;
        std::vector<PeakPoint> peaks;
        double df;
        std::vector<std::vector<double>> members;
        std::vector<double> spacings;
    } cases[] = {
        // 10 Hz finds 20 and 30 (30 is nearer to 30 than 31.5); 30 Hz finds nothing below 32.5; the 30 Hz
        // peak's spacings 10 and 1.5 differ by more than df.
        {"10, 20, 30, 31.5", {{10, 5}, {20, 1}, {30, 2}, {31.5, 0.5}}, 1, {{20, 30}}, {0}},
        {"98, 100, 102", {{98, 1}, {100, 5}, {102, 1.2}}, 1, {{98, 102}}, {2}},
        {"97, 100, 102.5", {{97, 1}, {100, 5}, {102.5, 1.2}}, 1, {{97, 102.5}}, {2.75}},
        // Two peaks within df of the second harmonic: it takes the nearer one, once.
        {"one member per harmonic", {{10, 5}, {19.6, 1}, {20.3, 1}, {30, 1}}, 1, {{20.3, 30}}, {0}},
        {"one peak", {{10, 5}}, 1, {}, {}},
    };
    for (const auto& c : cases)
    {
        const std::vector<HarmonicSeries> series = FindHarmonicSeries(c.peaks, c.df);
        // Stops the test on a wrong count, because the loop below indexes the expected lists by
        // the found series.
        ASSERT_EQ(series.size(), c.members.size()) << c.name;
        for (size_t i = 0; i < series.size(); ++i)
        {
            EXPECT_EQ(Frequencies(series[i].members), c.members[i]) << c.name;
            EXPECT_DOUBLE_EQ(series[i].spacing, c.spacings[i]) << c.name;
            EXPECT_FALSE(series[i].shown) << c.name;
        }
    }
}

TEST(HarmonicSeries, ALineStepThatIsNotAboveZeroIsRefused)
{
    // 20 and 30 are exact multiples of 10, so an empty result comes from the step and not from the
    // peaks. A check written as df <= 0 would let the NaN through.
    const std::vector<PeakPoint> peaks = {{10, 5}, {20, 1}, {30, 2}};
    for (double df : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE(FindHarmonicSeries(peaks, df).empty()) << df;
}
