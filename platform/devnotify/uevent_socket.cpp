/*
 * Opens and reads the descriptor that uevents arrive on. OpenUEventSocket asks the stored opener
 * first and otherwise binds a netlink socket to the kernel's group. ReadUEvent serves both, so it
 * checks the sender only when the address is a netlink one.
 */
#include "platform/devnotify/uevent_socket.h"

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{
std::function<int()>& Opener()
{
    // Empty until SetUEventOpener fills it; handed out by reference so that the setter replaces
    // this one shared object.
    static std::function<int()> opener;
    return opener;
}

// The kernel's broadcast group of uevents.
constexpr unsigned kKernelGroup = 1;
} // namespace

int OpenUEventSocket()
{
    if (Opener())
        return Opener()();
    const int fd = socket(AF_NETLINK, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    if (fd < 0)
        return -1;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = kKernelGroup;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    {
        close(fd);
        return -1;
    }
    return fd;
}

void SetUEventOpener(std::function<int()> opener)
{
    Opener() = std::move(opener);
}

long ReadUEvent(int fd, char* bytes, std::size_t size)
{
    sockaddr_storage from{};
    socklen_t length = sizeof from;
    // MSG_DONTWAIT keeps the read from blocking even when an opener supplied a blocking
    // descriptor.
    const ssize_t n = recvfrom(fd, bytes, size, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
    // A netlink datagram that is not the kernel's (port 0) could come from any process of the machine.
    if (length >= sizeof(sockaddr_nl) && from.ss_family == AF_NETLINK &&
        reinterpret_cast<const sockaddr_nl*>(&from)->nl_pid != 0)
        return 0;
    return static_cast<long>(n);
}
