// Blocks per second through Acquire from the simulated QT-5810 on a pseudo-terminal at 64000 Hz, the
// highest sampling frequency of its setup dialog, with the largest blocks it offers: 32768 samples of one
// input and 4096 of each of two. "host_cpu_percent" is the CPU time of this process (user and system) per
// wall time: the instrument's block time is spent waiting, so it is the host side's share of one core.

#include "devices/dev_qt5810/devqt5810.h"
#include "testsupport/simulator_process.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <wx/log.h>

#include <chrono>

namespace
{
double CpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           1e-6 * (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

void BM_AcquireAt64kHz(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    const int inputs = static_cast<int>(state.range(1));
    // The two status messages of each block would be timed as well.
    const wxLogNull quiet;
    PseudoTerminal pty;
    SimulatorProcess simulator(QT5810_SIMULATOR, pty);
    cDeviceQT5810 device;
    ComPortSettings settings;
    settings.Port = pty.SlavePath();
    device.SetPortSettings(settings);
    if (!simulator.Running() || !device.Open())
    {
        state.SkipWithError("no simulated instrument");
        return;
    }
    sAcqSet set;
    set.Mode = kModeRaw;
    set.Freq1 = 64000;
    set.Length = length;
    set.Navg = 1;
    for (int input = 0; input < inputs; ++input)
    {
        sAcqChannel channel;
        channel.ChNum = input;
        channel.Window = 1;
        channel.Active = true;
        set.Chans.push_back(channel);
    }
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    for (auto _ : state)
    {
        if (device.Acquire(&set) != 0)
        {
            state.SkipWithError(device.GetLastMessage().utf8_str());
            return;
        }
        benchmark::DoNotOptimize(device.GetSpectra()[0][1]);
        device.FreeData();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.counters["blocks_per_second"] = static_cast<double>(state.iterations()) / wall;
    state.counters["host_cpu_percent"] = 100.0 * (CpuSeconds() - cpuStart) / wall;
    state.counters["block_ms"] = 1000.0 * length / 64000.0;
}
} // namespace

BENCHMARK(BM_AcquireAt64kHz)
    ->Args({32768, 1})
    ->Args({4096, 2})
    ->Args({1024, 1})
    ->Iterations(20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
