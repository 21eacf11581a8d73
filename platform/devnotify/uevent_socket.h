// The descriptor the device broadcasts arrive on: the kernel's uevent socket, or for tests a descriptor of
// their own through which they send datagrams of the same form.
#pragma once

#include <cstddef>
#include <functional>

// A non-blocking datagram descriptor to read uevents from, -1 when none can be made. The kernel's uevent
// netlink socket unless an opener was set.
int OpenUEventSocket();

// Tests: the opener used in place of the kernel's socket (null puts the kernel's back).
void SetUEventOpener(std::function<int()> opener);

// The next datagram into bytes (at most size): its length, 0 when none waits, -1 on failure. On a netlink
// socket only the kernel's datagrams are taken; others are read and dropped (0).
long ReadUEvent(int fd, char* bytes, std::size_t size);
