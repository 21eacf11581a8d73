// Speed of the spectra and of the direct correlation at the record lengths the instruments deliver.

#include "signal/spectra.h"
#include "testsupport/bench_reference.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace
{
// The record depends on n alone, so each run measures the same data, and two calls with one n give
// equal values in separate arrays.
std::vector<double> Record(int n)
{
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = std::sin(0.01 * i) + 0.3 * std::sin(0.37 * i);
    return v;
}

// Arguments: record length, window code (0: none, 1: Hanning).
void LengthsAndWindows(benchmark::internal::Benchmark* b)
{
    // Each length runs with and without the window, ten runs in all. 512, 4096 and 65536 are
    // powers of two, while 1000 = 2^3 * 5^3 and 2560 = 2^9 * 5 also exercise the radix-5 steps of
    // the transform.
    for (int n : {512, 1000, 2560, 4096, 65536})
        for (int window : {0, 1})
            b->Args({n, window});
}

using SpectrumRoutine = int (*)(const double*, int, int, double*, double, double*);

// The routine is a template argument, so one body times any routine of this signature.
template <SpectrumRoutine Routine>
void BM_Spectrum(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int window = static_cast<int>(state.range(1));
    const std::vector<double> x = Record(n);
    std::vector<double> out(n / 2);
    for (auto _ : state)
    {
        // The time step serves only the argument check and the line step, which a null df skips,
        // so its value has no bearing on the time measured.
        Routine(x.data(), n, window, out.data(), 1e-4, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK_TEMPLATE(BM_Spectrum, PowerSpectrum)
    ->Name("BM_PowerSpectrum")
    ->Apply(LengthsAndWindows)
    ->Unit(benchmark::kMicrosecond);
// 65535 = 3 * 5 * 17 * 257 is one sample shorter than 65536, but its factors 17 and 257 have no
// special routine in GSL and take the general one.
BENCHMARK_TEMPLATE(BM_Spectrum, AmplitudeSpectrum)
    ->Name("BM_AmplitudeSpectrum")
    ->Args({65536, 1})
    ->Args({65535, 1})
    ->Unit(benchmark::kMicrosecond);

// The amplitude spectrum of 4,096 samples with the Hanning window against NumPy's abs(rfft(x * w)) of the
// same record (Debian's python3 with python3-numpy), both as the median of single calls.
void BM_AmplitudeSpectrumAgainstNumPy(benchmark::State& state)
{
    const int n = 4096;
    const std::vector<double> x = Record(n);
    std::vector<double> out(n / 2);
    std::vector<double> seconds;
    // Each call is timed on its own because the median needs the single times, which the
    // benchmark's own mean does not keep.
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        AmplitudeSpectrum(x.data(), n, 1, out.data(), 1e-4, nullptr);
        benchmark::DoNotOptimize(out.data());
        // The clock is read before push_back runs, so growth of the vector is not part of the
        // stored time.
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Only the middle element has to be in its sorted place; with an even count it is the upper of
    // the two middle ones.
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    ReportAgainstReference(
        state, seconds[seconds.size() / 2],
        RunReference("/usr/bin/python3",
                     {KESTRON_SOURCE_DIR "/signal/bench/reference_amplitude.py", std::to_string(n), "2000"}));
}
BENCHMARK(BM_AmplitudeSpectrumAgainstNumPy)->Unit(benchmark::kMicrosecond);

void BM_CrossSpectrum(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int window = static_cast<int>(state.range(1));
    // x and y hold equal values at different addresses, so CrossSpectrum transforms both instead
    // of reusing one transform.
    const std::vector<double> x = Record(n);
    const std::vector<double> y = Record(n);
    std::vector<double> re(n / 2), im(n / 2);
    for (auto _ : state)
    {
        CrossSpectrum(x.data(), y.data(), n, window, re.data(), im.data(), 1e-4, nullptr);
        benchmark::DoNotOptimize(re.data());
    }
}
BENCHMARK(BM_CrossSpectrum)->Apply(LengthsAndWindows)->Unit(benchmark::kMicrosecond);

void BM_CrossCorrelationDirect(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = Record(n);
    std::vector<double> out(n + 1);
    for (auto _ : state)
    {
        CrossCorrelationDirect(x.data(), x.data(), n, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
// For n = 10000 the lags 0 to 5000 take about 75 million multiply-adds, hence milliseconds here.
BENCHMARK(BM_CrossCorrelationDirect)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace
