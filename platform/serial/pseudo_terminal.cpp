/*
 * Opens the master end of a pseudo-terminal and keeps the path of its slave, which port code then
 * opens like a device. Send and Receive share the one master descriptor until CloseMaster, which
 * the destructor also calls, gives it up.
 */
#include "platform/serial/pseudo_terminal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        throw static_cast<unsigned>(errno);
    const char* slave = nullptr;
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 || !(slave = ::ptsname(m_master)))
    {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(m_master);
        throw static_cast<unsigned>(error);
    }
    m_slave = slave;
}

PseudoTerminal::~PseudoTerminal()
{
    CloseMaster();
}

void PseudoTerminal::CloseMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    // The -1 makes a second call, such as the destructor's, do nothing.
    m_master = -1;
}

bool PseudoTerminal::Send(const void* data, int n) const
{
    const auto* bytes = static_cast<const char*>(data);
    while (n > 0)
    {
        const ssize_t put = ::write(m_master, bytes, static_cast<size_t>(n));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes += put;
        n -= static_cast<int>(put);
    }
    return true;
}

std::string PseudoTerminal::Receive(int ms, int max) const
{
    std::string text;
    char buffer[4096];
    pollfd entry{m_master, POLLIN, 0};
    // The wait starts anew after each chunk, so ms measures quiet, not total time.
    while (static_cast<int>(text.size()) < max && ::poll(&entry, 1, ms) > 0 && (entry.revents & POLLIN))
    {
        const ssize_t got = ::read(m_master, buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}
