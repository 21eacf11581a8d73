// A QT-5810 on the master end of a pseudo-terminal, for the tests and benchmarks: it answers the
// instrument's commands as the instrument does and, when told, with the faults of a broken one.
//
// qt5810_simulator --fd N [--ready N] [--length-reply TEXT] [--rate-reply TEXT] [--scale0 X] [--scale1 X]
//                  [--speed TEXT] [--block-extra N] [--start C] [--status N]
// --fd: the inherited master descriptor; --ready: a pipe that gets one byte once the simulator listens. The
// replies to "$4#" and "$1#" carry the given text in place of the number asked; "$E#" answers the speed text
// (default "1500"); the block is N bytes longer (or shorter for N < 0); the start reply's fourth byte is C
// (default '1'). Input 1 carries 2048 + 500 sin(32 periods per block), input 2 2048 + 1000 sin(64 periods per
// block).

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
struct Options
{
    int fd = -1;
    int ready = -1;
    std::string lengthReply;
    std::string rateReply;
    float scale[2] = {0.5f, 0.25f};
    std::string speed = "1500";
    int blockExtra = 0;
    char start = '1';
    int status = 0;
};

struct State
{
    int mask = 1;
    int length = 1024;
    std::string sensitivity[2] = {"100.5", "98.25"};
};

bool SendAll(int fd, const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size())
    {
        const ssize_t put = ::write(fd, data.data() + sent, data.size() - sent);
        if (put < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (put <= 0)
            return false;
        sent += static_cast<size_t>(put);
    }
    return true;
}

std::string Text(const std::string& echo, const std::string& text)
{
    return echo + text + std::string(1, '\0');
}

std::string Block(const State& state, const Options& options)
{
    std::string block;
    const double pi = std::acos(-1.0);
    for (int input = 0; input < 2; ++input)
    {
        if (!(state.mask & (1 << input)))
            continue;
        const double amplitude = input == 0 ? 500.0 : 1000.0;
        const double periods = input == 0 ? 32.0 : 64.0;
        for (int i = 0; i < state.length; ++i)
        {
            const auto value = static_cast<std::int16_t>(
                2048 + std::lround(amplitude * std::sin(2 * pi * periods * i / state.length)));
            block.push_back(static_cast<char>(value & 0xff));
            block.push_back(static_cast<char>((value >> 8) & 0xff));
        }
    }
    if (options.blockExtra < 0)
        block.resize(block.size() - static_cast<size_t>(-options.blockExtra));
    else
        block.append(static_cast<size_t>(options.blockExtra), '\x55');
    return block;
}

std::string Answer(const std::string& command, State& state, const Options& options)
{
    if (command.size() < 3 || command[0] != '$' || command[2] != '#')
        return {};
    const std::string echo = command.substr(0, 3);
    const std::string argument = command.substr(3);
    switch (command[1])
    {
        case 'C':
        case '2':
        case '6':
        case '7':
        case 'D':
            if (command[1] == '2')
                state.mask = std::atoi(argument.c_str());
            return echo + argument.substr(0, 1);
        case '3':
            return echo + argument.substr(0, 1) + "OK";
        case '4':
            state.length = std::atoi(argument.c_str());
            if (!options.lengthReply.empty())
            {
                state.length = std::atoi(options.lengthReply.c_str());
                return Text(echo, options.lengthReply);
            }
            return Text(echo, argument);
        case '1':
            return Text(echo, options.rateReply.empty() ? argument : options.rateReply);
        case 'P':
            return Text(echo, "QT-5810");
        case 'Q':
            return Text(echo, "0042");
        case 'R':
            return Text(echo, "2.1");
        case 'a':
            return Text(echo + argument, argument == "2" ? " VS-80" : " AP2037");
        case 'b':
            return Text(echo + argument, " " + state.sensitivity[argument == "2" ? 1 : 0]);
        case 'd':
        {
            const size_t blank = argument.find(' ');
            if (blank != std::string::npos)
                state.sensitivity[argument[0] == '2' ? 1 : 0] = argument.substr(blank + 1);
            return Text(echo + argument, "");
        }
        case 'A':
        {
            std::string reply = echo;
            for (float factor : options.scale)
            {
                std::uint32_t bits = 0;
                std::memcpy(&bits, &factor, sizeof bits);
                for (int byte = 0; byte < 4; ++byte)
                    reply.push_back(static_cast<char>((bits >> (8 * byte)) & 0xff));
            }
            return reply;
        }
        case '5':
        case '8':
            return echo + options.start + Block(state, options);
        case 'E':
            return Text(echo, options.speed);
        case 'B':
            return echo + static_cast<char>(options.status);
        default:
            return {};
    }
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--fd")
            options.fd = std::atoi(value);
        else if (name == "--ready")
            options.ready = std::atoi(value);
        else if (name == "--length-reply")
            options.lengthReply = value;
        else if (name == "--rate-reply")
            options.rateReply = value;
        else if (name == "--scale0")
            options.scale[0] = std::strtof(value, nullptr);
        else if (name == "--scale1")
            options.scale[1] = std::strtof(value, nullptr);
        else if (name == "--speed")
            options.speed = value;
        else if (name == "--block-extra")
            options.blockExtra = std::atoi(value);
        else if (name == "--start")
            options.start = value[0];
        else if (name == "--status")
            options.status = std::atoi(value);
    }
    return options;
}
} // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    if (options.fd < 0)
        return 2;
    State state;
    if (options.ready >= 0)
    {
        SendAll(options.ready, "r");
        ::close(options.ready);
    }
    char buffer[256];
    for (;;)
    {
        pollfd entry{options.fd, POLLIN, 0};
        if (::poll(&entry, 1, 1000) < 0 && errno != EINTR)
            return 1;
        if (!(entry.revents & POLLIN))
        {
            // No slave end open yet, or it was closed: the port opens again later.
            if (entry.revents & POLLHUP)
                ::usleep(2000);
            continue;
        }
        const ssize_t got = ::read(options.fd, buffer, sizeof buffer);
        if (got <= 0)
        {
            ::usleep(2000);
            continue;
        }
        // The host writes each command whole and waits for its reply before the next.
        const std::string reply = Answer(std::string(buffer, static_cast<size_t>(got)), state, options);
        if (!reply.empty())
            SendAll(options.fd, reply);
    }
}
