// Reads and writes of a serial line under the time-outs of the Windows communication interface.

#include "platform/serial/serial_line.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

// Milliseconds left until deadline, at least 0; -1 (no limit) without a deadline.
int MillisecondsLeft(const Clock::time_point* deadline)
{
    if (!deadline)
        return -1;
    // Rounded up, so that 0.3 ms left waits 1 ms instead of counting as expired.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for events on fd up to ms milliseconds (-1 without limit): 1 ready, 0 time out, -1 failure (errno).
int WaitFor(int fd, short events, int ms)
{
    pollfd entry{fd, events, 0};
    for (;;)
    {
        const int result = ::poll(&entry, 1, ms);
        if (result < 0 && errno == EINTR)
            continue;
        // An error counts only when the wanted event is absent, so data that still waits is read
        // first. POLLHUP alone passes as ready and leaves the verdict to the read or write that
        // follows.
        if (result > 0 && (entry.revents & (POLLERR | POLLNVAL)) && !(entry.revents & events))
        {
            errno = EIO;
            return -1;
        }
        return result;
    }
}
} // namespace

bool SerialLine::SetTimeouts(const sLineTimeouts& timeouts)
{
    m_timeouts = timeouts;
    return true;
}

int SerialLine::Read(void* buffer, int n)
{
    m_lastError = 0;
    if (n <= 0)
        return 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    // Computed in 64 bits so that the product is not cut to 32. With a constant of 50 and a
    // multiplier of 1, a read of 32 bytes gets 50 + 32 x 1 = 82 ms.
    const std::uint64_t total = std::uint64_t(m_timeouts.ReadTotalConstant) +
                                std::uint64_t(n) * std::uint64_t(m_timeouts.ReadTotalMultiplier);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(total);
    // A total of 0 means no deadline; the null pointer then turns into an endless wait in
    // MillisecondsLeft.
    const Clock::time_point* limit = total > 0 ? &deadline : nullptr;
    int count = 0;
    while (count < n)
    {
        int wait = MillisecondsLeft(limit);
        // The interval runs only between bytes, never before the first. The shorter limit wins:
        // with 60 ms left and an interval of 10, the wait is 10.
        if (count > 0 && m_timeouts.ReadInterval > 0 &&
            (wait < 0 || wait > static_cast<int>(m_timeouts.ReadInterval)))
            wait = static_cast<int>(m_timeouts.ReadInterval);
        if (limit && wait == 0)
            break;
        const int ready = WaitFor(m_fd, POLLIN, wait);
        if (ready < 0)
        {
            m_lastError = errno;
            break;
        }
        // Silence is no failure: the last error stays 0 and the bytes read so far are returned.
        if (ready == 0)
            break;
        const ssize_t got = ::read(m_fd, bytes + count, static_cast<size_t>(n - count));
        if (got < 0)
        {
            // The descriptor is non-blocking, so a read may find nothing even after poll; the next
            // round waits only for what is left of the total.
            if (errno == EAGAIN || errno == EINTR)
                continue;
            m_lastError = errno;
            break;
        }
        if (got == 0)
        {
            // Hang-up: the other end is gone.
            m_lastError = EIO;
            break;
        }
        count += static_cast<int>(got);
    }
    return count;
}

int SerialLine::Write(const void* buffer, int n)
{
    m_lastError = 0;
    if (n <= 0)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    const std::uint64_t total = std::uint64_t(m_timeouts.WriteTotalConstant) +
                                std::uint64_t(n) * std::uint64_t(m_timeouts.WriteTotalMultiplier);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(total);
    const Clock::time_point* limit = total > 0 ? &deadline : nullptr;
    int count = 0;
    while (count < n)
    {
        // Written first and polled only when the line takes nothing, so output that fits the queue
        // never waits.
        const ssize_t put = ::write(m_fd, bytes + count, static_cast<size_t>(n - count));
        if (put > 0)
        {
            count += static_cast<int>(put);
            continue;
        }
        if (put < 0 && errno != EAGAIN && errno != EINTR)
        {
            m_lastError = errno;
            break;
        }
        const int wait = MillisecondsLeft(limit);
        if (limit && wait == 0)
        {
            // Unlike a read, a write that runs out of time records an error; the count still tells
            // how much was taken.
            m_lastError = ETIMEDOUT;
            break;
        }
        const int ready = WaitFor(m_fd, POLLOUT, wait);
        if (ready <= 0)
        {
            m_lastError = ready < 0 ? errno : ETIMEDOUT;
            break;
        }
    }
    return count;
}
