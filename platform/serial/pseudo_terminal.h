// A pseudo-terminal whose slave end stands for an instrument's serial port: the tests, the instrument
// simulator and the benchmarks talk to the port code through its master end.
#pragma once

#include <string>

class PseudoTerminal
{
public:
    // Throws the errno (unsigned) when no pseudo-terminal can be had.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int Master() const { return m_master; }
    // The slave's device path, "/dev/pts/N".
    const std::string& SlavePath() const { return m_slave; }
    // Writes all of n bytes to the master end; false when the end refuses them.
    bool Send(const void* data, int n) const;
    // What arrived at the master end within ms milliseconds of quiet, up to max bytes.
    std::string Receive(int ms, int max = 65536) const;
    // Closes the master end: the slave sees a hang-up.
    void CloseMaster();

private:
    int m_master = -1;
    std::string m_slave;
};
