// A 20-point unload of the QT-5800 (the list, then every point's sample block) from its simulator on a
// line paced at 115,200 baud, through the module as the transfer dialog drives it, against the line time
// of the bytes the instrument sent (ten bits a byte; goal: at most 1.1 times that) and against a plain
// reader of the same commands and replies on the same paced line, in the same run.

#include "devices/devm_rsk/tests/rsk_on_pty.h"
#include "testsupport/bench_reference.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace
{
constexpr int kPoints = 20;
constexpr int kBaud = 115200;

// The slave end opened raw, as nothing but a reader of bytes.
class PlainLine
{
public:
    explicit PlainLine(const std::string& path) : m_fd(::open(path.c_str(), O_RDWR | O_NOCTTY))
    {
        termios raw{};
        if (m_fd >= 0 && ::tcgetattr(m_fd, &raw) == 0)
        {
            ::cfmakeraw(&raw);
            ::tcsetattr(m_fd, TCSANOW, &raw);
        }
    }
    ~PlainLine()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PlainLine(const PlainLine&) = delete;
    PlainLine& operator=(const PlainLine&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    bool Send(const std::string& command) const
    {
        return ::write(m_fd, command.data(), command.size()) == static_cast<ssize_t>(command.size());
    }
    // Appends what comes until text ends with end or count bytes are there; false after a second of quiet.
    bool ReadUntil(std::string& text, const std::string& end, std::size_t count = std::string::npos) const
    {
        char buffer[4096];
        while (text.size() < count && (end.empty() || text.size() < end.size() ||
                                       text.compare(text.size() - end.size(), end.size(), end) != 0))
        {
            pollfd entry{m_fd, POLLIN, 0};
            if (::poll(&entry, 1, 1000) != 1)
                return false;
            const std::size_t want =
                count == std::string::npos ? 1 : std::min(sizeof buffer, count - text.size());
            const ssize_t got = ::read(m_fd, buffer, want);
            if (got <= 0)
                return false;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }

private:
    int m_fd;
};

// The unload as a plain reader does it: the bytes received, 0 when the instrument did not answer.
std::size_t PlainUnload(const PlainLine& line)
{
    std::string list;
    if (!line.Send("#9906\r\n") || !line.ReadUntil(list, "\r\n\r\n"))
        return 0;
    std::size_t received = list.size();
    for (int point = 1; point <= kPoints; ++point)
    {
        std::string block;
        if (!line.Send("#9909" + std::to_string(point) + "\r\n") || !line.ReadUntil(block, "\n"))
            return 0;
        const std::size_t samples =
            std::strtoul(block.substr(block.rfind(' ', block.size() - 3) + 1).c_str(), nullptr, 10);
        if (!line.ReadUntil(block, std::string(), block.size() + 2 * samples))
            return 0;
        received += block.size();
    }
    return received;
}

void BM_UnloadOf20PointsAt115200Baud(benchmark::State& state)
{
    const std::vector<std::string> options{"--points",  std::to_string(kPoints),
                                           "--samples", std::to_string(state.range(0)),
                                           "--baud",    std::to_string(kBaud)};
    double collectorSeconds = 0;
    double plainSeconds = 0;
    std::size_t received = 0;
    for (auto _ : state)
    {
        {
            RskOnPty rsk;
            if (!rsk.Start(options) || !rsk.Collector().Open())
            {
                state.SkipWithError("no simulated instrument");
                return;
            }
            wxDeviceMBase& collector = rsk.Collector();
            const auto start = std::chrono::steady_clock::now();
            bool read = collector.BeforeGet() && collector.Routes[0].Points.size() == kPoints;
            for (int point = 0; read && point < kPoints; ++point)
                read = collector.Get(0, point);
            collectorSeconds += SecondsSince(start);
            if (!read)
            {
                state.SkipWithError("the collector did not read the unload");
                return;
            }
        }
        {
            RskOnPty rsk;
            if (!rsk.Start(options))
            {
                state.SkipWithError("no simulated instrument");
                return;
            }
            const PlainLine line(rsk.pty.SlavePath());
            const auto start = std::chrono::steady_clock::now();
            received = line.IsOpen() ? PlainUnload(line) : 0;
            plainSeconds += SecondsSince(start);
            if (received == 0)
            {
                state.SkipWithError("the plain reader did not read the unload");
                return;
            }
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    const double lineSeconds = 10.0 * static_cast<double>(received) / kBaud;
    state.counters["collector_ms"] = 1000 * collectorSeconds / iterations;
    state.counters["plain_ms"] = 1000 * plainSeconds / iterations;
    state.counters["line_ms"] = 1000 * lineSeconds;
    state.counters["bytes"] = static_cast<double>(received);
    state.counters["ratio_to_line"] = collectorSeconds / iterations / lineSeconds;
    state.counters["ratio_to_plain"] = collectorSeconds / plainSeconds;
}
} // namespace

BENCHMARK(BM_UnloadOf20PointsAt115200Baud)
    ->Arg(1024)
    ->Arg(4096)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
