// The automatic peak search on a spectrum of 65,536 lines with the panel's default settings (40 peaks
// above 0.01 of the spectrum's norm), against NumPy running the same rule on the same lines in the same run
// (goal: at most 0.5 x its time). The reference first checks its rule against SciPy's find_peaks and the
// peaks found here against its own, and fails when either differs.

#include "RotorNode/vectors/peak_search.h"
#include "testsupport/bench_reference.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr unsigned kLines = 65536;
constexpr unsigned kMaxPeaks = 40;
constexpr double kFactor = 0.01;

// A spectrum with many local maxima of unequal heights: harmonics over a rippled floor and a pseudo-random
// part, the same on every run.
std::vector<double> Spectrum()
{
    std::vector<double> x(kLines);
    unsigned seed = 4101;
    for (unsigned i = 0; i < kLines; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        x[i] = 0.02 + 0.01 * std::fabs(std::sin(0.37 * i)) + (seed >> 16) / 6553600.0 +
               (i % 640 == 0 ? 1.0 + i * 1e-6 : 0.0);
    }
    return x;
}

// A file of the benchmark's own, removed with it.
class TempFile
{
public:
    TempFile()
    {
        char name[] = "/tmp/kestron-peaks.XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
        {
            close(fd);
            m_path = name;
        }
    }
    ~TempFile()
    {
        if (!m_path.empty())
            std::remove(m_path.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return m_path; }
    bool Write(const void* data, size_t size) const
    {
        FILE* file = std::fopen(m_path.c_str(), "wb");
        if (!file)
            return false;
        const bool written = std::fwrite(data, 1, size, file) == size;
        return std::fclose(file) == 0 && written;
    }

private:
    std::string m_path;
};

void BM_FindPeaksAgainstNumPy(benchmark::State& state)
{
    const std::vector<double> x = Spectrum();
    std::vector<std::pair<unsigned, double>> peaks;
    std::vector<double> seconds;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        FindPeaks(peaks, x.data(), kLines, kMaxPeaks, kFactor);
        benchmark::DoNotOptimize(peaks.data());
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());

    // The reference reads the same lines and the indexes found here.
    const TempFile lines, found;
    std::vector<double> indexes;
    for (const auto& peak : peaks)
        indexes.push_back(peak.first);
    if (!lines.Write(x.data(), x.size() * sizeof(double)) ||
        !found.Write(indexes.data(), indexes.size() * sizeof(double)))
    {
        state.SkipWithError("the reference's input could not be written");
        return;
    }
    state.counters["peaks"] = static_cast<double>(peaks.size());
    ReportAgainstReference(
        state, seconds[seconds.size() / 2],
        RunReference("/usr/bin/python3",
                     {KESTRON_SOURCE_DIR "/RotorNode/bench/reference_peaks.py", lines.Path(), found.Path(),
                      std::to_string(kMaxPeaks), std::to_string(kFactor), "200"}));
}
BENCHMARK(BM_FindPeaksAgainstNumPy)->Unit(benchmark::kMicrosecond);
} // namespace
