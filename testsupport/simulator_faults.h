// The faults of a simulated instrument's replies, one definition for the tests that ask for them and the
// simulator programs that obey: a reply held back before its first byte, sent in pieces with gaps between
// them, to every command or only to the commands that start with a given text. They let a test show how
// the port code's time-outs and refusals meet a slow or stuttering instrument. A line rate paces replies
// as a real serial line of that speed would deliver them.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

struct SimulatorFaults
{
    // Commands whose replies get the faults: those that start with this text; every command when empty.
    std::string command;
    // Milliseconds before the first byte of a reply.
    int delay = 0;
    // Bytes per piece, 0 for the whole reply at once; a gap of gap milliseconds follows every piece but
    // the last.
    int piece = 0;
    int gap = 0;
    // Baud of the line, 0 for no pace: each byte arrives when a line of this rate (ten bits a byte, as
    // with one start and one stop bit) would have carried it.
    int baud = 0;

    bool AppliesTo(const std::string& received) const
    {
        return received.compare(0, command.size(), command) == 0;
    }

    // The simulator options that ask for these faults.
    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> arguments;
        if (!command.empty())
            arguments.insert(arguments.end(), {"--fault-command", command});
        if (delay > 0)
            arguments.insert(arguments.end(), {"--delay", std::to_string(delay)});
        if (piece > 0)
            arguments.insert(arguments.end(),
                             {"--piece", std::to_string(piece), "--gap", std::to_string(gap)});
        if (baud > 0)
            arguments.insert(arguments.end(), {"--baud", std::to_string(baud)});
        return arguments;
    }

    // Takes name and value when they are one of the options above; false for any other option.
    bool Take(const std::string& name, const char* value)
    {
        if (name == "--fault-command")
            command = value;
        else if (name == "--delay")
            delay = std::atoi(value);
        else if (name == "--piece")
            piece = std::atoi(value);
        else if (name == "--gap")
            gap = std::atoi(value);
        else if (name == "--baud")
            baud = std::atoi(value);
        else
            return false;
        return true;
    }
};
