// A simulated instrument (a program of RunSimulator) as a child process on the master end of a
// pseudo-terminal; stopped with the object.
#pragma once

#include "platform/serial/pseudo_terminal.h"

#include <string>
#include <vector>

class SimulatorProcess
{
public:
    // Starts the simulator program on pty's master with the options (its own and those of
    // SimulatorFaults::Arguments); Running() tells whether it started and listens.
    SimulatorProcess(const char* program, const PseudoTerminal& pty,
                     const std::vector<std::string>& options = {});
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    bool Running() const { return m_pid > 0; }

private:
    int m_pid = -1;
};
