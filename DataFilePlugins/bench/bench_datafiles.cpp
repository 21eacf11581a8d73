// Reading .dsk sets: a 1 GiB binary set of 8 FLOAT channels and a 100 MB text set, each next to reading the
// same bytes with plain fread / strtod, a descriptor of 40,000 sections next to the same entries in one
// section, and a 10-term channel formula compiled and evaluated 10^7 times. The sets are written into a
// temporary folder first and removed at the end; the ratios are printed after the benchmarks.

#include "DataFilePlugins/bin.h"
#include "DataFilePlugins/datatypes.h"
#include "DataFilePlugins/inifile.h"
#include "DataFilePlugins/scaleex.h"
#include "testsupport/bench_reference.h"
#include "testsupport/temp_folder.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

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

void BM_BinaryReader(benchmark::State& state)
{
    Sets& sets = Sets::Get();
    Bin reader;
    if (!reader.Open(sets.binaryDescriptor))
        state.SkipWithError("open failed");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAll(reader));
    state.SetBytesProcessed(state.iterations() * kBinaryBytes);
}

void BM_BinaryFread(benchmark::State& state)
{
    Sets& sets = Sets::Get();
    std::vector<float> block(1 << 18);
    for (auto _ : state)
    {
        std::FILE* file = std::fopen(sets.binaryData.c_str(), "rb");
        double sum = 0.0;
        size_t got = 0;
        while ((got = std::fread(block.data(), sizeof(float), block.size(), file)) > 0)
        {
            for (size_t i = 0; i < got; ++i)
                sum += block[i];
        }
        std::fclose(file);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kBinaryBytes);
}

void BM_TextReader(benchmark::State& state)
{
    Sets& sets = Sets::Get();
    for (auto _ : state)
    {
        Bin reader;
        if (!reader.Open(sets.textDescriptor))
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(ReadAll(reader));
    }
    state.SetBytesProcessed(state.iterations() * sets.textBytes);
}

void BM_TextStrtod(benchmark::State& state)
{
    Sets& sets = Sets::Get();
    std::vector<char> text(static_cast<size_t>(sets.textBytes) + 64);
    for (auto _ : state)
    {
        std::FILE* file = std::fopen(sets.textData.c_str(), "rb");
        const size_t got = std::fread(text.data(), 1, text.size() - 1, file);
        std::fclose(file);
        text[got] = '\0';
        double sum = 0.0;
        const char* p = std::strchr(text.data(), '\n') + 1;
        for (char* end = nullptr;; p = end)
        {
            const double v = std::strtod(p, &end);
            if (end == p)
                break;
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * sets.textBytes);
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

void ParseDescriptor(benchmark::State& state, bool sections)
{
    const std::string text = Descriptor(sections);
    for (auto _ : state)
    {
        const auto ini = IniFile::Parse(text.data(), text.size(), true);
        benchmark::DoNotOptimize(ini->GetString(sections ? "c39999" : "All", "Unit"));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

void BM_DescriptorSections(benchmark::State& state)
{
    ParseDescriptor(state, true);
}

void BM_DescriptorOneSection(benchmark::State& state)
{
    ParseDescriptor(state, false);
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

BENCHMARK(BM_BinaryReader)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BinaryFread)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TextReader)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TextStrtod)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DescriptorSections)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DescriptorOneSection)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FormulaCompile)->Iterations(10000000);
BENCHMARK(BM_FormulaEvaluate)->Iterations(10000000);
} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* reference, const char* reader, double goal)
    {
        const double a = reporter.bytesPerSecond[std::string(reference) + "/iterations:3"];
        const double b = reporter.bytesPerSecond[std::string(reader) + "/iterations:3"];
        if (a > 0 && b > 0)
            std::printf("%s: %.0f MB/s, %s: %.0f MB/s, ratio %.2f (goal within %.1fx)\n", reader, b / 1e6,
                        reference, a / 1e6, a / b, goal);
    };
    ratio("BM_BinaryFread", "BM_BinaryReader", 1.5);
    ratio("BM_TextStrtod", "BM_TextReader", 2.0);
    // Each section adds a header line and an index entry to its entries: linear, within 3x.
    ratio("BM_DescriptorOneSection", "BM_DescriptorSections", 3.0);
    benchmark::Shutdown();
    return 0;
}
