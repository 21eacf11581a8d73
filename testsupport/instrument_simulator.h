// The instrument end of a simulated serial instrument: a program on the master end of a pseudo-terminal
// (started by SimulatorProcess) that tells its starter when it listens, then answers every command by the
// instrument's table of command heads and replies, with the faults its options ask for. A simulator gives
// only its table and reads its own options here.
#pragma once

#include "testsupport/simulator_faults.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The reply to a command, given what follows the command's head; empty for no reply.
using SimulatorReply = std::function<std::string(const std::string& argument)>;
// Command heads with their replies, tried in order; a command that starts with none gets no reply.
using SimulatorTable = std::vector<std::pair<std::string, SimulatorReply>>;

// The options of a simulator program: --fd N (the inherited master descriptor), --ready N (a pipe that
// gets one byte once the simulator listens), --transcript PATH (a file that gets every command received,
// as received, one after another), the fault options of SimulatorFaults, and the instrument's own options
// as "--name value" pairs.
class SimulatorOptions
{
public:
    SimulatorOptions(int argc, char** argv);

    int Fd() const { return m_fd; }
    int Ready() const { return m_ready; }
    const std::string& Transcript() const { return m_transcript; }
    const SimulatorFaults& Faults() const { return m_faults; }
    // An instrument option's value, fallback when it was not given.
    std::string Get(const std::string& name, const std::string& fallback = std::string()) const;

private:
    int m_fd = -1;
    int m_ready = -1;
    std::string m_transcript;
    SimulatorFaults m_faults;
    std::map<std::string, std::string> m_own;
};

// Signals ready and answers commands until the descriptor fails; the program's exit status (2 without a
// descriptor). The host waits for each reply before its next command. Without a terminator the host
// writes each command whole, so one read is one command; with one, a command is everything up to and
// including the terminator, however many writes and reads it took (a host that sends byte by byte).
int RunSimulator(const SimulatorOptions& options, const SimulatorTable& table,
                 const std::string& terminator = std::string());
