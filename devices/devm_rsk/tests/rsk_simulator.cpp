// A QT-5800 for the tests and benchmarks: it answers the route collector's commands as the instrument
// does and, when told, as a broken one would.
//
// rsk_simulator --fd N [--ready N] [--transcript PATH] [fault options] [--ident TEXT] [--ready-ack TEXT]
//               [--confirm TEXT] [--ack TEXT] [--points N] [--route N] [--list TEXT] [--list-end TEXT]
//               [--samples N] [--interval US] [--head TEXT] [--block-bytes N] [--level N] [--amplitude N]
// "#9988" answers the identification (default "QT5800 v2.1" and CR LF), "#9904" the ready mark (default
// "*"), the identification sent back the confirmation (default "1"), "#9905" and every point line the
// acknowledgement (default "*"). "#9906" answers the list (default: N points, 3 unless given, of route
// 12 unless given, point k of machine "P10m" with m = (k + 1) / 2 and point "kV", overall value 1 + k / 2,
// rotation frequency 24.70 Hz) and its end (default CR LF). "#9909k" answers the first line (default
// "0 interval samples", 250 us and 4096 samples unless given) and as many bytes of samples as the line
// announces, or the count given: level (2048) + amplitude (1000) sin(2 pi 8 k i / samples), so that the
// spectrum of point k peaks at line 8 k. "$" gets no answer. Texts may hold CR and LF.

#include "testsupport/instrument_simulator.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
std::string List(int points, int route)
{
    std::string list;
    char line[128];
    for (int k = 1; k <= points; ++k)
    {
        std::snprintf(line, sizeof line, "%.2f 0.00 0.00 0.00 24.70 0 %d P10%d %dV\r\n", 1 + k / 2.0, route,
                      (k + 1) / 2, k);
        list += line;
    }
    return list;
}

std::string Block(int point, int samples, int interval, const std::string& head, long bytes, int level,
                  int amplitude)
{
    std::string block = head;
    if (block.empty())
        block = "0 " + std::to_string(interval) + " " + std::to_string(samples) + "\r\n";
    const double pi = std::acos(-1.0);
    const std::size_t count =
        bytes >= 0 ? static_cast<std::size_t>(bytes) : 2 * static_cast<std::size_t>(samples);
    for (std::size_t at = 0; at < count; at += 2)
    {
        const double phase = 2 * pi * 8 * point * static_cast<double>(at / 2) / samples;
        const auto value = static_cast<std::int16_t>(level + std::lround(amplitude * std::sin(phase)));
        block.push_back(static_cast<char>(value & 0xff));
        if (at + 1 < count)
            block.push_back(static_cast<char>((value >> 8) & 0xff));
    }
    return block;
}
} // namespace

int main(int argc, char** argv)
{
    const SimulatorOptions options(argc, argv);
    const std::string ident = options.Get("--ident", "QT5800 v2.1\r\n");
    const std::string readyAck = options.Get("--ready-ack", "*");
    const std::string confirm = options.Get("--confirm", "1");
    const std::string ack = options.Get("--ack", "*");
    const int points = std::atoi(options.Get("--points", "3").c_str());
    const int route = std::atoi(options.Get("--route", "12").c_str());
    const std::string list = options.Get("--list", List(points, route));
    const std::string listEnd = options.Get("--list-end", "\r\n");
    const int samples = std::atoi(options.Get("--samples", "4096").c_str());
    const int interval = std::atoi(options.Get("--interval", "250").c_str());
    const std::string head = options.Get("--head");
    const long bytes = std::atol(options.Get("--block-bytes", "-1").c_str());
    const int level = std::atoi(options.Get("--level", "2048").c_str());
    const int amplitude = std::atoi(options.Get("--amplitude", "1000").c_str());
    // What the collector sends back of the identification: all but its last two bytes, then CR LF.
    const std::string echo = ident.substr(0, ident.size() >= 2 ? ident.size() - 2 : 0) + "\r\n";

    const auto fixed = [](const std::string& reply) { return [reply](const std::string&) { return reply; }; };
    const SimulatorTable table = {
        {"#9988", fixed(ident)},
        {"#9904", fixed(readyAck)},
        {"#9905", fixed(ack)},
        {"#9906", fixed(list + listEnd)},
        {"#9909", [&](const std::string& argument)
         { return Block(std::atoi(argument.c_str()), samples, interval, head, bytes, level, amplitude); }},
        {"$", fixed(std::string())},
        {echo, fixed(confirm)},
        // Anything else is a point line of a route load.
        {"", fixed(ack)},
    };
    return RunSimulator(options, table, "\r\n");
}
