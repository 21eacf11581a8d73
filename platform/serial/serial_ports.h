// The serial ports of the machine and the USB identity behind one, found in /dev/serial/by-id and sysfs
// without opening a port: an open raises DTR, which some instruments take for a command.
#pragma once

#include <string>
#include <vector>

// Device paths ("/dev/ttyUSB0", ...) of the ports that have hardware behind them, sorted, each once.
// The roots are "/dev" and "/sys" but for tests.
std::vector<std::string> ListSerialPorts(const std::string& devRoot = "/dev",
                                         const std::string& sysRoot = "/sys");

// The device-interface path of an arrival or removal notice for the tty (a name such as "ttyACM0" or a
// device path), in the Windows form "\\?\USB#VID_04D8&PID_0057#<serial>#{<tty>}"; empty when no USB
// device with a vendor and product id lies behind it.
std::string UsbNoticePath(const std::string& tty, const std::string& sysRoot = "/sys");
