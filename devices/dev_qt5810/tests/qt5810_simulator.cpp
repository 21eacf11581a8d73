// A QT-5810 for the tests and benchmarks: it answers the instrument's commands as the instrument does and,
// when told, with the faults of a broken one.
//
// qt5810_simulator --fd N [--ready N] [fault options] [--length-reply TEXT] [--rate-reply TEXT] [--scale0 X]
//                  [--scale1 X] [--speed TEXT] [--block-extra N] [--start C] [--status N]
//                  [--shaker FILE [--sensor-error X]]
// The replies to "$4#" and "$1#" carry the given text in place of the number asked; "$E#" answers the speed
// text (default "1500"); the block is N bytes longer (or shorter for N < 0); the start reply's fourth byte is
// C (default '1'). Input 1 carries 2048 + 500 sin(32 periods per block), input 2 2048 + 1000 sin(64 periods
// per block). With a shaker file, both inputs carry instead the shaker's vibration while the file says it
// shakes (read at each block): a line "<RMS acceleration m/s^2> <frequency Hz>" (the simulator device writes
// it), measured by sensors that read X too high (0.04: 4 %), at the sampling rate of "$1#", continuing from
// block to block; samples are acceleration / scale counts. The fault options are those of SimulatorFaults.

#include "testsupport/instrument_simulator.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
struct State
{
    int mask = 1;
    int length = 1024;
    double rate = 25600;
    std::string sensitivity[2] = {"100.5", "98.25"};
    // Seconds of shaking delivered, so that blocks continue the sine.
    double time = 0;
};

// What the sensors on the shaker see.
struct Shaker
{
    std::string file;
    double sensorError = 0;
    float scale[2] = {1, 1};

    // The vibration written in the file now; false while there is none.
    bool Read(double& acceleration, double& frequency) const
    {
        std::FILE* in = std::fopen(file.c_str(), "r");
        if (!in)
            return false;
        const bool read = std::fscanf(in, "%lf %lf", &acceleration, &frequency) == 2;
        std::fclose(in);
        return read && acceleration > 0 && frequency > 0;
    }
};

// A text reply: the echo, the text and its closing zero byte.
std::string Text(const std::string& echo, const std::string& text)
{
    return echo + text + std::string(1, '\0');
}

std::string Block(State& state, const Shaker& shaker, int extra)
{
    std::string block;
    const double pi = std::acos(-1.0);
    double acceleration = 0, frequency = 0;
    const bool shaking = !shaker.file.empty() && shaker.Read(acceleration, frequency);
    for (int input = 0; input < 2; ++input)
    {
        if (!(state.mask & (1 << input)))
            continue;
        double amplitude = input == 0 ? 500.0 : 1000.0;
        double cycle = (input == 0 ? 32.0 : 64.0) / state.length; // periods per sample
        double phase = 0;
        if (shaking)
        {
            amplitude = std::sqrt(2.0) * acceleration * (1 + shaker.sensorError) / shaker.scale[input];
            cycle = frequency / state.rate;
            phase = 2 * pi * frequency * state.time;
        }
        for (int i = 0; i < state.length; ++i)
        {
            const auto value = static_cast<std::int16_t>(
                2048 + std::lround(amplitude * std::sin(phase + 2 * pi * cycle * i)));
            block.push_back(static_cast<char>(value & 0xff));
            block.push_back(static_cast<char>((value >> 8) & 0xff));
        }
    }
    state.time += state.length / state.rate;
    if (extra < 0)
        block.resize(block.size() - static_cast<size_t>(-extra));
    else
        block.append(static_cast<size_t>(extra), '\x55');
    return block;
}

std::string ScaleReply(const float (&scale)[2])
{
    std::string reply = "$A#";
    for (float factor : scale)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &factor, sizeof bits);
        for (int byte = 0; byte < 4; ++byte)
            reply.push_back(static_cast<char>((bits >> (8 * byte)) & 0xff));
    }
    return reply;
}

int SensorIndex(const std::string& argument)
{
    return !argument.empty() && argument[0] == '2' ? 1 : 0;
}
} // namespace

int main(int argc, char** argv)
{
    const SimulatorOptions options(argc, argv);
    const std::string lengthReply = options.Get("--length-reply");
    const std::string rateReply = options.Get("--rate-reply");
    const float scale[2] = {std::strtof(options.Get("--scale0", "0.5").c_str(), nullptr),
                            std::strtof(options.Get("--scale1", "0.25").c_str(), nullptr)};
    const std::string speed = options.Get("--speed", "1500");
    const int blockExtra = std::atoi(options.Get("--block-extra", "0").c_str());
    const char start = options.Get("--start", "1")[0];
    const char status = static_cast<char>(std::atoi(options.Get("--status", "0").c_str()));

    std::setlocale(LC_NUMERIC, "C");
    State state;
    Shaker shaker;
    shaker.file = options.Get("--shaker");
    shaker.sensorError = std::strtod(options.Get("--sensor-error", "0").c_str(), nullptr);
    shaker.scale[0] = scale[0];
    shaker.scale[1] = scale[1];
    // Set-up commands echo their head and the first character of their argument.
    const auto echoed = [](const char* head)
    { return [head](const std::string& a) { return head + a.substr(0, 1); }; };
    const auto block = [&](const char* head)
    {
        return [&, head](const std::string&)
        { return head + std::string(1, start) + Block(state, shaker, blockExtra); };
    };
    const SimulatorTable table = {
        {"$C#", echoed("$C#")},
        {"$2#",
         [&](const std::string& a)
         {
             state.mask = std::atoi(a.c_str());
             return "$2#" + a.substr(0, 1);
         }},
        {"$6#", echoed("$6#")},
        {"$7#", echoed("$7#")},
        {"$D#", echoed("$D#")},
        {"$3#", [](const std::string& a) { return "$3#" + a.substr(0, 1) + "OK"; }},
        {"$4#",
         [&](const std::string& a)
         {
             state.length = std::atoi((lengthReply.empty() ? a : lengthReply).c_str());
             return Text("$4#", lengthReply.empty() ? a : lengthReply);
         }},
        {"$1#",
         [&](const std::string& a)
         {
             if (std::atof(a.c_str()) > 0)
                 state.rate = std::atof(a.c_str());
             return Text("$1#", rateReply.empty() ? a : rateReply);
         }},
        {"$P#", [](const std::string&) { return Text("$P#", "QT-5810"); }},
        {"$Q#", [](const std::string&) { return Text("$Q#", "0042"); }},
        {"$R#", [](const std::string&) { return Text("$R#", "2.1"); }},
        {"$a#", [](const std::string& a) { return Text("$a#" + a, a == "2" ? " VS-80" : " AP2037"); }},
        {"$b#",
         [&](const std::string& a) { return Text("$b#" + a, " " + state.sensitivity[SensorIndex(a)]); }},
        {"$d#",
         [&](const std::string& a)
         {
             const size_t blank = a.find(' ');
             if (blank != std::string::npos)
                 state.sensitivity[SensorIndex(a)] = a.substr(blank + 1);
             return Text("$d#" + a, "");
         }},
        {"$A#", [&](const std::string&) { return ScaleReply(scale); }},
        {"$5#", block("$5#")},
        {"$8#", block("$8#")},
        {"$E#", [&](const std::string&) { return Text("$E#", speed); }},
        {"$B#", [&](const std::string&) { return "$B#" + std::string(1, status); }},
    };
    return RunSimulator(options, table);
}
