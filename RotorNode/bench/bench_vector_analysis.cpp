// Speed of the chart panel's derived views (autocorrelation, spectrum) and of the analysis frames'
// computations (Bode, full spectrum, orbit) on 65,536-sample pairs, each against NumPy computing the same
// in the same run (Debian's python3 with python3-numpy), both as the median of single calls.

#include "RotorNode/vectors/derived_views.h"
#include "testsupport/bench_reference.h"
#include "wxDbChart/analysisdata.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A power of two, 2^16. The same count is passed to the Python reference as text, so both sides
// work on records of equal length.
constexpr int kSamples = 65536;
// With this step a record spans 65,536 x 1e-4 = 6.5536 on the x axis.
constexpr double kStep = 1e-4;

struct Pair
{
    std::vector<double> x;
    std::vector<double> y;
};

Pair Record()
{
    Pair p{std::vector<double>(kSamples), std::vector<double>(kSamples)};
    for (int i = 0; i < kSamples; ++i)
    {
        // A closed formula, so each benchmark gets identical data. The main tone advances 0.01 rad
        // per sample, a period of about 628 samples or some 104 turns in the record; y has it a
        // quarter turn ahead, so x against y traces a circle with ripple from the smaller tones.
        p.x[i] = std::sin(0.01 * i) + 0.3 * std::sin(0.37 * i);
        p.y[i] = std::cos(0.01 * i) + 0.2 * std::sin(0.21 * i);
    }
    return p;
}

// The median of single calls of work, reported against the reference what.
void Measure(benchmark::State& state, const std::function<void()>& work, const char* what)
{
    std::vector<double> seconds;
    for (auto _ : state)
    {
        // Each call is clocked separately because a median needs the single times; the push_back
        // falls outside the measured span.
        const auto start = std::chrono::steady_clock::now();
        work();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Only the middle element has to be in place, so a full sort is not needed. With an even count
    // this takes the upper of the two middle values: of 4 times, index 2, the third smallest. At
    // least one iteration must have run.
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    // The reference process is started after the loop, so its run does not disturb the timed
    // calls.
    ReportAgainstReference(
        state, seconds[seconds.size() / 2],
        RunReference("/usr/bin/python3", {KESTRON_SOURCE_DIR "/RotorNode/bench/reference_analysis.py", what,
                                          std::to_string(kSamples), "200"}));
}

void BM_Correlation(benchmark::State& state)
{
    const Pair p = Record();
    std::vector<double> out;
    Measure(
        state,
        [&]
        {
            // The output vector is declared outside the lambda and handed in again on each call;
            // DoNotOptimize keeps the compiler from dropping the work as unused.
            NormalisedCorrelation(p.x, out);
            benchmark::DoNotOptimize(out.data());
        },
        "correlation");
}
BENCHMARK(BM_Correlation)->Unit(benchmark::kMicrosecond);

void BM_Spectrum(benchmark::State& state)
{
    const Pair p = Record();
    std::vector<double> out;
    double df = 0;
    Measure(
        state,
        [&]
        {
            WaveformSpectrum(p.x, kStep, out, df);
            benchmark::DoNotOptimize(out.data());
        },
        "spectrum");
}
BENCHMARK(BM_Spectrum)->Unit(benchmark::kMicrosecond);

void BM_Bode(benchmark::State& state)
{
    const Pair p = Record();
    // Built over the buffers of p, which is declared first and so outlives both.
    const vData x(kStep, 0, p.x.data(), kSamples, 1);
    const vData y(kStep, 0, p.y.data(), kSamples, 1);
    vData amplitude;
    vData phase;
    Measure(
        state,
        [&]
        {
            BodeData(x, y, amplitude, phase);
            benchmark::DoNotOptimize(phase.GetData());
        },
        "bode");
}
BENCHMARK(BM_Bode)->Unit(benchmark::kMicrosecond);

void BM_FullSpectrum(benchmark::State& state)
{
    const Pair p = Record();
    const vData x(kStep, 0, p.x.data(), kSamples, 1);
    const vData y(kStep, 0, p.y.data(), kSamples, 1);
    // Unlike the Bode case, no output object is carried from call to call.
    Measure(
        state, [&] { benchmark::DoNotOptimize(FullSpectrumData(x, y).GetData()); }, "full");
}
BENCHMARK(BM_FullSpectrum)->Unit(benchmark::kMicrosecond);

void BM_Orbit(benchmark::State& state)
{
    const Pair p = Record();
    const vData x(kStep, 0, p.x.data(), kSamples, 1);
    const vData y(kStep, 0, p.y.data(), kSamples, 1);
    Measure(
        state,
        [&] { benchmark::DoNotOptimize(BuildOrbitData(x, y, 25, 1, kOrbitNoFilter, nullptr).GetData()); },
        "orbit");
}
BENCHMARK(BM_Orbit)->Unit(benchmark::kMicrosecond);
} // namespace
