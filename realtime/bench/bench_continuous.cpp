// A continuous measurement on the simulator as the program runs it: 8 channels at 25.6 kHz in blocks of
// 2048 and 8192 samples (block times 80 and 320 ms), 1/3 octaves, the page drawn on the display (xvfb-run).
// The reference is the block time itself: the frame must keep up with the device (every acquired block
// processed, never more than one block waiting) and leave the machine alone (the process's CPU time, both
// threads, as a share of one core). Reported per run: the wall time per block against the block time, the
// share of a core, the largest queue and the blocks acquired and processed.

#include "realtime/frame/vectorframe.h"
#include "testsupport/memory_config.h"
#include "wxUtils/art/artprovider.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/ribbon/buttonbar.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace
{
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

std::string Ini(int length)
{
    std::string ini = "ADC=Simulator\nW=1200\nH=800\n[Devices/Simulator]\nDll=dev_sim\nFreq1=25600\nLength=" +
                      std::to_string(length) + "\n";
    for (int k = 1; k <= 8; ++k)
        ini += "[Devices/Simulator/Chan" + std::to_string(k) + "]\nChNum=" + std::to_string(k - 1) + "\n";
    return ini + "[SettingsUI]\nOctaveType=3\nWindowType=3\n";
}

void BM_Continuous(benchmark::State& state)
{
    static const bool art = (wxInitAllImageHandlers(), InstallArtProvider());
    (void)art;
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    const int length = static_cast<int>(state.range(0));
    const double blockSeconds = length / 25600.0;
    // About ten seconds of blocks.
    const int blocks = static_cast<int>(10.0 / blockSeconds);
    for (auto _ : state)
    {
        const MemoryConfig config(Ini(length));
        auto* frame = new wxVectorFrame("Real time analyzer", "Simulator");
        frame->Show();
        for (int i = 0; i < 10; ++i)
            wxTheApp->Yield(true);
        if (!frame->GetCurrentDevice())
        {
            state.SkipWithError("the simulator dev_simu did not load");
            frame->Destroy();
            return;
        }

        wxGUIEventLoop loop;
        int announced = 0;
        int queueMax = 0;
        frame->Bind(
            wxEVT_MENU,
            [&](wxCommandEvent& event)
            {
                ++announced;
                queueMax = std::max(queueMax, frame->GetQueue().GetCount());
                event.Skip();
                if (frame->GetBlockCount() + frame->GetQueue().GetCount() >= blocks && loop.IsRunning())
                    loop.Exit();
            },
            ID_RT_DATA_READY);
        const double cpuStart = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, ID_RT_START);
        frame->ProcessWindowEvent(click);
        loop.Run();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = CpuSeconds() - cpuStart;
        wxRibbonButtonBarEvent stop(wxEVT_RIBBONBUTTONBAR_CLICKED, ID_RT_STOP);
        frame->ProcessWindowEvent(stop);
        for (int i = 0; i < 10; ++i)
            wxTheApp->Yield(true);
        const int processed = frame->GetBlockCount();

        state.SetIterationTime(wall);
        state.counters["block_ms"] = 1000.0 * wall / processed;
        state.counters["block_time_ms"] = 1000.0 * blockSeconds;
        state.counters["per_block_time"] = wall / processed / blockSeconds;
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["queue_max"] = queueMax;
        state.counters["acquired"] = announced;
        state.counters["processed"] = processed;
        if (processed != announced)
            state.SkipWithError("a block was acquired and not processed");
        frame->Destroy();
        for (int i = 0; i < 5; ++i)
            wxTheApp->Yield(true);
    }
}
BENCHMARK(BM_Continuous)->Arg(2048)->Arg(8192)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
