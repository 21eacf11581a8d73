// Benchmarks that measure themselves against a reference program in the same run: the reference (a Python
// script of the benchmark's folder, started by argument vector) prints the seconds one call took, and the
// benchmark reports that time and its own ratio to it as counters.
#pragma once

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The middle value (of an even count the upper one); 0 for none.
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Runs own and reference once each per iteration, own first in every other iteration; each returns the
// seconds of what it timed, or a negative value when it failed, which ends the runs with an error. The
// times go to ownTimes and referenceTimes; the iteration's time (for UseManualTime) is own's.
template <class Own, class Reference>
bool RunAlternated(benchmark::State& state, Own own, Reference reference, std::vector<double>& ownTimes,
                   std::vector<double>& referenceTimes)
{
    bool ownFirst = true;
    for (auto _ : state)
    {
        const auto runOwn = [&]
        {
            ownTimes.push_back(own());
            return ownTimes.back() >= 0;
        };
        const auto runReference = [&]
        {
            referenceTimes.push_back(reference());
            return referenceTimes.back() >= 0;
        };
        const bool ok = ownFirst ? runOwn() && runReference() : runReference() && runOwn();
        ownFirst = !ownFirst;
        if (!ok)
        {
            state.SkipWithError("a run or its reference failed");
            return false;
        }
        state.SetIterationTime(ownTimes.back());
    }
    return true;
}

// For a benchmark that times itself and its reference in alternation, each run in seconds: the medians of
// both as counters own_ms and reference_ms, and their ratio.
inline void ReportMedians(benchmark::State& state, const std::vector<double>& own,
                          const std::vector<double>& reference)
{
    state.counters["own_ms"] = Median(own) * 1e3;
    state.counters["reference_ms"] = Median(reference) * 1e3;
    if (Median(reference) > 0)
        state.counters["ratio"] = Median(own) / Median(reference);
}

// For a benchmark that times itself and its reference in alternation, each run in seconds: the medians of
// both as counters named by ownName and referenceName (in milliseconds), and the median of the pairs' ratios.
inline void ReportPairs(benchmark::State& state, const std::vector<double>& own,
                        const std::vector<double>& reference, const std::string& ownName,
                        const std::string& referenceName)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(own.size(), reference.size()); ++i)
        ratios.push_back(own[i] / reference[i]);
    state.counters[ownName] = Median(own) * 1e3;
    state.counters[referenceName] = Median(reference) * 1e3;
    state.counters["ratio"] = Median(ratios);
}

// Runs program with args and reads the number its standard output ends with; a negative value when it
// could not run or printed none.
inline double RunReference(const std::string& program, const std::vector<std::string>& args)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execvp(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;)
        output.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const size_t last = output.find_last_of(" \n", output.size() > 1 ? output.size() - 2 : 0);
    const std::string number = output.substr(last == std::string::npos ? 0 : last + 1);
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    return end != number.c_str() ? value : -1;
}

// Reports the reference's seconds per call and the ratio of the benchmark's own seconds per call to it.
inline void ReportAgainstReference(benchmark::State& state, double ownSeconds, double referenceSeconds)
{
    if (referenceSeconds <= 0)
    {
        state.SkipWithError("the reference did not run (the NumPy references need python3 with NumPy)");
        return;
    }
    state.counters["reference_us"] = referenceSeconds * 1e6;
    state.counters["ratio"] = ownSeconds / referenceSeconds;
}

// The console report that also keeps each benchmark's throughput (counter bytes_per_second) by name, for
// benchmarks that print the ratio of a reader to its reference after the run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const auto found = run.counters.find("bytes_per_second");
            if (found != run.counters.end())
                bytesPerSecond[run.benchmark_name()] = found->second;
        }
    }
    std::map<std::string, double> bytesPerSecond;
};
