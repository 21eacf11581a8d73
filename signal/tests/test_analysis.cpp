// Spectral routines: scaling of power, amplitude and cross spectra at lengths of every kind of factors,
// windows, band power, cepstrum, correlation and polynomial fit, and GSL failures reported as status codes.

#include "signal/polyfit.h"
#include "signal/spectra.h"
#include "signal/windows.h"

#include <gsl/gsl_fft_real.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <numeric>
#include <thread>
#include <vector>

namespace
{
// Written as a number so that the value promised in the header is tested, not whatever the GSL
// name stands for.
constexpr int kBadArgument = 4;

// amplitude * sin on line `line` of an n-sample record, plus an offset.
std::vector<double> Sine(int n, double line, double amplitude, double offset = 0.0, double phase = 0.0)
{
    // A whole number as line gives whole periods in the record, so without a window the sine stays
    // on its one line.
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = offset + amplitude * std::sin(2.0 * M_PI * line * i / n + phase);
    return v;
}

// A fixed pseudo-random record, the same on every run.
std::vector<double> Noise(int n, unsigned seed)
{
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i)
    {
        // Unsigned arithmetic wraps by definition, which keeps the sequence the same everywhere.
        // The shift drops the low bits, whose periods are short, and the remainder 0 to 2000 maps
        // to -1 to 1 in steps of 0.001.
        seed = seed * 1103515245u + 12345u;
        v[i] = static_cast<double>((seed >> 8) % 2001) / 1000.0 - 1.0;
    }
    return v;
}
} // namespace

class PowerSpectrumLength : public ::testing::TestWithParam<int>
{
};

TEST_P(PowerSpectrumLength, SineOnALineGivesItsMeanSquareAtEveryKindOfLength)
{
    const int n = GetParam();
    const std::vector<double> signal = Sine(n, 10, 2.0, 0.5);
    // Starts at -1, a value no spectrum line can have, so a line left unwritten shows up.
    std::vector<double> power(n / 2, -1.0);
    std::vector<double> amplitude(n / 2, -1.0);
    double df = 0;
    ASSERT_EQ(PowerSpectrum(signal.data(), n, 0, power.data(), 0.001, &df), 0);
    ASSERT_EQ(AmplitudeSpectrum(signal.data(), n, 0, amplitude.data(), 0.001, nullptr), 0);
    EXPECT_NEAR(df, 1000.0 / n, 1e-12);
    EXPECT_NEAR(power[10], 2.0, 1e-9);
    EXPECT_NEAR(amplitude[10], std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(power[0], 0.25, 1e-12); // the squared mean
    EXPECT_NEAR(power[11], 0.0, 1e-12);
    EXPECT_NEAR(power[n / 2 - 1], 0.0, 1e-12);

    // Windows keep the level at a line centre to within their end effect.
    for (int window = 1; window <= 8; ++window)
    {
        ASSERT_EQ(PowerSpectrum(signal.data(), n, window, power.data(), 0.001, nullptr), 0);
        // The allowance shrinks with the record, as the end effect does: 0.02 at n = 1000.
        EXPECT_NEAR(power[10], 2.0, 20.0 / n) << "window " << window;
    }
}

// 1001 = 7 * 11 * 13 has only factors that GSL handles with its general routine, besides being
// odd.
INSTANTIATE_TEST_SUITE_P(PowerOfTwoEvenAndOdd, PowerSpectrumLength, ::testing::Values(1000, 1024, 1001));

TEST(PowerSpectrum, RefusesBadArgumentsWithoutWritingButSetsTheStepOnSuccessOnly)
{
    const std::vector<double> signal = Sine(16, 1, 1);
    double out[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    double df = -1;
    EXPECT_EQ(PowerSpectrum(signal.data(), 1, 0, out, 0.1, &df), kBadArgument);
    EXPECT_EQ(PowerSpectrum(signal.data(), 16, 0, out, 0.0, &df), kBadArgument);
    // Were the roots taken despite the refusal, the -1 values would turn into NaN and the check of
    // out[0] would fail.
    EXPECT_EQ(AmplitudeSpectrum(signal.data(), 16, 0, out, -1.0, &df), kBadArgument);
    EXPECT_EQ(out[0], -1);
    EXPECT_EQ(df, -1);
}

// Passing one pointer twice takes the path that transforms only once, and the imaginary parts must
// then cancel.
TEST(CrossSpectrum, OfASignalWithItselfIsItsPowerSpectrum)
{
    for (int n : {1000, 1024})
    {
        const std::vector<double> x = Noise(n, 7);
        std::vector<double> power(n / 2), re(n / 2), im(n / 2);
        double df = 0;
        ASSERT_EQ(PowerSpectrum(x.data(), n, 1, power.data(), 0.01, nullptr), 0);
        ASSERT_EQ(CrossSpectrum(x.data(), x.data(), n, 1, re.data(), im.data(), 0.01, &df), 0);
        EXPECT_NEAR(df, 100.0 / n, 1e-12);
        for (int k = 0; k < n / 2; ++k)
        {
            EXPECT_NEAR(re[k], power[k], 1e-15) << "n " << n << " line " << k;
            EXPECT_NEAR(im[k], 0.0, 1e-15);
        }
    }
}

TEST(CrossSpectrum, PhaseOfADelayedSineAndTheTransferFunction)
{
    const int n = 1000;
    const std::vector<double> x = Sine(n, 25, 1.0);
    const std::vector<double> y = Sine(n, 25, 3.0, 0.0, 0.5); // leads x by 0.5 rad
    std::vector<double> re(n / 2), im(n / 2);
    ASSERT_EQ(CrossSpectrum(x.data(), y.data(), n, 0, re.data(), im.data(), 1e-3, nullptr), 0);
    // The phase of conj(X)*Y is that of y minus that of x, so a swapped conjugate would give -0.5.
    EXPECT_NEAR(std::atan2(im[25], re[25]), 0.5, 1e-9);
    EXPECT_NEAR(std::hypot(re[25], im[25]), 1.5, 1e-9); // 2 * (1/2) * (3/2)

    ASSERT_EQ(TransferFunctionPolar(x.data(), y.data(), n, 0, re.data(), im.data(), 1e-3, nullptr), 0);
    // The ratio of the amplitudes, 3 / 1, without the factors of the cross spectrum.
    EXPECT_NEAR(re[25], 3.0, 1e-9);
    EXPECT_NEAR(im[25], 0.5, 1e-9);
    EXPECT_EQ(TransferFunction(x.data(), y.data(), 1, 0, re.data(), im.data(), 1e-3, nullptr), kBadArgument);
}

TEST(ApplyWindow, CodesOutsideOneToEightLeaveTheData)
{
    for (int window : {0, 9, -1})
    {
        std::vector<double> v(8, 1.0);
        // The return value tells whether a window was applied.
        EXPECT_FALSE(ApplyWindow(v.data(), 8, window));
        EXPECT_EQ(v, std::vector<double>(8, 1.0));
    }
    // Nine samples put the peak exactly on index 4, with the zeros of the window on the first and
    // last sample.
    std::vector<double> v(9, 1.0);
    EXPECT_TRUE(ApplyWindow(v.data(), 9, 1));
    EXPECT_NEAR(v[0], 0.0, 1e-15);
    EXPECT_NEAR(v[8], 0.0, 1e-15);
    EXPECT_NEAR(v[4], 2.0, 1e-15); // the Hanning peak divided by c0 = 0.5

    std::vector<double> flattop(5, 1.0); // five-term window through the cosine recurrence
    ApplyWindow(flattop.data(), 5, 6);
    const double c[] = {0.215579, -0.416632, 0.277263, -0.083579, 0.0069474};
    for (int i = 0; i < 5; ++i)
    {
        double w = 0;
        // The product starts with a double, so the division by 4, which is n - 1, is not an
        // integer one. At i = 2 all five terms add up to about 1, so the centre is about 1 /
        // 0.215579 = 4.64.
        for (int j = 0; j < 5; ++j)
            w += c[j] * std::cos(2 * M_PI * i * j / 4);
        EXPECT_NEAR(flattop[i], w / c[0], 1e-12);
    }
}

TEST(SpectrumBand, CentreFrequencyAndPowerOverTheBand)
{
    const double v[] = {0, 1, 2, 4, 2, 1, 0};
    double freq = 0, power = 0;
    ASSERT_EQ(SpectrumBand(v, 7, 1, 3, 0.5, 2, &freq, &power), 0);
    EXPECT_NEAR(freq, 1.5, 1e-12);
    // The lines sum to 10, and 1.5 is the noise bandwidth of the Hanning window.
    EXPECT_NEAR(power, 10 / 1.5, 1e-12);
    ASSERT_EQ(SpectrumBand(v, 7, 8, 3, 0.5, -2, &freq, &power), 0); // a negative half-width is its size
    EXPECT_NEAR(power, 10 / 2.004353, 1e-12);

    struct Case
    {
        int bin;
        int halfwidth;
        unsigned window;
    };
    // In turn: the line at 0, the line past the end, a band starting at -1, a band ending at 7
    // where 6 is the last line, no width, and two codes without a window.
    const Case refused[] = {{0, 1, 0}, {7, 1, 0}, {2, 3, 0}, {5, 2, 0}, {3, 0, 0}, {3, 1, 9}, {3, 1, 200}};
    for (const Case& c : refused)
        EXPECT_EQ(SpectrumBand(v, 7, c.window, c.bin, 0.5, c.halfwidth, &freq, &power), kBadArgument)
            << "bin " << c.bin << " half-width " << c.halfwidth << " window " << c.window;
    // SpectrumBand divides by this value, so a code that yields 0 has to be refused beforehand.
    EXPECT_EQ(GetWindowNoiseBandwidth(9), 0.0);
}

TEST(MagnitudeSpectrum, MatchesTheInverseTransformByDefinitionAndWorksInPlace)
{
    // The transforms have length 16, a power of two, and 24, which brings in the factor 3.
    for (int n : {8, 12})
    {
        const std::vector<double> in = Noise(n, 3);
        const int length = 2 * n;
        std::vector<double> y(length);
        for (int t = 0; t < length; ++t)
        {
            double sum = in[0];
            // Each line above 0 counts twice, for its positive and negative frequency; the Nyquist
            // line is zero and adds nothing.
            for (int k = 1; k < n; ++k)
                sum += 2.0 * in[k] * std::cos(2 * M_PI * k * t / length);
            y[t] = sum / length;
        }
        std::vector<double> out(n);
        ASSERT_EQ(MagnitudeSpectrum(in.data(), n, out.data()), 0);
        EXPECT_EQ(out[0], 0.0);
        EXPECT_EQ(out[1], 0.0);
        for (int k = 2; k < n; ++k)
            EXPECT_NEAR(out[k], std::hypot(y[k], y[length - 1 - k]), 1e-12) << "n " << n << " k " << k;

        std::vector<double> inPlace = in;
        ASSERT_EQ(MagnitudeSpectrum(inPlace.data(), n, inPlace.data()), 0);
        // Exact equality is fair, since both calls run the same arithmetic on the same values.
        EXPECT_EQ(inPlace, out);
    }
}

TEST(CrossCorrelation, PowerOfTwoPathEqualsTheDirectSums)
{
    const int n = 64;
    // Records filled in their first half only: circular and linear correlation agree, offsets included.
    std::vector<double> x = Noise(n, 11);
    std::vector<double> y = Noise(n, 12);
    // With the second half zero, any product that wraps round the end has a zero factor, for lags
    // up to n/2.
    for (int i = n / 2; i < n; ++i)
        x[i] = y[i] = 0.0;
    // The offset covers just the filled half, so the zeros needed for the agreement stay.
    for (int i = 0; i < n / 2; ++i)
        x[i] += 3.0;
    std::vector<double> fast(n + 1), direct(n + 1);
    // The autocorrelation too: there both transforms are one array.
    for (const std::vector<double>* other : {&y, &x})
    {
        ASSERT_EQ(CrossCorrelation(x.data(), other->data(), n, fast.data()), 0);
        ASSERT_EQ(CrossCorrelationDirect(x.data(), other->data(), n, direct.data()), 0);
        for (int i = 0; i <= n; ++i)
            EXPECT_NEAR(fast[i], direct[i], 1e-10) << (other == &x ? "auto" : "cross") << ", position " << i;
    }
    // The autocorrelation round overwrote direct, so the sums for x and y are made again.
    ASSERT_EQ(CrossCorrelationDirect(x.data(), y.data(), n, direct.data()), 0);

    // Lag L at n/2 + L is the sum of x[k + L] * y[k].
    const int lag = 5;
    double sum = 0;
    for (int k = 0; k + lag < n; ++k)
        sum += x[k + lag] * y[k];
    EXPECT_NEAR(direct[n / 2 + lag], sum, 1e-12);
}

// Between the two uses of 1024 four other lengths come up, as many as are kept, so its tables have
// been dropped and are built anew.
TEST(Spectra, LengthsInTurnGiveTheSameLinesEachTimeAndOnAnotherThread)
{
    // More lengths than the transform tables kept, forward and inverse transforms of one length in turn.
    const int lengths[] = {1024, 1000, 1001, 96, 2048, 1024, 4096};
    auto linesOf = [](int n)
    {
        // Seeding with n gives equal lengths equal records, so results can be compared between
        // rounds.
        const std::vector<double> x = Noise(n, static_cast<unsigned>(n));
        std::vector<double> lines(n / 2);
        std::vector<double> correlation(2 * (n / 2) + 1);
        EXPECT_EQ(AmplitudeSpectrum(x.data(), n, 1, lines.data(), 0.01, nullptr), 0);
        // At the powers of two this runs the inverse transform right after the forward one of the
        // same length; 1000, 1001 and 96 go by direct sums.
        EXPECT_EQ(CrossCorrelation(x.data(), x.data(), n, correlation.data()), 0);
        // Runs in place over the amplitude lines, so what is compared later is the cepstrum
        // followed by the correlation.
        EXPECT_EQ(MagnitudeSpectrum(lines.data(), n / 2, lines.data()), 0);
        lines.insert(lines.end(), correlation.begin(), correlation.end());
        return lines;
    };
    std::vector<std::vector<double>> first;
    for (int n : lengths)
        first.push_back(linesOf(n));
    std::vector<std::vector<double>> onThread;
    // A new thread starts with empty tables and scratch arrays of its own. It is joined at once,
    // so onThread is not read while it is being filled.
    std::thread(
        [&]
        {
            for (int n : lengths)
                onThread.push_back(linesOf(n));
        })
        .join();
    for (size_t i = 0; i < std::size(lengths); ++i)
    {
        // Compared bit for bit: neither kept nor rebuilt tables, nor what the scratch arrays held
        // before, may alter a result.
        EXPECT_EQ(linesOf(lengths[i]), first[i]) << "again, n " << lengths[i];
        EXPECT_EQ(onThread[i], first[i]) << "on another thread, n " << lengths[i];
    }
}

// 6 and 7 go by direct sums and 256 through the transform. In both, no lag can exceed lag zero,
// which is the sum of the squares.
TEST(CrossCorrelation, AutocorrelationPeaksAtLagZeroAndOddLengthsUseDirectSums)
{
    for (int n : {6, 7, 256})
    {
        const std::vector<double> x = Noise(n, 5);
        // For n = 7 this is 7 values, not n + 1.
        std::vector<double> out(2 * (n / 2) + 1);
        ASSERT_EQ(CrossCorrelation(x.data(), x.data(), n, out.data()), 0);
        const double zero = out[n / 2];
        EXPECT_NEAR(zero, std::inner_product(x.begin(), x.end(), x.begin(), 0.0), 1e-9);
        for (double v : out)
            EXPECT_LE(std::fabs(v), zero + 1e-12) << "n " << n;
    }
}

TEST(PolyFit, RecoversAPolynomialAndItsResidual)
{
    std::vector<double> x, y;
    for (int i = 0; i < 20; ++i)
    {
        x.push_back(i * 0.5);
        // The error alternates between +0.01 and -0.01, which a parabola can hardly follow, so it
        // stays in the residual and rms comes out near 0.01.
        y.push_back(1.0 - 2.0 * x.back() + 0.25 * x.back() * x.back() + (i % 2 ? 0.01 : -0.01));
    }
    double coef[3] = {};
    double rms = -1;
    ASSERT_EQ(PolyFit(x.data(), y.data(), 20, 2, coef, &rms), 0);
    EXPECT_NEAR(coef[0], 1.0, 1e-2);
    EXPECT_NEAR(coef[1], -2.0, 1e-2);
    EXPECT_NEAR(coef[2], 0.25, 1e-3);
    EXPECT_NEAR(rms, 0.01, 1e-3);
}

// A cubic has four coefficients, too many for two points. The sevens would reveal a write to coef
// or rms.
TEST(PolyFit, FewerPointsThanTermsReturnsAStatusAndWritesNothing)
{
    const double x[] = {0, 1};
    const double y[] = {1, 2};
    double coef[4] = {7, 7, 7, 7};
    double rms = 7;
    EXPECT_NE(PolyFit(x, y, 2, 3, coef, &rms), 0);
    EXPECT_EQ(coef[0], 7);
    EXPECT_EQ(rms, 7);
    // A negative degree is refused as a bad argument before points and terms are compared.
    EXPECT_EQ(PolyFit(x, y, 2, -1, coef, &rms), kBadArgument);
}

TEST(GslErrors, DoNotEndTheProcessForCallersOutsideTheseRoutines)
{
    // The handler is off before any routine here ran: a bad GSL call returns instead of aborting.
    EXPECT_EQ(gsl_fft_real_wavetable_alloc(0), nullptr);
}

// With an odd length the peak falls on sample 32768, where all terms add up to 1 and the factor is
// 1 / 0.35875, about 2.79. The samples tested include both ends and the neighbours of the peak.
TEST(ApplyWindow, LongRecordsMatchTheCosineSumEverywhere)
{
    const int n = 65537;
    std::vector<double> v(n, 1.0);
    ASSERT_TRUE(ApplyWindow(v.data(), n, 7));
    const double c[] = {0.35875, -0.48829, 0.14128, -0.01168};
    for (int i : {0, 1, 255, 256, 257, 9999, 32767, 32768, 32769, 50000, n - 2, n - 1})
    {
        double w = 0;
        for (int j = 0; j < 4; ++j)
            w += c[j] * std::cos(2 * M_PI * static_cast<double>(i) * j / (n - 1));
        EXPECT_NEAR(v[i], w / c[0], 1e-12) << "sample " << i;
    }
}

// Windows are kept for the lengths used last: one applied again, or again after a dozen other lengths and
// windows pushed it out, gives the same samples bit for bit.
TEST(ApplyWindow, AgainAndAfterOthersTheSameSamples)
{
    // The signal stays between 1 and 3, so no sample is zero and a changed window factor would
    // show wherever it occurs.
    const auto windowed = [](int n, int window)
    {
        std::vector<double> v(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            v[static_cast<size_t>(i)] = std::sin(0.1 * i) + 2;
        ApplyWindow(v.data(), n, window);
        return v;
    };
    const std::vector<double> first = windowed(4096, 1);
    EXPECT_EQ(windowed(4096, 1), first);
    // Twelve different lengths, 1000 to 1011, running through all eight window codes and then the
    // first four again.
    for (int k = 0; k < 12; ++k)
        windowed(1000 + k, 1 + k % 8);
    EXPECT_EQ(windowed(4096, 1), first);
    // The same length under another code must not get the window kept for code 1.
    EXPECT_NE(windowed(4096, 6), first);
}
