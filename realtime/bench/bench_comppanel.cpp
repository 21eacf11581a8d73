// The results page's work per block: AddBlock of 10 computed values on comp_1 (five RMS 10-1000 Hz in
// velocity from the spectrum, five excesses of the waveform) over 8 channels at Length 8192, against the
// same calls of the entries in a plain loop over prepared records, and against the block time at 25.6 kHz
// (320 ms) (xvfb-run).

#include "realtime/acquisition/adcdata.h"
#include "realtime/frame/comppanel.h"
#include "testsupport/bench_reference.h"
#include "wxDbVibro/archive/comp_library.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/sstream.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int kChannels = 8;
constexpr int kLength = 8192;
constexpr double kFreq1 = 25600;
constexpr int kValues = 10;

// Odd k gives an RMS value from the spectrum (domain 1), even k an excess from the waveform
// (domain 2), five of each.
wxString Ini()
{
    wxString ini;
    for (int k = 1; k <= kValues; ++k)
    {
        const bool rms = k % 2 == 1;
        // The doubled percent sign leaves %.3g in the text, as the format of the value itself.
        ini += wxString::Format("[Computed/%d]\nName=v%d\nFormat=%%.3g\nDomain=%d\nAVS=%s\n", k, k,
                                rms ? 1 : 2, rms ? "V" : "A");
        ini += wxString::Format("[Computed/%d/Function]\nDllName=comp_1\nFunName=%s\nName=f%d\nDomain=%d\n",
                                k, rms ? "CompRMS_F1_F2" : "CompExc", k, rms ? 1 : 2);
        // Only the RMS takes parameters, the band limits 10 and 1000 Hz.
        if (rms)
            ini += wxString::Format("[Computed/%d/Params/1]\nValue=10\n[Computed/%d/Params/2]\nValue=1000\n",
                                    k, k);
    }
    return ini;
}

struct Block
{
    Block()
    {
        params.Length = kLength;
        params.Freq1 = kFreq1;
        for (int j = 0; j < kChannels; ++j)
        {
            params.AddChannel(j, 0, 'A');
            waves.emplace_back(kLength);
            lines.emplace_back(kLength / 2);
            // Channel j carries a sine of 100 (j + 1) Hz and a weak component of changing
            // frequency.
            for (int i = 0; i < kLength; ++i)
                waves[j][i] = std::sin(2 * M_PI * 100 * (j + 1) * i / kFreq1) + 0.01 * std::sin(0.7 * i * i);
            for (int i = 0; i < kLength / 2; ++i)
                lines[j][i] = 1.0 / (1 + std::abs(i - 32 * (j + 1)));
            // The pointers survive the growth of the outer vectors, because moving an inner vector
            // keeps its storage.
            wavePointers.push_back(waves[j].data());
            linePointers.push_back(lines[j].data());
        }
        data = std::make_unique<ADCData>(params, 1, 25, wavePointers.data(), linePointers.data());
    }
    sMeasParams params;
    std::vector<std::vector<double>> waves, lines;
    std::vector<double*> wavePointers, linePointers;
    std::unique_ptr<ADCData> data;
};

void BM_ResultsAddBlock(benchmark::State& state)
{
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    wxStringInputStream input(Ini());
    // The panel is given no configuration of its own, so this one must be in place before it is
    // made; the previous one is put back at the end.
    wxConfigBase* previous = wxConfigBase::Set(new wxFileConfig(input));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "results");
    wxArrayString names;
    for (int j = 0; j < kChannels; ++j)
        names.Add(wxString::Format("Input %d", j + 1));
    auto* panel = new wxCompPanel(frame, names, nullptr, nullptr, nullptr);
    // Without this check a failed load would time an empty panel.
    if (panel->GetValues().size() != kValues || !panel->GetValues()[0].function.entry)
    {
        state.SkipWithError("the computed values did not load");
        return;
    }
    const Block block;

    // The same entries called in a plain loop over records made once.
    const CompFunction rms = GetCompFunction("comp_1", "CompRMS_F1_F2");
    const CompFunction excess = GetCompFunction("comp_1", "CompExc");
    // Value k of channel j is record k * 8 + j. The index k starts at 0 here and at 1 in Ini, so
    // even k is the RMS: record 19 is value 2, channel 3, a spectrum.
    std::vector<sCompBlock> records(kValues * kChannels);
    for (int k = 0; k < kValues; ++k)
        for (int j = 0; j < kChannels; ++j)
        {
            sCompBlock& r = records[k * kChannels + j];
            const bool spectrum = k % 2 == 0;
            r = sCompBlock{};
            // The block is const, but the record's data pointer is not.
            r.data = const_cast<double*>(spectrum ? block.data->GetSpectrum(j) : block.data->GetWaveform(j));
            // The step is 3.125 Hz between lines or 1 / 25600 s between samples.
            r.DX = spectrum ? kFreq1 / kLength : 1 / kFreq1;
            r.Len = spectrum ? kLength / 2 : kLength;
            r.Navg = 1;
            r.unit = 'A';
            r.kind = r.sourceKind = spectrum ? 'S' : 'T';
            r.flags = spectrum ? 1 : 0;
            r.outUnit = spectrum ? 'V' : 'A';
            r.paramCount = spectrum ? 2 : 0;
            // Set for both kinds; the excess has a paramCount of 0.
            r.params[0] = 10;
            r.params[1] = 1000;
        }
    double sink = 0;
    const auto own = [&]
    {
        const auto start = std::chrono::steady_clock::now();
        panel->AddBlock(*block.data);
        return SecondsSince(start);
    };
    const auto reference = [&]
    {
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < records.size(); ++i)
        {
            double result = 0;
            ((i / kChannels) % 2 == 0 ? rms : excess)(&records[i], &result);
            // The sum, handed to DoNotOptimize below, keeps the compiler from dropping the calls.
            sink += result;
        }
        return SecondsSince(start);
    };
    std::vector<double> ownTimes, referenceTimes;
    // Both sides are timed through the same helper and the same clock, over the same block.
    RunAlternated(state, own, reference, ownTimes, referenceTimes);
    benchmark::DoNotOptimize(sink);
    ReportMedians(state, ownTimes, referenceTimes);
    state.counters["block_ms"] = kLength / kFreq1 * 1e3;
    // Median time as a share of the block's duration: 0.01 would be 3.2 ms of the 320 ms.
    state.counters["of_block"] = Median(ownTimes) / (kLength / kFreq1);
    frame->Destroy();
    // Destroy puts off the deletion of a top-level window, so events are processed here while the
    // configuration still exists.
    wxTheApp->Yield(true);
    const std::unique_ptr<wxConfigBase> ours(
        wxConfigBase::Set(previous)); // Set hands back the one set before
}
// The time comes from the benchmark's own clock readings, so the reference runs do not count
// towards it.
BENCHMARK(BM_ResultsAddBlock)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
} // namespace
