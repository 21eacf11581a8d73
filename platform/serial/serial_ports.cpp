#include "platform/serial/serial_ports.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace
{
// The first line of a small sysfs attribute file, without its line feed; empty when it cannot be read.
std::string ReadAttribute(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
    return line;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool IsHexId(const std::string& text)
{
    return text.size() == 4 &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}
} // namespace

std::vector<std::string> ListSerialPorts(const std::string& devRoot, const std::string& sysRoot)
{
    std::set<std::string> ports;
    std::error_code error;
    // The links of udev name each USB port by its instrument; they lead to the tty node.
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(devRoot) / "serial" / "by-id", error))
    {
        const fs::path target = fs::canonical(entry.path(), error);
        if (!error)
            ports.insert(target.string());
    }
    // Every tty with a device behind it, except the legacy platform ports that the kernel always lists
    // whether or not a chip answers.
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(sysRoot) / "class" / "tty", error))
    {
        const fs::path device = entry.path() / "device";
        if (!fs::exists(device, error))
            continue;
        const fs::path subsystem = fs::canonical(device / "subsystem", error);
        if (!error && subsystem.filename() == "platform")
            continue;
        ports.insert((fs::path(devRoot) / entry.path().filename()).string());
    }
    return {ports.begin(), ports.end()};
}

std::string UsbNoticePath(const std::string& tty, const std::string& sysRoot)
{
    const std::string name = fs::path(tty).filename().string();
    if (name.empty() || name == "." || name == "..")
        return {};
    std::error_code error;
    const fs::path root = fs::canonical(sysRoot, error);
    if (error)
        return {};
    fs::path dir = fs::canonical(fs::path(sysRoot) / "class" / "tty" / name / "device", error);
    if (error)
        return {};
    // The interface of a USB serial port lies below the USB device that holds the ids.
    for (int level = 0; level < 8 && dir != root && dir.has_parent_path(); ++level, dir = dir.parent_path())
    {
        const std::string vendor = ReadAttribute(dir / "idVendor");
        const std::string product = ReadAttribute(dir / "idProduct");
        if (IsHexId(vendor) && IsHexId(product))
        {
            std::string serial = ReadAttribute(dir / "serial");
            if (serial.empty())
                serial = dir.filename().string();
            return "\\\\?\\USB#VID_" + Upper(vendor) + "&PID_" + Upper(product) + "#" + serial + "#{" + name +
                   "}";
        }
    }
    return {};
}
