// Saving and reopening a measurement set of 16 FLOAT channels × 10^7 records (640 MB of records) through
// the DLMS_Packu module, next to the zip tool writing the same bytes at the same compression level (6, the
// default of both); the ratio is printed after the benchmarks, and the reopen reports what the opened set
// holds in memory (open_MB). Files go into a temporary folder, removed at the end.

#include "DataFileMSPlugins/dlms_base.h"
#include "testsupport/bench_reference.h"
#include "testsupport/temp_folder.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <wx/fs_arc.h>
#include <wx/fs_mem.h>
#include <wx/init.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kChannels = 16;
constexpr int kRecords = 10000000;
// 16 channels × 10,000,000 records × 4 bytes = 640,000,000 bytes. The three benchmarks report
// their rates against this same figure, so a ratio of rates is a ratio of times.
constexpr double kBytes = static_cast<double>(kChannels) * kRecords * sizeof(float);

class DLMS_Loader : public DLLFactory<FactoryBase<DLMS_Base>>
{
public:
    DLMS_Loader() : DLLFactory(MakePluginFileName("DLMS_Pack").c_str(), "DLMS_BaseFactory") {}
    DLMS_Base* CreateObject() { return CreateFromFactory(); }
};

// The module, the set built once and the folder of the files.
struct Bench
{
    // The static is built on the first call. The benchmarks call this before their timed loop, so
    // generating the data is not part of a measurement.
    static Bench& Get()
    {
        static Bench bench;
        return bench;
    }
    // The set is released while the loader that created it still exists.
    ~Bench() { set.reset(); }

    // Declaration order matters: folder takes its path from files, and loader, declared first, is
    // destroyed last.
    DLMS_Loader loader;
    const TempFolder files{"bench_dlms"};
    const wxString folder{files.Path()};
    std::unique_ptr<DLMS_Base> set;
    wxString raw;

private:
    Bench()
    {
        if (!loader.IsOk())
            std::abort();
        raw = folder + "/data.bin";
        set.reset(loader.CreateObject());
        set->Create("json");
        DLMS_StreamBase& stream = *set->root->streams[set->root->AddStream("Waveform", 3, 0)];
        stream.SetArgument(1.0 / 25600, 0.0);
        for (int c = 0; c < kChannels; ++c)
            stream.AddTag(wxString::Format("ch%d", c + 1), -1);
        std::vector<float> record(kChannels);
        wxMemoryOutputStream records;
        wxFileOutputStream rawFile(raw);
        for (int k = 0; k < kRecords; ++k)
        {
            // The signal is deterministic: a sine that is faster for higher channels, plus a
            // sawtooth from 0 to 3 that repeats after 7 records. For k = 8 and c = 0 it is
            // sin(0.08) × 100 + 1 × 0.5, about 8.49.
            for (int c = 0; c < kChannels; ++c)
                record[c] = std::sin(k * 0.01f * (c + 1)) * 100.0f + (k % 7) * 0.5f;
            // The same 64 bytes per record go to memory and to the raw file, so the set and the
            // zip tool compress identical input.
            records.Write(record.data(), record.size() * sizeof(float));
            rawFile.Write(record.data(), record.size() * sizeof(float));
        }
        // Closed here so that the zip process, which opens the file by name, finds it complete.
        rawFile.Close();
        stream.SetData(records, kRecords);
    }
};

void BM_SaveSet(benchmark::State& state)
{
    Bench& bench = Bench::Get();
    for (auto _ : state)
    {
        if (!bench.set->SaveAs(bench.folder + "/set.dskz"))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}

// Runs the external tool on the raw file and waits for it; a failed launch (-1) and a non-zero
// exit code both count as errors.
void BM_ZipTool(benchmark::State& state)
{
    Bench& bench = Bench::Get();
    const wxString out = bench.folder + "/tool.zip";
    for (auto _ : state)
    {
        // zip updates an archive that already exists, so a leftover from an earlier run would
        // change the work measured.
        if (wxFileExists(out))
            wxRemoveFile(out);
        // argv holds plain pointers into these two buffers, so they have to outlive the wxExecute
        // call.
        const wxScopedCharBuffer outName = out.fn_str();
        const wxScopedCharBuffer rawName = bench.raw.fn_str();
        const char* argv[] = {"zip", "-6", "-q", "-j", outName.data(), rawName.data(), nullptr};
        if (wxExecute(argv, wxEXEC_SYNC) != 0)
            state.SkipWithError("zip failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}

// The resident memory of the process now, in bytes.
double Resident()
{
    // The second number of statm is the resident page count: 2,560 pages of 4,096 bytes give
    // 10,485,760. If the file cannot be opened or parsed, the result is 0.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (statm && std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    if (statm)
        std::fclose(statm);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void BM_ReopenSet(benchmark::State& state)
{
    Bench& bench = Bench::Get();
    for (auto _ : state)
    {
        // Taken before the object exists, so the difference after Open includes the object itself
        // but not the reading that follows.
        const double before = Resident();
        std::unique_ptr<DLMS_Base> reopened(bench.loader.CreateObject());
        if (!reopened->Open(bench.folder + "/set.dskz") || reopened->root->streams.empty())
            state.SkipWithError("open failed");
        // What the opened set holds of its 640 MB of records.
        state.counters["open_MB"] = (Resident() - before) / 1e6;
        DLMS_StreamBase& stream = *reopened->root->streams[0];
        double sum = 0.0;
        // Reading to the end makes the benchmark cover the records as well as the opening;
        // DoNotOptimize keeps the sum from being dropped.
        while (stream.ReadNext())
            sum += stream.GetValue(kChannels - 1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}

// Registration order is run order, and BM_ReopenSet needs the set.dskz that BM_SaveSet leaves.
// Real time is used because zip works in a child process, whose processor time would not show
// here.
BENCHMARK(BM_SaveSet)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ZipTool)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ReopenSet)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The suffixes come from Iterations(1) and UseRealTime() at the registrations; changing those
    // means changing these keys.
    const double set = reporter.bytesPerSecond["BM_SaveSet/iterations:1/real_time"];
    const double tool = reporter.bytesPerSecond["BM_ZipTool/iterations:1/real_time"];
    // The ratio is the tool's rate over the set's: 40 MB/s against 32 MB/s prints 1.25, which
    // misses the goal. Nothing is printed unless both rates are known, for example when a filter
    // left one out.
    if (set > 0 && tool > 0)
        std::printf("save: %.1f MB/s, zip -6: %.1f MB/s, ratio %.2f (goal within 1.2x)\n", set / 1e6,
                    tool / 1e6, tool / set);
    benchmark::Shutdown();
    return 0;
}
