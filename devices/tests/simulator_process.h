// The instrument simulator as a child process on the master end of a pseudo-terminal; stopped with the
// object.
#pragma once

#include "platform/serial/pseudo_terminal.h"

#include <string>
#include <vector>

class SimulatorProcess
{
public:
    // Starts the simulator program (QT5810_SIMULATOR) on pty's master with the options; Running() tells
    // whether it started.
    SimulatorProcess(const PseudoTerminal& pty, const std::vector<std::string>& options = {});
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    bool Running() const { return m_pid > 0; }

private:
    int m_pid = -1;
};
