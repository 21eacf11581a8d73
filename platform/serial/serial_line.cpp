#include "platform/serial/serial_line.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

SerialLine::SerialLine(const std::string& path)
{
    // Non-blocking, so that neither the open (carrier wait) nor a read outlives its time-out; the time-outs
    // are kept with poll.
    m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        throw static_cast<unsigned>(errno);
    // TIOCEXCL keeps out ordinary users; the lock keeps out the privileged ones too, as a Windows port does.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(m_fd, TIOCEXCL) != 0)
    {
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(m_fd);
        throw static_cast<unsigned>(error);
    }
    termios tio{};
    if (::tcgetattr(m_fd, &tio) != 0)
    {
        const int error = errno;
        ::close(m_fd);
        throw static_cast<unsigned>(error);
    }
    // A communication port passes bytes unchanged: no echo, no line editing, no character translation.
    ::cfmakeraw(&tio);
    tio.c_cflag |= CREAD | CLOCAL;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::tcsetattr(m_fd, TCSANOW, &tio);
}

SerialLine::~SerialLine()
{
    ::ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
}

bool SerialLine::Purge()
{
    if (::tcflush(m_fd, TCIOFLUSH) != 0)
    {
        m_lastError = errno;
        return false;
    }
    return true;
}

int SerialLine::InQueue() const
{
    int count = 0;
    if (::ioctl(m_fd, FIONREAD, &count) != 0)
        return 0;
    return count;
}
