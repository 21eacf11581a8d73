// Device broadcasts of Linux in place of the Windows device-change messages: the kernel's uevents (an
// action, the device path and its properties) and the notice they make for a watcher of device interfaces,
// serial ports or volumes, named as the Windows notices name them.
#pragma once

#include <cstddef>
#include <map>
#include <string>

struct UEvent
{
    std::string action; // "add", "remove", "change", ...
    std::map<std::string, std::string> properties;

    std::string Get(const std::string& key) const;
};

// One kernel uevent datagram: "action@devpath", then "KEY=value" texts, each ended by a zero byte. False
// for anything else (a datagram of the udev daemon, a cut one, one without ACTION or SUBSYSTEM).
bool ParseUEvent(const char* bytes, std::size_t size, UEvent& event);

// The kinds of notices, as bits of a watcher's set.
enum
{
    kNoticePort = 1,
    kNoticeVolume = 2,
    kNoticeInterface = 4
};

// The class id of USB device interfaces, the one class of interfaces these notices know.
extern const char* const kUsbDeviceClassId;

// The longest name a notice keeps; a longer one is cut.
constexpr std::size_t kNoticeNameChars = 128;

struct DeviceNotice
{
    bool arrival = false;
    int kind = 0;
    std::string name;
};

// The notice of an arrival ("add") or removal ("remove") of a USB device (kind 4, "\\?\USB#VID_%04X&PID_%04X#
// <serial>#{<class id>}" from the event's PRODUCT and ID_SERIAL_SHORT, or the device's own name for a
// serial when there is none, so arrival and removal name it alike), a tty (kind 1, its device path) or a
// disk partition (kind 2, its device path, which the caller may replace by the disk's vendor and product).
// False for other events.
bool DescribeNotice(const UEvent& event, DeviceNotice& notice);
