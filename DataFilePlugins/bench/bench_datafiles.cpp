// Reading .dsk sets: a 1 GiB binary set of 8 FLOAT channels, value by value, record by record with all
// values at once (ReadNextValues) and as series (ReadData, in slices of 2^20 records), against reading the
// same bytes with plain fread (goal: within 1.1x), and a 100 MB text set against parsing the same numbers
// with a std::from_chars loop (goal: within 1.5x) and a strtod loop; a descriptor of 40,000 sections against
// the same entries in one section (goal: within 3x); each alternated with its reference (ratio of the
// medians); and a 10-term channel formula compiled and evaluated 10^7 times. The sets are written into a
// temporary folder first and removed at the end.

#include "DataFilePlugins/bin.h"
#include "DataFilePlugins/datatypes.h"
#include "DataFilePlugins/inifile.h"
#include "DataFilePlugins/scaleex.h"
#include "testsupport/bench_reference.h"
#include "testsupport/temp_folder.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int kChannels = 8;
constexpr long long kBinaryBytes = 1LL << 30;
constexpr long long kTextBytes = 100LL * 1000 * 1000;

// The sets, made on first use, removed when the program ends.
class Sets
{
public:
    static Sets& Get()
    {
        static Sets sets;
        return sets;
    }
    std::string binaryData, binaryDescriptor, textData, textDescriptor;
    long long textBytes = 0;

private:
    Sets()
    {
        binaryData = m_folder.File("binary.bin");
        binaryDescriptor = m_folder.File("binary.dsk");
        textData = m_folder.File("text.dat");
        textDescriptor = m_folder.File("text.dsk");
        std::string chans = "[Chans]\n";
        for (int c = 0; c < kChannels; ++c)
            chans += "Chan=" + std::to_string(c) + "\n";
        Write(binaryDescriptor, "[File]\nName=binary.bin\nFormat=FLOAT\n[Exp]\nStep=0.001\n" + chans);
        Write(textDescriptor, "[File]\nName=text.dat\nFormat=ASCII\n" + chans);

        std::FILE* binary = std::fopen(binaryData.c_str(), "wb");
        std::vector<float> block(1 << 20);
        for (long long written = 0; written < kBinaryBytes; written += block.size() * sizeof(float))
        {
            for (size_t i = 0; i < block.size(); ++i)
                block[i] = static_cast<float>((written / 4 + i) % 1000) * 0.25f;
            std::fwrite(block.data(), sizeof(float), block.size(), binary);
        }
        std::fclose(binary);

        std::FILE* text = std::fopen(textData.c_str(), "wb");
        std::fputs("! t c1 c2 c3 c4 c5 c6 c7\n", text);
        char line[256];
        for (long long record = 0; textBytes < kTextBytes; ++record)
        {
            int n = std::snprintf(line, sizeof line, "%.4f", record * 0.001);
            for (int c = 1; c < kChannels; ++c)
                n += std::snprintf(line + n, sizeof line - n, " %.6g", (record % 997) * 0.173 - c);
            line[n++] = '\n';
            std::fwrite(line, 1, n, text);
            textBytes += n;
        }
        std::fclose(text);
    }

    static void Write(const std::string& path, const std::string& text)
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }

    const TempFolder m_folder{"bench_datafiles"};
};

// Every record through the reader, every channel's value.
double ReadAll(Bin& reader)
{
    double sum = 0.0;
    reader.Seek(0, 0);
    while (reader.ReadNext() >= 0)
    {
        for (int c = 0; c < kChannels; ++c)
            sum += reader.GetValue(c);
    }
    return sum;
}

// Every record through the reader with its values at once (ReadNextValues), every value summed.
double ReadAllRecords(Bin& reader)
{
    double sum = 0.0;
    double values[kChannels];
    DL_Plugin& host = reader;
    host.Seek(0, 0);
    while (host.ReadNextValues(values, kChannels) >= 0)
    {
        for (const double value : values)
            sum += value;
    }
    return sum;
}

// Every channel as series of 2^20 records at a time, every value summed.
double ReadAllSeries(Bin& reader)
{
    constexpr int kSlice = 1 << 20;
    double sum = 0.0;
    for (int start = 0; start < reader.GetCount(); start += kSlice)
    {
        for (const vData& series : reader.ReadData({}, static_cast<unsigned>(start), kSlice, 0, -1))
        {
            const double* values = series.GetData();
            for (unsigned i = 0; i < series.GetSize(); ++i)
                sum += values[i];
        }
    }
    return sum;
}

double FreadAll(const std::string& path)
{
    std::vector<float> block(1 << 18);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    double sum = 0.0;
    size_t got = 0;
    while ((got = std::fread(block.data(), sizeof(float), block.size(), file)) > 0)
    {
        for (size_t i = 0; i < got; ++i)
            sum += block[i];
    }
    std::fclose(file);
    return sum;
}

// The text set read whole, from its second line on.
std::vector<char> TextOf(const std::string& path, long long bytes)
{
    std::vector<char> text(static_cast<size_t>(bytes) + 1);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    text.resize(std::fread(text.data(), 1, text.size() - 1, file));
    std::fclose(file);
    text.push_back('\0');
    return text;
}

double StrtodAll(const std::string& path, long long bytes)
{
    const std::vector<char> text = TextOf(path, bytes);
    double sum = 0.0;
    const char* p = std::strchr(text.data(), '\n') + 1;
    for (char* end = nullptr;; p = end)
    {
        const double v = std::strtod(p, &end);
        if (end == p)
            break;
        sum += v;
    }
    return sum;
}

// The same numbers by std::from_chars: exactly rounded and without a locale.
double FromCharsAll(const std::string& path, long long bytes)
{
    const std::vector<char> text = TextOf(path, bytes);
    const char* const end = text.data() + text.size() - 1;
    double sum = 0.0;
    const char* p = std::strchr(text.data(), '\n') + 1;
    for (;;)
    {
        while (p < end && (*p == ' ' || *p == '\n'))
            ++p;
        double v = 0;
        const auto [next, error] = std::from_chars(p, end, v);
        if (error != std::errc())
            break;
        sum += v;
        p = next;
    }
    return sum;
}

// Seconds of one call of read, whose result goes nowhere.
template <class Read>
double Timed(Read read)
{
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(read());
    return SecondsSince(start);
}

// A reader's runs alternated with its reference's: the ratio of the medians, and MB/s of both when they read
// the same bytes (bytes above 0).
template <class Own, class Reference>
void RunPairs(benchmark::State& state, long long bytes, Own own, Reference reference)
{
    std::vector<double> ownTimes, referenceTimes;
    if (!RunAlternated(
            state, [&] { return Timed(own); }, [&] { return Timed(reference); }, ownTimes, referenceTimes))
        return;
    ReportMedians(state, ownTimes, referenceTimes);
    if (bytes <= 0)
        return;
    state.counters["own_MBps"] = bytes / Median(ownTimes) / 1e6;
    state.counters["reference_MBps"] = bytes / Median(referenceTimes) / 1e6;
}

// The binary set read whole by read(reader), alternated with fread of the same bytes.
void RunBinaryAgainstFread(benchmark::State& state, double (*read)(Bin&))
{
    Sets& sets = Sets::Get();
    Bin reader;
    if (!reader.Open(sets.binaryDescriptor))
        state.SkipWithError("open failed");
    RunPairs(
        state, kBinaryBytes, [&] { return read(reader); }, [&] { return FreadAll(sets.binaryData); });
}

// Value by value (ReadNext, GetValue).
void BM_BinaryReader(benchmark::State& state)
{
    RunBinaryAgainstFread(state, ReadAll);
}

// Record by record with the values at once, as a host reaches the reader.
void BM_BinaryRecords(benchmark::State& state)
{
    RunBinaryAgainstFread(state, ReadAllRecords);
}

// As series (ReadData).
void BM_BinaryReadData(benchmark::State& state)
{
    RunBinaryAgainstFread(state, ReadAllSeries);
}

// Opening (the conversion) and reading every value against the from_chars loop; and against the strtod loop.
void BM_TextReader(benchmark::State& state)
{
    Sets& sets = Sets::Get();
    const auto read = [&]
    {
        Bin reader;
        if (!reader.Open(sets.textDescriptor))
            state.SkipWithError("open failed");
        return ReadAll(reader);
    };
    if (state.range(0) == 0)
        RunPairs(state, sets.textBytes, read, [&] { return FromCharsAll(sets.textData, sets.textBytes); });
    else
        RunPairs(state, sets.textBytes, read, [&] { return StrtodAll(sets.textData, sets.textBytes); });
}

// 40,000 channel sections of three entries each, or the same entries under one section, and the lookups
// the .dsk reader makes of every channel.
std::string Descriptor(bool sections)
{
    std::string text = sections ? "" : "[All]\n";
    for (int i = 0; i < 40000; ++i)
    {
        if (sections)
            text += "[c" + std::to_string(i) + "]\n";
        text += "Name=channel " + std::to_string(i) + "\nUnit=V\nFormat=FLOAT\n";
    }
    return text;
}

// Parses a descriptor and looks a channel's entry up.
std::string ParseDescriptor(const std::string& text, bool sections)
{
    const auto ini = IniFile::Parse(text.data(), text.size(), true);
    return ini->GetString(sections ? "c39999" : "All", "Unit");
}

// 40,000 sections against the same entries in one section.
void BM_Descriptor(benchmark::State& state)
{
    const std::string sections = Descriptor(true), one = Descriptor(false);
    RunPairs(
        state, 0, [&] { return ParseDescriptor(sections, true); },
        [&] { return ParseDescriptor(one, false); });
}

const char* const kFormula =
    "valm(@0) * 0.5 + valm(@1) - valc(@2) * 2 + valm(@3) / 4 + sin(valm(@4)) + "
    "valm(@5) * valm(@6) - fabs(valm(@7)) + (valm(@0) > 1 ? 3 : 4) + max(valm(@1), 2) + 10";

struct FormulaEngine
{
    FormulaEngine()
    {
        for (int c = 0; c < kChannels; ++c)
        {
            record[c] = 0.5f * c;
            engine.AddScaleChannel(std::to_string(c).c_str(), DT_FLOAT, &record[c], nullptr);
        }
    }
    float record[kChannels];
    ScaleEx engine;
};

void BM_FormulaCompile(benchmark::State& state)
{
    FormulaEngine f;
    std::vector<unsigned char> code(16384);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            f.engine.Compile(kFormula, code.data(), static_cast<int>(code.size()), nullptr));
    state.SetItemsProcessed(state.iterations());
}

void BM_FormulaEvaluate(benchmark::State& state)
{
    FormulaEngine f;
    if (f.engine.AddComputedChannel("sum", kFormula) != kChannels)
        state.SkipWithError("formula rejected");
    for (auto _ : state)
    {
        f.record[0] += 1.0f;
        benchmark::DoNotOptimize(f.engine.GetValue(kChannels));
    }
    state.SetItemsProcessed(state.iterations());
}

// Goals: the binary reader within 1.1x of fread, the text reader within 1.5x of from_chars (strtod: 1 on the
// argument, for comparison), the sections of a descriptor within 3x of one section (each section adds a
// header line and an index entry to its entries: linear).
BENCHMARK(BM_BinaryReader)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_BinaryRecords)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_BinaryReadData)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_TextReader)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"strtod"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK(BM_Descriptor)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_FormulaCompile)->Iterations(10000000);
BENCHMARK(BM_FormulaEvaluate)->Iterations(10000000);
} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
