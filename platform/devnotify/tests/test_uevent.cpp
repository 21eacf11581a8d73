// Kernel uevents parsed and made notices: USB devices named as their Windows interface paths from the
// event's own properties, ports and partitions by their device paths, names cut, other events left out;
// and datagrams through a descriptor of the test's own.

#include "platform/devnotify/uevent.h"
#include "platform/devnotify/uevent_socket.h"
#include "testsupport/uevent_feed.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace
{
std::string Datagram(const std::string& action, const std::string& devpath,
                     const std::vector<std::string>& keys)
{
    return UEventDatagram(action, devpath, keys);
}

// The last part, 1-2, is the name the removal case expects where a serial would stand.
const std::string kQt = "/devices/pci0000:00/0000:00:14.0/usb1/1-2";

// Runs each row through ParseUEvent and then DescribeNotice. Rows that expect no notice must still
// parse, so it is DescribeNotice that turns them down and not a malformed datagram.
TEST(UEvent, NoticesOfDevicesPortsAndPartitions)
{
    const struct
    {
        const char* name;
        std::string bytes;
        // The expected return of DescribeNotice; when it is false the three fields after it are
        // only placeholders and are not compared.
        bool notice;
        bool arrival;
        int kind;
        std::string text;
    } cases[] = {
        {"USB device arrival with a serial",
         Datagram("add", kQt,
                  {"SUBSYSTEM=usb", "DEVTYPE=usb_device", "PRODUCT=4d8/57/100", "ID_SERIAL_SHORT=QT0042"}),
         true, true, kNoticeInterface,
         "\\\\?\\USB#VID_04D8&PID_0057#QT0042#{A5DCBF10-6530-11D2-901F-00C04FB951ED}"},
        {"USB device removal without one",
         Datagram("remove", kQt, {"SUBSYSTEM=usb", "DEVTYPE=usb_device", "PRODUCT=4d8/57/100"}), true, false,
         kNoticeInterface, "\\\\?\\USB#VID_04D8&PID_0057#1-2#{A5DCBF10-6530-11D2-901F-00C04FB951ED}"},
        {"USB interface", Datagram("add", kQt + "/1-2:1.0", {"SUBSYSTEM=usb", "DEVTYPE=usb_interface"}),
         false, false, 0, ""},
        {"tty", Datagram("add", kQt + "/tty/ttyACM0", {"SUBSYSTEM=tty", "DEVNAME=ttyACM0"}), true, true,
         kNoticePort, "/dev/ttyACM0"},
        {"partition",
         Datagram("remove", "/devices/x/block/sdb/sdb1",
                  {"SUBSYSTEM=block", "DEVTYPE=partition", "DEVNAME=sdb1"}),
         true, false, kNoticeVolume, "/dev/sdb1"},
        {"change", Datagram("change", kQt, {"SUBSYSTEM=usb", "DEVTYPE=usb_device", "PRODUCT=4d8/57/100"}),
         false, false, 0, ""},
        {"product not hexadecimal",
         Datagram("add", kQt, {"SUBSYSTEM=usb", "DEVTYPE=usb_device", "PRODUCT=zz/57/100"}), false, false, 0,
         ""},
        {"long name cut",
         Datagram("add", kQt,
                  {"SUBSYSTEM=usb", "DEVTYPE=usb_device", "PRODUCT=1/2/3",
                   "ID_SERIAL_SHORT=" + std::string(200, 'S')}),
         true, true, kNoticeInterface, "\\\\?\\USB#VID_0001&PID_0002#" + std::string(128 - 26, 'S')},
    };
    // In the last row the text before the serial, from the backslashes to the # after PID_0002, is
    // 26 characters long. Of the 200 letters 128 - 26 = 102 therefore remain, and the class id is
    // cut away whole.
    for (const auto& c : cases)
    {
        UEvent event;
        ASSERT_TRUE(ParseUEvent(c.bytes.data(), c.bytes.size(), event)) << c.name;
        DeviceNotice notice;
        // An assertion that ends the test, since the fields checked below mean nothing when the
        // result differs from the row's.
        ASSERT_EQ(DescribeNotice(event, notice), c.notice) << c.name;
        if (!c.notice)
            continue;
        EXPECT_EQ(notice.arrival, c.arrival) << c.name;
        EXPECT_EQ(notice.kind, c.kind) << c.name;
        EXPECT_EQ(notice.name, c.text) << c.name;
        EXPECT_LE(notice.name.size(), kNoticeNameChars) << c.name;
    }
}

// Each row fails a different check of ParseUEvent: no zero byte at all, a first text without '@'
// (twice, once with plain properties and once with the daemon's prefix), a last property without
// its zero byte, and a missing SUBSYSTEM.
TEST(UEvent, DatagramsThatAreNoKernelEvents)
{
    // A datagram that differs from the refused ones only in being complete; dropping its last byte
    // removes the zero that ends the property.
    const std::string whole = Datagram("add", kQt, {"SUBSYSTEM=usb"});
    const struct
    {
        const char* name;
        // Rows with zero bytes inside pass their length explicitly (10 + 1 + 13 + 1 = 25), as a
        // string built from the bare literal would stop at the first zero.
        std::string bytes;
    } cases[] = {{"empty", ""},
                 {"no header", std::string("ACTION=add\0SUBSYSTEM=usb\0", 25)},
                 {"udev daemon's", std::string("libudev\0\xfe\xed\xca\xfe", 12)},
                 {"cut in a property", whole.substr(0, whole.size() - 1)},
                 {"no subsystem", Datagram("add", kQt, {})}};
    for (const auto& c : cases)
    {
        UEvent event;
        EXPECT_FALSE(ParseUEvent(c.bytes.data(), c.bytes.size(), event)) << c.name;
    }
}

TEST(UEventSocket, TheTestsDescriptorCarriesDatagrams)
{
    char bytes[256];
    {
        // Lives only in this inner scope, so that the open after it reaches the kernel's socket.
        const UEventFeed feed;
        const int fd = OpenUEventSocket();
        ASSERT_GE(fd, 0);
        EXPECT_EQ(feed.Opened(), 1);
        // Read before anything is sent: an empty descriptor must give 0 at once, neither block nor
        // report a failure.
        EXPECT_EQ(ReadUEvent(fd, bytes, sizeof bytes), 0);
        const std::string sent = Datagram("add", kQt, {"SUBSYSTEM=usb"});
        ASSERT_TRUE(feed.Send(sent));
        EXPECT_EQ(ReadUEvent(fd, bytes, sizeof bytes), static_cast<long>(sent.size()));
        // Built with the length so that the comparison covers the zero bytes between the
        // properties too.
        EXPECT_EQ(std::string(bytes, sent.size()), sent);
        close(fd);
    }
    // The kernel's socket, where the machine allows one.
    const int kernel = OpenUEventSocket();
    // A machine that refuses the socket does not fail the test.
    if (kernel >= 0)
    {
        // Whether a real event is waiting depends on the machine, so 0 and a length both pass;
        // only -1 fails.
        EXPECT_GE(ReadUEvent(kernel, bytes, sizeof bytes), 0);
        close(kernel);
    }
}
} // namespace
