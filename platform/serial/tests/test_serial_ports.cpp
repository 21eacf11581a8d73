// The ports of the machine and their USB identity, from a made-up sysfs and /dev tree.

#include "platform/serial/serial_ports.h"

#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// SetUp builds the tree anew for each test under root, and the functions under test get dev and
// sys as arguments in place of the real /dev and /sys.
class SerialPortsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dev = root.File("dev");
        sys = root.File("sys");
        fs::create_directories(dev / "serial" / "by-id");
        fs::create_directories(sys / "class" / "tty");
        fs::create_directories(sys / "bus" / "usb");
        fs::create_directories(sys / "bus" / "platform");
        // A USB instrument: device 1-2 with its ids, interface 1-2:1.0 with the tty.
        const fs::path usb = sys / "devices" / "usb1" / "1-2";
        // The line feed is part of a sysfs attribute; the expected notice path has the id without
        // it and in upper case, 04D8.
        Write(usb / "idVendor", "04d8\n");
        Write(usb / "idProduct", "0057\n");
        Write(usb / "serial", "QT0042\n");
        // The tty's device link leads to the interface folder, while the ids lie one level up in
        // 1-2, so the lookup has to climb to the parent.
        AddTty("ttyACM0", usb / "1-2:1.0", sys / "bus" / "usb");
        // A legacy port of the chip set that no hardware answers, and a console without a device.
        AddTty("ttyS0", sys / "devices" / "platform" / "serial8250", sys / "bus" / "platform");
        fs::create_directories(sys / "class" / "tty" / "tty1");
        // This port has no entry below class/tty and is found through its by-id link, yet it is
        // listed under the name of the link's target.
        Write(dev / "ttyUSB7", "");
        fs::create_symlink(dev / "ttyUSB7", dev / "serial" / "by-id" / "usb-Maker_Box-if00");
    }

    static void Write(const fs::path& file, const char* text)
    {
        // An ofstream creates no folders, so without this the file would silently not be written.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void AddTty(const char* name, const fs::path& device, const fs::path& subsystem) const
    {
        // The device folder must exist before the subsystem link is put into it. A second tty on
        // the same device would throw here, because that link would already be there.
        fs::create_directories(device);
        fs::create_directory_symlink(subsystem, device / "subsystem");
        fs::create_directories(sys / "class" / "tty" / name);
        fs::create_directory_symlink(device, sys / "class" / "tty" / name / "device");
    }

    const TempFolder root{"serial_ports"};
    fs::path dev, sys;
};

TEST_F(SerialPortsTest, ListsPortsWithHardwareOnly)
{
    const std::vector<std::string> ports = ListSerialPorts(dev.string(), sys.string());
    EXPECT_EQ(ports, (std::vector<std::string>{(dev / "ttyACM0").string(), (dev / "ttyUSB7").string()}));
}

TEST_F(SerialPortsTest, NoticePathCarriesUsbIds)
{
    EXPECT_EQ(UsbNoticePath("/dev/ttyACM0", sys.string()), "\\\\?\\USB#VID_04D8&PID_0057#QT0042#{ttyACM0}");
    // The full device path and the bare name must give the same result.
    EXPECT_EQ(UsbNoticePath("ttyACM0", sys.string()), "\\\\?\\USB#VID_04D8&PID_0057#QT0042#{ttyACM0}");
}

TEST_F(SerialPortsTest, NoNoticePathWithoutUsbDevice)
{
    EXPECT_EQ(UsbNoticePath("ttyS0", sys.string()), "");
    EXPECT_EQ(UsbNoticePath("tty1", sys.string()), "");
    // class/tty/.. exists as a folder, so a mere test for existence would take it for a port.
    EXPECT_EQ(UsbNoticePath("..", sys.string()), "");
    EXPECT_EQ(UsbNoticePath("ttyNone", sys.string()), "");
}
} // namespace
