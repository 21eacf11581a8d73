/*
 * Runs an X server and a window manager as child processes and keeps DISPLAY pointed at them until
 * the object goes. The constructor's steps each need the one before: the pipe, the server, its
 * display number read back through the pipe, DISPLAY, the manager, the wait for it. A failed step
 * leaves its text in m_error and the process ids tell the destructor what there is to stop.
 */
#include "testsupport/window_manager_display.h"

#include "testsupport/child_process.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
void Stop(int pid)
{
    // An id that was never set is -1, which kill would take for every process it may signal, and 0
    // for the caller's own group.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}
} // namespace

WindowManagerDisplay::WindowManagerDisplay(const std::string& manager)
{
    if (const char* display = std::getenv("DISPLAY"))
    {
        // The text is copied, since a later setenv may change what getenv returned.
        m_hadDisplay = true;
        m_previousDisplay = display;
    }
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
    {
        m_error = "no pipe for the display server";
        return;
    }
    // -displayfd: the server takes the first free display and writes its number when it accepts clients.
    m_server = StartChildProcess({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                  "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                                 {ready[1]});
    ::close(ready[1]);
    // With this process's write end closed, a server that dies leaves the pipe at end of file, so
    // the read fails at once.
    const std::string display = m_server > 0 ? ReadDisplay(ready[0]) : std::string();
    ::close(ready[0]);
    if (display.empty())
    {
        m_error = "Xvfb did not start";
        return;
    }
    // The manager gets no display argument, so DISPLAY must name the new server before it starts.
    setenv("DISPLAY", display.c_str(), 1);
    m_manager = StartChildProcess({manager});
    if (m_manager <= 0 || !WaitForManager(display))
        m_error = "the window manager " + manager + " did not take the display " + display;
}

WindowManagerDisplay::~WindowManagerDisplay()
{
    Stop(m_manager);
    Stop(m_server);
    if (m_hadDisplay)
        setenv("DISPLAY", m_previousDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

std::string WindowManagerDisplay::ReadDisplay(int fd)
{
    std::string number;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char byte = 0;
    while (std::chrono::steady_clock::now() < until)
    {
        // Each poll lasts at most 100 ms, so a silent server cannot hold the loop past its
        // deadline.
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 100) != 1)
            continue;
        if (::read(fd, &byte, 1) != 1)
            return std::string();
        // The line break proves the number complete: "99" and a line break give ":99", while "9"
        // alone keeps waiting.
        if (byte == '\n')
            return number.empty() ? std::string() : ":" + number;
        number += byte;
    }
    return std::string();
}

bool WindowManagerDisplay::WaitForManager(const std::string& display) const
{
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return false;
    // An EWMH manager names its check window on the root window once it manages the screen.
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    bool found = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // waitpid gives 0 only while the manager runs, so its early exit ends the wait.
    while (!found && std::chrono::steady_clock::now() < until && ::waitpid(m_manager, nullptr, WNOHANG) == 0)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* value = nullptr;
        // A missing property also returns Success, with a count of 0; only the count tells that a
        // window is named.
        if (XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                               &after, &value) == Success)
            found = count == 1;
        if (value)
            XFree(value);
        if (!found)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(x);
    return found;
}
