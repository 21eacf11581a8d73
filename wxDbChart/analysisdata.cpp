/*
 * Turns one or two sampled series into the series that the analysis charts show. Each routine
 * takes column 0 of its inputs, cuts two-channel input to the shorter length, and gets the time
 * step from the X argument. The spectral routines turn the result of an external transform into
 * values over frequency, while the orbit routine pairs samples into points and can filter them.
 * The polar plot first passes through the harmonic fit, whose points then take the place of the
 * two channels. A non-zero code from a transform or filter ends the work with an empty result.
 */
#include "wxDbChart/analysisdata.h"

#include "signal/filters.h"
#include "signal/spectra.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int kFilterOrder = 2;
constexpr double kBandQuality = 4;
// Length of the start that the band-pass branch leaves out, in periods of its reference frequency.
constexpr double kSettlingRevolutions = 8;

// Column 0 of a series.
std::vector<double> Values(const vData& data)
{
    if (data.GetColumns() == 1)
        return std::vector<double>(data.GetData(), data.GetData() + data.GetSize());
    std::vector<double> values(data.GetSize());
    for (unsigned i = 0; i < data.GetSize(); ++i)
        values[i] = data.GetValue(i);
    return values;
}

// Column 0 of a series without a copy where it has only that column; the copy otherwise, kept in holder.
const double* FirstColumn(const vData& data, std::vector<double>& holder)
{
    if (data.GetColumns() == 1)
        return data.GetData();
    holder = Values(data);
    return holder.data();
}

// Gives 0 for a series without an X argument.
double Step(const vData& data)
{
    const vDataArg* argument = data.GetX();
    return argument ? argument->GetStep() : 0;
}
} // namespace

void BodeData(const vData& x, const vData& y, vData& amplitude, vData& phase)
{
    // Cleared first so that every early return leaves both empty. For the same reason neither
    // output may be the same object as an input.
    amplitude = vData();
    phase = vData();
    const int n = static_cast<int>(std::min(x.GetSize(), y.GetSize()));
    // With two samples or more, n / 2 is at least 1 and the buffers below are not empty.
    if (n < 2)
        return;
    std::vector<double> xHolder;
    std::vector<double> yHolder;
    const double* xv = FirstColumn(x, xHolder);
    const double* yv = FirstColumn(y, yHolder);
    std::vector<double> magnitude(static_cast<size_t>(n / 2));
    std::vector<double> angle(magnitude.size());
    double df = 0;
    if (TransferFunctionPolar(xv, yv, n, 0, magnitude.data(), angle.data(), Step(x), &df) != 0)
        return;
    // The angles arrive in radians: 1.5708 becomes 90.
    for (double& value : angle)
        value *= kDegreesPerRadian;
    amplitude = vData(df, 0, std::move(magnitude), 1);
    phase = vData(df, 0, std::move(angle), 1);
}

vData FullSpectrumData(const vData& x, const vData& y)
{
    const int n = static_cast<int>(std::min(x.GetSize(), y.GetSize()));
    if (n < 2)
        return vData();
    const int e = n / 2;
    std::vector<double> xHolder;
    std::vector<double> yHolder;
    const double* xv = FirstColumn(x, xHolder);
    const double* yv = FirstColumn(y, yHolder);
    std::vector<double> re(static_cast<size_t>(e));
    std::vector<double> im(re.size());
    double df = 0;
    if (CrossSpectrum(xv, yv, n, 0, re.data(), im.data(), Step(x), &df) != 0)
        return vData();
    // 0 Hz sits at index e. For n = 8, e is 4 and there are 9 values; the loop below reaches
    // indices 1 to 7, so both ends keep this 0.
    std::vector<double> full(static_cast<size_t>(n) + 1, 0.0);
    full[e] = std::hypot(re[0], im[0]);
    for (int k = 1; k < e; ++k)
    {
        // With re = 0 and im = 2, power and turn are both 4, so one side gets the square root of 8
        // and the other 0. With im = 0 both sides are equal.
        const double power = re[k] * re[k] + im[k] * im[k];
        const double turn = im[k] * std::sqrt(power);
        // The two may differ from 0 by rounding only when one component is missing.
        full[e + k] = std::sqrt(std::max(0.0, power + turn));
        full[e - k] = std::sqrt(std::max(0.0, power - turn));
    }
    return vData(df, -(e * df), std::move(full), 1);
}

int HarmonicAmplitudePhase(const double* values, int n, double period, double cycles, double* outX,
                           double* outY, double* amplitude)
{
    // The angle per sample in radians. BuildOrbitData passes period 1 and dt * f0 cycles, so 0.001
    // s and 5 Hz give 0.0314.
    const double w = cycles * 2 * M_PI / period;
    double s = 0;
    double c = 0;
    for (int i = 0; i < n; ++i)
    {
        s += std::sin(i * w) * values[i];
        c += std::cos(i * w) * values[i];
    }
    // Over whole revolutions the sums for A sin(i w + phi) come to s = n A cos(phi) / 2 and c = n
    // A sin(phi) / 2. Their length times 2 / n is therefore A, and atan2(c, s) is phi.
    const double a = n > 0 ? 2 * std::hypot(c, s) / n : 0;
    const double phi = std::atan2(c, s);
    for (int i = 0; i < n; ++i)
    {
        // A sample on the fitted sine lands on the circle of radius a, and any deviation moves it
        // in or out: a = 3 and a sample 1 above the fit give radius 4.
        const double r = values[i] - a * std::sin(i * w + phi) + a;
        outX[i] = r * std::cos(i * w);
        outY[i] = r * std::sin(i * w);
    }
    if (amplitude)
        *amplitude = a;
    return 0;
}

vData BuildOrbitData(const vData& x, const vData& y, double f0, int harmonic, int filter, double* amplitude)
{
    // A non-null amplitude selects the polar plot, and y is then not read at all.
    const bool polar = amplitude != nullptr;
    const int n = static_cast<int>(polar ? x.GetSize() : std::min(x.GetSize(), y.GetSize()));
    const double dt = Step(x);
    std::vector<double> xv = Values(x);
    std::vector<double> yv = polar ? std::vector<double>() : Values(y);
    // Filled by the fit or the filter; the plain orbit takes the values themselves.
    const bool plain = !polar && (filter == kOrbitNoFilter || f0 == 0);
    std::vector<double> l(plain ? 0 : static_cast<size_t>(n));
    std::vector<double> m(l.size());
    if (polar)
    {
        HarmonicAmplitudePhase(xv.data(), n, 1, dt * f0, l.data(), m.data(), amplitude);
        // The filters below read the fitted points from here while they write to l and m. Without
        // a filter, l and m already hold the result.
        xv = l;
        yv = m;
    }
    int skip = 0;
    if (filter != kOrbitNoFilter && f0 != 0)
    {
        const double fc = harmonic * f0;
        if (filter == kOrbitLowPass)
        {
            const double d = fc * dt;
            if (LowPassFilter(xv.data(), n, d, l.data(), kFilterOrder) != 0 ||
                LowPassFilter(yv.data(), n, d, m.data(), kFilterOrder) != 0)
                return vData();
            // One period of the cut-off in samples: 10 Hz at 0.001 s gives d = 0.01 and a skip of
            // 100.
            skip = static_cast<int>(1 / d);
        }
        else if (filter == kOrbitBandPass)
        {
            // For the polar plot the band around f0 is filtered separately and added to the band
            // around harmonic * f0.
            std::vector<double> baseX(polar ? static_cast<size_t>(n) : 0);
            std::vector<double> baseY(baseX.size());
            if (polar &&
                (BandPassFilter(xv.data(), n, f0 * dt, baseX.data(), kFilterOrder, kBandQuality) != 0 ||
                 BandPassFilter(yv.data(), n, f0 * dt, baseY.data(), kFilterOrder, kBandQuality) != 0))
                return vData();
            if (BandPassFilter(xv.data(), n, fc * dt, l.data(), kFilterOrder, kBandQuality) != 0 ||
                BandPassFilter(yv.data(), n, fc * dt, m.data(), kFilterOrder, kBandQuality) != 0)
                return vData();
            // Eight periods in samples: 10 Hz at 0.001 s gives 800, so 4000 samples leave 3200.
            skip = static_cast<int>(kSettlingRevolutions / ((polar ? f0 : fc) * dt));
            // An orbit starts at n and so never enters the loop, where its empty base vectors must
            // not be indexed.
            for (int i = polar ? skip : n; i < n; ++i)
            {
                l[i] += baseX[i];
                m[i] += baseY[i];
            }
        }
        else
        {
            return vData();
        }
    }
    else if (!polar)
    {
        // Values returned each series whole; the point pairs need equal lengths, so the longer one
        // is cut.
        xv.resize(static_cast<size_t>(n));
        yv.resize(static_cast<size_t>(n));
        l = std::move(xv);
        m = std::move(yv);
    }
    // A skip that would leave nothing falls back to half the samples: 50 samples with a skip of
    // 100 keep the last 25.
    if (skip >= n || skip < 0)
        skip = n / 2;
    if (skip == 0)
        return vData(std::move(l), std::move(m), 1);
    return vData(std::vector<double>(l.begin() + skip, l.end()),
                 std::vector<double>(m.begin() + skip, m.end()), 1);
}
