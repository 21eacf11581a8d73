#include "RotorNode/vectors/peak_search.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Two lines at a time: the compilers of this project (GCC and Clang) map these onto the processor's vector
// registers on every target.
typedef double Pair __attribute__((vector_size(16)));
typedef long long PairMask __attribute__((vector_size(16)));

// The lines in blocks: one pass over the spectrum adds up the squares and keeps each block's largest line,
// and only the few blocks whose largest line stands above the level are searched line by line.
constexpr unsigned kBlock = 32;

Pair Load(const double* at)
{
    Pair pair;
    std::memcpy(&pair, at, sizeof(pair));
    return pair;
}

// The larger of each lane; a line that is not a number never wins, as it never stands above the level.
Pair Larger(Pair a, Pair b)
{
    const PairMask greater = a > b;
    return (Pair)(((PairMask)a & greater) | ((PairMask)b & ~greater));
}
} // namespace

void FindPeaks(std::vector<std::pair<unsigned, double>>& out, const double* x, unsigned count,
               unsigned maxCount, double factor)
{
    out.clear();
    if (!x || count < 4)
        return;
    thread_local std::vector<double> largest;
    largest.assign((count + kBlock - 1) / kBlock, -std::numeric_limits<double>::infinity());
    const double lowest = -std::numeric_limits<double>::infinity();
    // Two sums and two maxima, so that each addition need not wait for the one before.
    Pair squares[2] = {{0, 0}, {0, 0}};
    double tail = 0;
    for (unsigned b = 0; b < largest.size(); ++b)
    {
        // Line 0, the constant part of a spectrum, counts neither in the norm nor as a peak.
        unsigned i = b == 0 ? 1 : b * kBlock;
        const unsigned end = std::min(count, (b + 1) * kBlock);
        Pair top[2] = {{lowest, lowest}, {lowest, lowest}};
        for (; i + 4 <= end; i += 4)
        {
            const Pair v = Load(x + i);
            const Pair w = Load(x + i + 2);
            squares[0] += v * v;
            squares[1] += w * w;
            top[0] = Larger(v, top[0]);
            top[1] = Larger(w, top[1]);
        }
        const Pair both = Larger(top[0], top[1]);
        double block = std::max(both[0], both[1]);
        for (; i < end; ++i)
        {
            tail += x[i] * x[i];
            block = std::max(block, x[i]);
        }
        largest[b] = block;
    }
    const Pair sum = squares[0] + squares[1];
    const double level = factor * std::sqrt(sum[0] + sum[1] + tail);
    for (unsigned b = 0; b < largest.size(); ++b)
    {
        if (!(largest[b] > level))
            continue;
        const unsigned end = std::min(count - 1, (b + 1) * kBlock);
        for (unsigned j = std::max(2u, b * kBlock); j < end; ++j)
        {
            const double v = x[j];
            if (v > level && v > x[j - 1] && v > x[j + 1])
                out.emplace_back(j, v);
        }
    }
    if (out.size() <= maxCount)
        return;
    std::nth_element(out.begin(), out.begin() + maxCount, out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    out.resize(maxCount);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

namespace
{
constexpr double kMaxHarmonic = 65536;

// The member of harmonic u: the peak nearest to u within df (of two equally near, the higher one).
const PeakPoint* NearestWithin(const std::vector<PeakPoint>& peaks, double u, double df)
{
    const PeakPoint* best = nullptr;
    double bestError = df;
    for (const PeakPoint& peak : peaks)
    {
        if (peak.frequency + df < u)
            continue;
        if (peak.frequency - df > u)
            break;
        const double error = std::fabs(peak.frequency - u);
        if (error < df && (!best || error <= bestError))
        {
            best = &peak;
            bestError = error;
        }
    }
    return best;
}

void AddHarmonicSeries(const std::vector<PeakPoint>& peaks, double df, std::vector<HarmonicSeries>& out)
{
    std::vector<PeakPoint> byAmplitude = peaks;
    std::sort(byAmplitude.begin(), byAmplitude.end(),
              [](const PeakPoint& a, const PeakPoint& b) { return a.amplitude > b.amplitude; });
    const double fmax = peaks.back().frequency;
    for (size_t k = 0; k < peaks.size() / 2; ++k)
    {
        const PeakPoint& c = byAmplitude[k];
        HarmonicSeries series;
        series.frequency = c.frequency;
        series.amplitude = c.amplitude;
        // A fundamental at 0 Hz or below has no harmonics to step to, and one that would take more steps
        // than a spectrum has lines stands below its line step.
        if (c.frequency > 0 && (fmax + df) / c.frequency <= kMaxHarmonic)
        {
            for (int h = 2; h * c.frequency <= fmax + df; ++h)
            {
                if (const PeakPoint* member = NearestWithin(peaks, h * c.frequency, df))
                    series.members.push_back(*member);
            }
        }
        if (!series.members.empty())
            out.push_back(std::move(series));
    }
}

void AddSideBandFamilies(const std::vector<PeakPoint>& p, double df, std::vector<HarmonicSeries>& out)
{
    const size_t n = p.size();
    for (size_t d = 1; d + 1 < n; ++d)
    {
        if (p[d].amplitude < p[d - 1].amplitude || p[d].amplitude < p[d + 1].amplitude)
            continue;
        HarmonicSeries family;
        family.frequency = p[d].frequency;
        family.amplitude = p[d].amplitude;
        for (size_t e = 1; e <= d && d + e <= n - 1; ++e)
        {
            const double left = p[d].frequency - p[d - e].frequency;
            const double right = p[d + e].frequency - p[d].frequency;
            if (std::fabs(right - left) > e * df)
                break;
            if (family.spacing == 0)
                family.spacing = (left + right) / 2;
            family.members.push_back(p[d - e]);
            family.members.push_back(p[d + e]);
        }
        if (!family.members.empty())
            out.push_back(std::move(family));
    }
}
} // namespace

std::vector<HarmonicSeries> FindHarmonicSeries(const std::vector<PeakPoint>& peaks, double df)
{
    std::vector<HarmonicSeries> series;
    if (peaks.size() < 2 || !std::isfinite(df) || df <= 0)
        return series;
    AddHarmonicSeries(peaks, df, series);
    AddSideBandFamilies(peaks, df, series);
    return series;
}
