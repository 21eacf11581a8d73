// The files of the main frame: writing 8 channels of 10^6 rows in the text and FLOAT forms (the data
// writer of Save) against fprintf and fwrite of the same values in the same run, and opening the FLOAT file
// through the .dsk reader up to the block with its spectra against NumPy reading the same file and
// computing the same spectra (Debian's python3 with python3-numpy).

#include "realtime/files/checked_file.h"
#include "realtime/files/dsk_rows.h"
#include "realtime/files/file_block.h"
#include "realtime/frame/data_owners.h"
#include "testsupport/bench_reference.h"
#include "testsupport/temp_folder.h"
#include "wxUtils/program_folder.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr unsigned kChannels = 8;
constexpr unsigned kRows = 1000000;
constexpr double kStep = 1.0 / 25600;

// The benchmark's files, in a folder removed when the program ends.
std::string Folder()
{
    static const TempFolder folder("bench_realtime_files");
    return folder.Path();
}

const std::vector<vData>& Channels()
{
    static const std::vector<vData> channels = []
    {
        std::vector<vData> made;
        for (unsigned c = 0; c < kChannels; ++c)
        {
            std::vector<double> y(kRows);
            for (unsigned k = 0; k < kRows; ++k)
                y[k] = std::sin(2 * M_PI * (100.0 + 37.0 * c) * k * kStep) + 0.01 * c;
            made.emplace_back(kStep, 0.0, std::move(y), 1);
        }
        return made;
    }();
    return channels;
}

DskRows Rows()
{
    DskRows rows;
    for (const vData& channel : Channels())
        rows.columns.push_back(&channel);
    rows.count = kRows;
    return rows;
}

// The same values as fprintf of "%15.10g\t" (a line feed per row) or fwrite of floats, row by row.
double Reference(const std::string& path, int format)
{
    const auto start = std::chrono::steady_clock::now();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return -1;
    const std::vector<vData>& channels = Channels();
    std::vector<float> row(kChannels);
    for (unsigned k = 0; k < kRows; ++k)
    {
        if (format == kDskFloat)
        {
            for (unsigned c = 0; c < kChannels; ++c)
                row[c] = static_cast<float>(channels[c].GetData()[k]);
            std::fwrite(row.data(), sizeof(float), kChannels, file);
        }
        else
        {
            for (unsigned c = 0; c < kChannels; ++c)
                std::fprintf(file, "%15.10g\t", channels[c].GetData()[k]);
            std::fputc('\n', file);
        }
    }
    return std::fclose(file) == 0 ? SecondsSince(start) : -1;
}

void BM_SaveDsk(benchmark::State& state)
{
    const int format = static_cast<int>(state.range(0));
    const DskRows rows = Rows();
    const std::string own = Folder() + "/own.dat";
    const std::string reference = Folder() + "/reference.dat";
    std::vector<double> ownTimes;
    std::vector<double> referenceTimes;
    RunAlternated(
        state,
        [&]
        {
            const auto start = std::chrono::steady_clock::now();
            return WriteDskRows(own, rows, format) ? SecondsSince(start) : -1.0;
        },
        [&] { return Reference(reference, format); }, ownTimes, referenceTimes);
    ReportMedians(state, ownTimes, referenceTimes);
}
BENCHMARK(BM_SaveDsk)
    ->Arg(kDskText)
    ->Arg(kDskFloat)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The FLOAT pair the open benchmark reads, written once.
std::string FloatFile()
{
    static const std::string path = []
    {
        const std::string dsk = Folder() + "/float.dsk";
        std::string text =
            "[File]\nName=float.dat\nFormat=FLOAT\n\n[Exp]\nExpNum=Waveforms\nExpSubNum=Waveform A R\n"
            "Step=3.90625e-05\nArgName=Time\n\n[Chans]\n";
        for (unsigned c = 1; c <= kChannels; ++c)
            text += CFormat("Chan=%u\n", c);
        for (unsigned c = 1; c <= kChannels; ++c)
            text += CFormat("\n[%u]\nName=Input %u\n", c, c);
        CheckedFile descriptor(dsk);
        descriptor.Write(text);
        if (!descriptor.Close() || !WriteDskRows(Folder() + "/float.dat", Rows(), kDskFloat))
            return std::string();
        return dsk;
    }();
    return path;
}

void BM_OpenFloatFile(benchmark::State& state)
{
    static wxInitializer wx;
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    DL_PluginImpl reader(MakePluginFileName("DL_Dsk"));
    const std::string path = FloatFile();
    if (!reader.Get() || path.empty())
    {
        state.SkipWithError("no .dsk reader or no file");
        return;
    }
    std::vector<double> ownTimes;
    std::vector<double> referenceTimes;
    RunAlternated(
        state,
        [&]
        {
            const auto start = std::chrono::steady_clock::now();
            if (!reader.Get()->Open(path))
                return -1.0;
            const FileBlock made = BlockFromDataFile(*reader.Get(), 3);
            reader.Get()->Close();
            return made.result == FileBlock::kShown ? SecondsSince(start) : -1.0;
        },
        [&]
        {
            return RunReference("/usr/bin/python3",
                                {KESTRON_SOURCE_DIR "/realtime/bench/reference_open.py",
                                 Folder() + "/float.dat", std::to_string(kChannels), "1"});
        },
        ownTimes, referenceTimes);
    ReportMedians(state, ownTimes, referenceTimes);
}
BENCHMARK(BM_OpenFloatFile)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace
