/*
 * Starts the simulator with the pty's master and a pipe's write end, waits for one byte on that
 * pipe as the sign of readiness, and kills and reaps the child at destruction.
 */
#include "testsupport/simulator_process.h"

#include "testsupport/child_process.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

SimulatorProcess::SimulatorProcess(const char* program, const PseudoTerminal& pty,
                                   const std::vector<std::string>& options)
{
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return;
    std::vector<std::string> arguments{program, "--fd", std::to_string(pty.Master()), "--ready",
                                       std::to_string(ready[1])};
    arguments.insert(arguments.end(), options.begin(), options.end());
    // The simulator ends with the test, however the test ends.
    const int pid = StartChildProcess(std::move(arguments), {pty.Master(), ready[1]});
    ::close(ready[1]);
    m_pid = pid;
    // Commands sent before the simulator listens would find no instrument.
    pollfd entry{ready[0], POLLIN, 0};
    char byte = 0;
    // The parent's write end is closed by now, so a child that exits early ends the wait at once:
    // poll reports the hang-up and read returns 0.
    if (pid < 0 || ::poll(&entry, 1, 10000) != 1 || ::read(ready[0], &byte, 1) != 1)
    {
        if (pid > 0)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        m_pid = -1;
    }
    ::close(ready[0]);
}

SimulatorProcess::~SimulatorProcess()
{
    // kill with -1 would signal every process the user may signal, and with 0 the test's own
    // group.
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
}
