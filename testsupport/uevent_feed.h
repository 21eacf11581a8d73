// Device broadcasts that a test sends: datagrams of the kernel's uevent form through a socket pair whose
// one end stands in for the kernel's socket while the feed lives, so the code under test reads them from
// the descriptor it would read the kernel's from.
#pragma once

#include "platform/devnotify/uevent_socket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

// "action@devpath", ACTION, DEVPATH, then each "KEY=value", every text ended by a zero byte.
inline std::string UEventDatagram(const std::string& action, const std::string& devpath,
                                  const std::vector<std::string>& keys)
{
    const std::string zero(1, '\0');
    std::string bytes =
        action + "@" + devpath + zero + "ACTION=" + action + zero + "DEVPATH=" + devpath + zero;
    for (const std::string& key : keys)
        bytes += key + zero;
    return bytes;
}

// The arrival ("add") or removal ("remove") of the USB device with the PRODUCT text given ("4d8/57/100").
inline std::string UsbDeviceDatagram(const std::string& action, const std::string& product,
                                     const std::string& serial = std::string())
{
    std::vector<std::string> keys = {"SUBSYSTEM=usb", "DEVTYPE=usb_device", "PRODUCT=" + product};
    if (!serial.empty())
        keys.push_back("ID_SERIAL_SHORT=" + serial);
    return UEventDatagram(action, "/devices/pci0000:00/0000:00:14.0/usb1/1-2", keys);
}

class UEventFeed
{
public:
    // Each descriptor the code opens is a new pair's end; the latest pair is the one Send writes to.
    UEventFeed()
    {
        SetUEventOpener(
            [this]
            {
                int pair[2];
                if (socketpair(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0)
                    return -1;
                if (m_sender >= 0)
                    close(m_sender);
                m_sender = pair[1];
                ++m_opened;
                return pair[0];
            });
    }
    ~UEventFeed()
    {
        SetUEventOpener(nullptr);
        if (m_sender >= 0)
            close(m_sender);
    }
    UEventFeed(const UEventFeed&) = delete;
    UEventFeed& operator=(const UEventFeed&) = delete;

    // False when no descriptor was opened or the reader's end is closed.
    bool Send(const std::string& datagram) const
    {
        return m_sender >= 0 &&
               write(m_sender, datagram.data(), datagram.size()) == static_cast<ssize_t>(datagram.size());
    }
    // How many descriptors the code opened.
    int Opened() const { return m_opened; }

private:
    int m_sender = -1;
    int m_opened = 0;
};
