// Speed of a report of one large group: 10,000 rows of 8 columns through a small template into memory,
// against a short Python program (fill_template.py) that fills the same template with the same values
// to the same bytes, measured in the same run. The ratio to the reference's median is the "ratio"
// counter.

#include "testsupport/temp_folder.h"
#include "wxUtils/htmlmaps.h"
#include "wxUtils/htmlparser.h"

#include <benchmark/benchmark.h>
#include <wx/mstream.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr int kRows = 10000;
// An odd number of runs gives Median a true middle value.
constexpr int kRuns = 7;
const char* const kColumns[] = {"ID", "Name", "Type", "State", "Value", "Unit", "Date", "Note"};

// Both the report's values and the reference's data come from here, which keeps them equal: column
// "State" in row 0 gives "State 0".
std::string Cell(const char* column, int row)
{
    return std::string(column) + " " + std::to_string(row);
}

wxHTMLMaps Rows(int rows)
{
    wxHTMLMaps maps;
    maps.SetValue("Title", "Plant");
    for (int row = 0; row < rows; ++row)
    {
        for (const char* column : kColumns)
            maps.AddListValue("1", column, Cell(column, row));
    }
    return maps;
}

// The same values for the reference, one a line.
std::string RowsAsData(int rows)
{
    // Fields are separated by tabs: V, name and value for a single value, then L, group, column
    // and value for the list entries. The values must match those of Rows, or the two reports
    // differ.
    std::string data = "V\tTitle\tPlant\n";
    for (int row = 0; row < rows; ++row)
    {
        for (const char* column : kColumns)
            data += std::string("L\t1\t") + column + "\t" + Cell(column, row) + "\n";
    }
    return data;
}

std::string Template()
{
    std::string text = "<html><head><title>$(Title)</title></head><body><table>\n$(BEGIN 1)<tr>";
    for (const char* column : kColumns)
        text += std::string("<td>$(") + column + ")</td>";
    // The condition compares with "State 0", the value Cell gives to row 0 alone, so the other
    // rows test it without a match.
    text += "$(IF State=State 0)<td>first</td>$(ENDIF)</tr>\n$(END)</table></body></html>\n";
    return text;
}

// The input stream reads text in place, without a copy. report is filled even when parsing fails,
// so callers have to check the result.
bool Fill(const std::string& text, const wxHTMLMaps& maps, std::string& report)
{
    wxMemoryInputStream input(text.data(), text.size());
    wxMemoryOutputStream output;
    wxHTMLParser parser;
    parser.SetInput(&input);
    const bool done = parser.Parse(output, maps);
    // CopyTo writes into existing memory, so the string gets its full size first.
    report.assign(output.GetLength(), '\0');
    output.CopyTo(report.data(), report.size());
    return done;
}

// Binary mode keeps the bytes exact for the comparison of reports. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The reference's own measurement of its filling, seconds; negative when it could not run.
double RunReference(const std::filesystem::path& folder)
{
    const std::string script = KESTRON_FILL_TEMPLATE_SCRIPT;
    const std::string templatePath = (folder / "template.html").string();
    const std::string dataPath = (folder / "data.txt").string();
    const std::string reportPath = (folder / "reference.html").string();
    const std::string timePath = (folder / "seconds.txt").string();
    // argv holds pointers into the strings above, which therefore have to live until the child is
    // spawned.
    std::vector<char*> argv;
    const std::string python = "python3";
    for (const std::string* argument : {&python, &script, &templatePath, &dataPath, &reportPath})
        argv.push_back(const_cast<char*>(argument->c_str()));
    // The spawn call finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the time file, emptied first so that an earlier run's
    // figure cannot be read again.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, timePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: the wait happens only after a successful spawn, and status is read only
    // once the wait has returned this child.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    try
    {
        // stod ignores what follows the number, such as a line end, and throws on empty output,
        // which the handler turns into -1.
        return std::stod(ReadFile(timePath));
    }
    catch (const std::exception&)
    {
        return -1;
    }
}

// Takes a copy, so the caller's order is kept. The list must not be empty; with an even count the
// upper of the two middle values is taken, index 2 of 4.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Max(const std::vector<double>& values)
{
    return *std::max_element(values.begin(), values.end());
}

double Min(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

// The reference's times of this run, for the ratio of the benchmark that follows it.
std::vector<double> g_referenceSeconds;

// Has to run before BM_ReportOfOneGroup, hence its earlier registration; if it is filtered out,
// the report's benchmark gives no ratio.
void BM_PythonReference(benchmark::State& state)
{
    const TempFolder files("bench_htmlparser");
    const std::filesystem::path folder = files.Path();
    const std::string text = Template();
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the child opens them.
    std::ofstream(folder / "template.html", std::ios::binary) << text;
    std::ofstream(folder / "data.txt", std::ios::binary) << RowsAsData(kRows);
    std::string expected;
    // An error set before the loop keeps its body from running.
    if (!Fill(text, Rows(kRows), expected))
        state.SkipWithError("the template did not parse");
    for (auto _ : state)
    {
        const double seconds = RunReference(folder);
        if (seconds < 0)
        {
            state.SkipWithError("the reference fill_template.py did not run");
            break;
        }
        if (ReadFile(folder / "reference.html") != expected)
        {
            state.SkipWithError("the reference wrote another report");
            break;
        }
        // The time is the figure the script printed, so starting the process and comparing the
        // reports are not counted.
        state.SetIterationTime(seconds);
        g_referenceSeconds.push_back(seconds);
    }
}
// One iteration in each of seven repetitions adds one time per repetition to g_referenceSeconds,
// seven when none fails.
BENCHMARK(BM_PythonReference)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->Unit(benchmark::kMillisecond);

void BM_ReportOfOneGroup(benchmark::State& state)
{
    // The values and the template are built before the clock starts, so only Fill is measured.
    const wxHTMLMaps maps = Rows(static_cast<int>(state.range(0)));
    const std::string text = Template();
    std::string report;
    // The ratio needs the elapsed time inside this function, so it is taken here besides the
    // library's own measurement.
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        if (!Fill(text, maps, report))
            state.SkipWithError("the template did not parse");
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    state.counters["bytes"] = static_cast<double>(report.size());
    // Guards Median against an empty list and the division against zero iterations. For example, 2
    // s over 10 iterations against a median of 0.4 s gives 0.5, half the reference's time.
    if (!g_referenceSeconds.empty() && state.iterations() > 0)
        state.counters["ratio"] =
            elapsed.count() / static_cast<double>(state.iterations()) / Median(g_referenceSeconds);
}
BENCHMARK(BM_ReportOfOneGroup)
    ->Arg(kRows)
    ->Repetitions(kRuns)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->Unit(benchmark::kMillisecond);
} // namespace
