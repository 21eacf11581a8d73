#include "RotorNode/vectors/peak_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

void FindPeaks(std::vector<std::pair<unsigned, double>>& out, const double* x, unsigned count,
               unsigned maxCount, double factor)
{
    out.clear();
    if (!x || count < 4)
        return;
    double sum = 0;
    for (unsigned i = 1; i < count; ++i)
        sum += x[i] * x[i];
    const double level = factor * std::sqrt(sum);
    for (unsigned j = 2; j + 2 <= count; ++j)
    {
        if (x[j] > x[j - 1] && x[j] > x[j + 1] && x[j] > level)
            out.emplace_back(j, x[j]);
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
