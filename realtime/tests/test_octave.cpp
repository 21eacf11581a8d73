// The 1/n-octave bands of an amplitude spectrum: the band plan, a sine's band value through every window,
// and the spectra and settings that give no bands.

#include "realtime/processing/octave.h"
#include "signal/spectra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Neighbouring centres differ by the cube root of 2, so the 20th is 50.65 * 2^(19/3), about 4084
// Hz. The next would be near 5145 Hz, above the 5000 Hz that 512 lines cover.
TEST(OctaveBands, ThirdOctavePlanOfA1024LineBlockAt10kHz)
{
    // Freq1 10000, Length 1024: 512 lines of 9.765625 Hz.
    std::vector<double> centres(512);
    // With no spectrum and no values buffer only the plan is worked out: the count and the
    // centres.
    const int count = OctaveBands(nullptr, 512, 10000.0 / 1024, 3, 3, centres.data(), nullptr);
    ASSERT_EQ(count, 20);
    EXPECT_NEAR(centres[0], 50.65, 0.01);
    EXPECT_NEAR(centres[19], 4083.8, 0.1);
    for (int j = 1; j < count; ++j)
        EXPECT_NEAR(centres[j] / centres[j - 1], std::cbrt(2.0), 1e-12) << j;
}

// In each row last = first * 2^((count - 1) / n), for example 15.95 * 2^7 for whole octaves. The
// first band is also the lowest that is at least one line step (9.77 Hz) wide: for thirds 50.65 Hz
// gives 11.7 Hz, while the band below it would have only 9.3 Hz.
TEST(OctaveBands, PlansOfEveryBandWidth)
{
    const struct
    {
        int n;
        int count;
        double first;
        double last;
    } plans[] = {{1, 8, 15.95, 2041.9},
                 {2, 14, 37.94, 3434.0},
                 {3, 20, 50.65, 4083.8},
                 {6, 35, 85.18, 4326.6},
                 {12, 58, 175.34, 4718.2}};
    std::vector<double> centres(512);
    for (const auto& plan : plans)
    {
        const int count = OctaveBands(nullptr, 512, 10000.0 / 1024, plan.n, 0, centres.data(), nullptr);
        EXPECT_EQ(count, plan.count) << "1/" << plan.n;
        // A wrong count may be 0, and centres[count - 1] would then read before the buffer.
        if (count != plan.count)
            continue;
        EXPECT_NEAR(centres[0], plan.first, 0.01) << "1/" << plan.n;
        EXPECT_NEAR(centres[count - 1], plan.last, 0.1) << "1/" << plan.n;
    }
}

TEST(OctaveBands, SineOfOneRmsOnALineOfThe1kHzBandReadsOneThroughEveryWindow)
{
    // Line 104 (1015.6 Hz) lies well inside the band of 1021 Hz (910 to 1146 Hz).
    const int n = 1024;
    const double dt = 1.0 / 10000;
    std::vector<double> signal(n);
    for (int i = 0; i < n; ++i)
        signal[i] = std::sqrt(2.0) * std::sin(2 * M_PI * 104 * i / n);
    std::vector<double> spectrum(n / 2), centres(n / 2), values(n / 2);
    for (int window = 0; window <= 8; ++window)
    {
        // The spectrum gets its samples as writable memory, so each window starts from a fresh
        // copy and cannot work on what an earlier one left.
        std::vector<double> copy = signal;
        ASSERT_EQ(AmplitudeSpectrum(copy.data(), n, window, spectrum.data(), dt, nullptr), 0);
        // A window spreads the sine over neighbouring lines by its own amount, so the bands must
        // be told the same window as the spectrum for the sum to come back to 1.
        const int count =
            OctaveBands(spectrum.data(), n / 2, 1 / (n * dt), 3, window, centres.data(), values.data());
        ASSERT_EQ(count, 20);
        // Band 28 of the plan, the 14th from the first.
        EXPECT_NEAR(centres[13], 1020.95, 0.01);
        EXPECT_NEAR(values[13], 1.0, 0.01) << "window " << window;
        // The lower band ends at 910 Hz, almost 11 lines below the sine, so next to nothing of it
        // may show there.
        EXPECT_LT(values[12], 0.01) << "window " << window;
    }
}

// Each row spoils one argument of an otherwise usable call. Windows 9 and -1 are the first numbers
// outside the 0 to 8 used above. One buffer serves as both outputs because only the returned count
// is checked.
TEST(OctaveBands, NoBandsFromWhatCannotHoldTwo)
{
    std::vector<double> spectrum(512, 1.0), out(512);
    const struct
    {
        const char* name;
        int count;
        double df;
        int n;
        int window;
    } cases[] = {{"four lines", 4, 10.0, 3, 3},      {"no lines", 0, 10.0, 3, 3},
                 {"no band width", 512, 10.0, 0, 3}, {"no line step", 512, 0.0, 3, 3},
                 {"window 9", 512, 10.0, 3, 9},      {"window -1", 512, 10.0, 3, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(OctaveBands(spectrum.data(), c.count, c.df, c.n, c.window, out.data(), out.data()), 0)
            << c.name;
}
