// A program that a test starts beside itself (a simulated instrument, a display server, a window manager):
// started from an argument vector, never a shell line, and ended with the test however the test ends.
#pragma once

#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

// Starts arguments[0] (found on PATH unless it names a path) with the descriptors of keepOpen left open in
// it; the process id, -1 when it could not be made.
inline int StartChildProcess(std::vector<std::string> arguments, std::initializer_list<int> keepOpen = {})
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int pid = ::fork();
    if (pid == 0)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (const int fd : keepOpen)
            ::fcntl(fd, F_SETFD, 0);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}
