// Biquad design and filtering, differentiation and integration of waveforms.

#include "signal/filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Expected return of the design and filter functions for a refused argument; success is 0.
constexpr int kBadArgument = 4;
// Serves both as a frequency to be refused and as the mark for an unknown neighbour value.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// f is in cycles per sample, so a frequency in Hz has to be multiplied by the sample interval
// first: 100 Hz at 1e-4 s is 0.01.
std::vector<double> Tone(int n, double f, double amplitude = 1.0)
{
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = amplitude * std::sin(2 * M_PI * f * i);
    return v;
}

// Skips the first values so that a filter's start-up does not count. from must be below v.size():
// at equality the quotient is 0 / 0.
double Rms(const std::vector<double>& v, size_t from)
{
    double sum = 0;
    for (size_t i = from; i < v.size(); ++i)
        sum += v[i] * v[i];
    return std::sqrt(sum / (v.size() - from));
}

// Gain of the section at normalised frequency f from its coefficients.
double Gain(const double a[3], const double b[3], double f)
{
    // Numerator and denominator are evaluated as real and imaginary parts at angle w, and the gain
    // is the ratio of their magnitudes. At f = 0 this reduces to |sum of b| / |sum of a|.
    const double w = 2 * M_PI * f;
    const double nr = b[0] + b[1] * std::cos(w) + b[2] * std::cos(2 * w);
    const double ni = -b[1] * std::sin(w) - b[2] * std::sin(2 * w);
    const double dr = a[0] + a[1] * std::cos(w) + a[2] * std::cos(2 * w);
    const double di = -a[1] * std::sin(w) - a[2] * std::sin(2 * w);
    return std::hypot(nr, ni) / std::hypot(dr, di);
}
} // namespace

TEST(DesignBiquad, GainsOfTheFourKinds)
{
    double a[3], b[3];
    ASSERT_EQ(DesignBiquad(kFilterLowPass, 0.1, a, b, 0), 0);
    // The recursions written out further down never divide by a[0], so it has to be exactly 1.
    EXPECT_EQ(a[0], 1.0);
    EXPECT_NEAR(Gain(a, b, 0.0), 1.0, 1e-12);
    EXPECT_NEAR(Gain(a, b, 0.1), M_SQRT1_2, 1e-12); // -3 dB at the corner
    ASSERT_EQ(DesignBiquad(kFilterHighPass, 0.1, a, b, 0), 0);
    EXPECT_NEAR(Gain(a, b, 0.1), M_SQRT1_2, 1e-12);
    // 0.5 is half the sampling rate, the highest frequency a sampled signal can carry.
    EXPECT_NEAR(Gain(a, b, 0.5), 1.0, 1e-12);
    ASSERT_EQ(DesignBiquad(kFilterBandPass, 0.2, a, b, 4), 0);
    EXPECT_NEAR(Gain(a, b, 0.2), 1.0, 1e-12);
    ASSERT_EQ(DesignBiquad(kFilterBandStop, 0.2, a, b, 4), 0);
    EXPECT_NEAR(Gain(a, b, 0.2), 0.0, 1e-12);
}

TEST(DesignBiquad, RefusesFrequenciesOutsideTheBandAndUnknownKinds)
{
    // The 9s make a write by a refused design visible.
    double a[3] = {9, 9, 9}, b[3] = {9, 9, 9};
    struct Case
    {
        int type;
        double f;
    };
    // Both ends of the band, 0 and 0.5, are refused themselves. The last three pairs use 0.1, a
    // frequency the low-pass accepts, so there it is the kind that fails.
    const Case refused[] = {{0, 0.5}, {0, 0.0}, {1, -0.1}, {4, 0.7}, {0, kNaN}, {2, 0.1}, {3, 0.1}, {6, 0.1}};
    for (const Case& c : refused)
        EXPECT_EQ(DesignBiquad(c.type, c.f, a, b, 4), kBadArgument) << "type " << c.type << " f " << c.f;
    EXPECT_EQ(a[0], 9);
}

TEST(FilterSignal, PassesOneSectionPerTwoOrdersAndWorksInPlace)
{
    const std::vector<double> in = Tone(400, 0.05);
    double a[3], b[3];
    ASSERT_EQ(DesignBiquad(kFilterLowPass, 0.1, a, b, 4), 0);
    std::vector<double> once(in.size()), twice(in.size());
    ApplyBiquad(in.data(), 400, a, b, once.data());
    ApplyBiquad(once.data(), 400, a, b, twice.data());

    // An odd order rounds up to whole sections: order 3 needs two, just as order 4 does, while
    // order 2 needs one. Equality is exact, so the chain must do the same arithmetic as repeated
    // calls of ApplyBiquad.
    std::vector<double> order3(in.size());
    ASSERT_EQ(LowPassFilter(in.data(), 400, 0.1, order3.data(), 3), 0);
    EXPECT_EQ(order3, twice);
    std::vector<double> order2(in.size());
    ASSERT_EQ(FilterSignal(kFilterLowPass, in.data(), 400, 0.1, order2.data(), 2, 4), 0);
    EXPECT_EQ(order2, once);

    // Holds only if a section keeps the past inputs it still needs before their places are
    // overwritten.
    std::vector<double> inPlace = in;
    ASSERT_EQ(LowPassFilter(inPlace.data(), 400, 0.1, inPlace.data(), 4), 0);
    EXPECT_EQ(inPlace, twice);

    EXPECT_EQ(FilterSignal(kFilterLowPass, in.data(), 400, 0.1, order2.data(), 0, 4), kBadArgument);
    EXPECT_EQ(BandPassFilter(in.data(), 400, 0.6, order2.data(), 2, 4), kBadArgument);
}

TEST(FilterSignal, StartsFromTheFirstInputHeldAndTheOutputAtZero)
{
    // With a constant input, the assumed past is what shapes the first outputs: earlier inputs
    // count as 3, earlier outputs as 0.
    const std::vector<double> in(400, 3.0);
    double a[3], b[3];
    ASSERT_EQ(DesignBiquad(kFilterLowPass, 0.05, a, b, 4), 0);
    std::vector<double> out(400);
    ASSERT_EQ(LowPassFilter(in.data(), 400, 0.05, out.data(), 2), 0);
    EXPECT_DOUBLE_EQ(out[0], (b[0] + b[1] + b[2]) * 3.0);
    // Only a[1] appears, because a[2] would multiply the output before the first, which is 0.
    EXPECT_DOUBLE_EQ(out[1], b[0] * 3.0 + (b[1] + b[2]) * 3.0 - a[1] * out[0]);
    EXPECT_DOUBLE_EQ(out[2], (b[0] + b[1] + b[2]) * 3.0 - a[1] * out[1] - a[2] * out[0]);
    EXPECT_NEAR(out.back(), 3.0, 1e-9); // unit gain at 0 Hz once settled

    // A band-pass keeps a tone at its centre and rejects one far from it.
    const std::vector<double> centre = Tone(2000, 0.1), far = Tone(2000, 0.01);
    std::vector<double> centreOut(2000), farOut(2000);
    ASSERT_EQ(BandPassFilter(centre.data(), 2000, 0.1, centreOut.data(), 2, 4), 0);
    ASSERT_EQ(BandPassFilter(far.data(), 2000, 0.1, farOut.data(), 2, 4), 0);
    // A unit sine has an RMS of 1 / sqrt(2), so the centre tone passes unchanged. The far tone, at
    // a tenth of the centre frequency, must fall below about 7 % of that.
    EXPECT_NEAR(Rms(centreOut, 500), M_SQRT1_2, 0.01);
    EXPECT_LT(Rms(farOut, 500), 0.05);
}

TEST(Differentiate, RampWithUnknownNeighboursAndGivenNeighbours)
{
    std::vector<double> ramp(6);
    for (int i = 0; i < 6; ++i)
        ramp[i] = i;
    std::vector<double> out(6);
    // One NaN makes both neighbours unknown, and each end sample then stands in for its own. The
    // last value is therefore (5 - 4) / 2 = 0.5, not the (7 - 4) / 2 = 1.5 that the given 7 would
    // yield.
    EXPECT_EQ(Differentiate(ramp.data(), 6, 1.0, out.data(), kNaN, 7.0), 0);
    EXPECT_EQ(out, (std::vector<double>{0.5, 1, 1, 1, 1, 0.5}));
    // With both neighbours given the ends are ordinary central differences: (1 - -1) / (2 * 0.5) =
    // 2.
    EXPECT_EQ(Differentiate(ramp.data(), 6, 0.5, out.data(), -1.0, 6.0), 0);
    EXPECT_EQ(out, std::vector<double>(6, 2.0));

    std::vector<double> inPlace = ramp;
    Differentiate(inPlace.data(), 6, 0.5, inPlace.data(), -1.0, 6.0);
    EXPECT_EQ(inPlace, out);
}

TEST(Integrate, ConstantSignalGivesZeros)
{
    // Summing the raw 5s would give a ramp rising by 0.005 per sample. Zeros require the constant
    // to go before the summation, since removing a mean afterwards would leave the slope.
    std::vector<double> in(100, 5.0);
    std::vector<double> out(100, 1.0);
    EXPECT_EQ(Integrate(in.data(), 100, 0.001, out.data(), kNaN, kNaN), 0);
    for (double v : out)
        EXPECT_NEAR(v, 0.0, 1e-12);
}

TEST(Integrate, VelocityOfAnAccelerationTone)
{
    // 100 Hz at 1 m/s^2, sampled at 10 kHz: the velocity has amplitude 1 / (2 pi 100) in phase quadrature.
    const int n = 4000;
    const double dt = 1e-4;
    const std::vector<double> acceleration = Tone(n, 100 * dt);
    std::vector<double> velocity(n);
    ASSERT_EQ(Integrate(acceleration.data(), n, dt, velocity.data(), kNaN, kNaN), 0);
    const double expected = 1.0 / (2 * M_PI * 100) * M_SQRT1_2;
    // The 3000 samples kept are 30 whole periods of 100 samples, so no partial period distorts the
    // RMS.
    EXPECT_NEAR(Rms(velocity, 1000), expected, 0.02 * expected);

    // In place with a negligible mean gives the same as out of place.
    std::vector<double> inPlace = acceleration;
    ASSERT_EQ(Integrate(inPlace.data(), n, dt, inPlace.data(), kNaN, kNaN), 0);
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(inPlace[i], velocity[i], 1e-9);
}

TEST(Integrate, LongSampleIntervalSkipsTheHighPass)
{
    // dt >= 1/16 s: the 8 Hz high-pass is refused and the running sum stands, mean removed.
    const double in[] = {1, -1, 1, -1};
    // At this interval 8 Hz is 8 * 0.1 = 0.8 cycles per sample, beyond the 0.5 limit of the filter
    // design. The input mean is already 0.
    double out[4];
    ASSERT_EQ(Integrate(in, 4, 0.1, out, kNaN, kNaN), 0);
    // Terms with v[-1] = v[0] and v[4] = v[3]: (16*1 + 1 - 1), (-16 + 1 + 1), (16 - 1 - 1), (-16 + 1 - 1).
    const double terms[] = {16, -14, 14, -16};
    double sum = 0, running[4], mean = 0;
    for (int i = 0; i < 4; ++i)
    {
        // The weights 16, 1 and 1 add up to 18, hence the divisor. In units of 0.1 / 18 the
        // running sums are 16, 2, 16, 0 and their mean is 8.5.
        sum += terms[i] * 0.1 / 18;
        running[i] = sum;
        mean += sum / 4;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(out[i], running[i] - mean, 1e-12);
}
