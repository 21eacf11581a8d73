/*
 * Builds a throwaway folder tree with the parts of sysfs, /proc and /usr/bin that the disk code
 * reads, and points the disk root environment variable at it. The constructor lays out a tree
 * without disks, AddDisk then adds devices and their mounts, and InstallUdisks can place a script
 * whose log UdisksLog reads back. The destructor restores the variable and deletes the tree, so
 * objects that overlap must end in the reverse order of their creation.
 */
#include "platform/disks/fake_disk_root.h"

#include "platform/disks/disk_root.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace
{
void WriteText(const fs::path& path, const std::string& text, bool append = false)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, append ? std::ios::app : std::ios::trunc);
    out << text;
}
} // namespace

FakeDiskRoot::FakeDiskRoot()
{
    // mkdtemp replaces the six X in place, so it needs a writable buffer, and pattern holds the
    // real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "kestron-disks.XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder for the fake disk root");
    m_path = pattern;
    WriteText(fs::path(m_path) / "proc/self/mounts", "proc /proc proc rw 0 0\n");
    fs::create_directories(fs::path(m_path) / "sys/block");
    // The earlier value is copied because the setenv below may invalidate the pointer from getenv.
    // The flag tells an unset variable from an empty one.
    if (const char* previous = std::getenv(kDiskRootVariable))
    {
        m_previous = previous;
        m_hadPrevious = true;
    }
    ::setenv(kDiskRootVariable, m_path.c_str(), 1);
}

FakeDiskRoot::~FakeDiskRoot()
{
    if (m_hadPrevious)
        ::setenv(kDiskRootVariable, m_previous.c_str(), 1);
    else
        ::unsetenv(kDiskRootVariable);
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string FakeDiskRoot::AddDisk(const Disk& disk)
{
    const fs::path root(m_path);
    // The real sysfs links each block device from the device tree of its bus.
    const std::string bus = disk.Usb ? "pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host6/target6:0:0/6:0:0:0"
                                     : "pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0";
    const fs::path device = root / "sys/devices" / bus / "block" / disk.Name;
    fs::create_directories(device);
    // Resolving this link yields the bus path, whose "usb1" folder is what marks the disk as USB.
    fs::create_symlink(fs::relative(device, root / "sys/block"), root / "sys/block" / disk.Name);
    WriteText(device / "removable", disk.Removable ? "1\n" : "0\n");
    WriteText(device / "device/vendor", disk.Vendor + "\n");
    WriteText(device / "device/model", disk.Model + "\n");
    WriteText(device / "device/rev", disk.Revision + "\n");
    std::string volume = disk.Name;
    if (disk.Partition)
    {
        volume += "1";
        WriteText(device / volume / "partition", "1\n");
    }
    const fs::path mountPoint = root / "media" / volume;
    fs::create_directories(mountPoint);
    WriteText(root / "proc/self/mounts", "/dev/" + volume + " " + mountPoint.string() + " vfat rw 0 0\n",
              true);
    return mountPoint.string();
}

void FakeDiskRoot::InstallUdisks(int exitCode)
{
    const fs::path program = fs::path(m_path) / "usr/bin/udisksctl";
    WriteText(program, "#!/bin/sh\necho \"$@\" >> \"" + m_path + "/udisks.log\"\nexit " +
                           std::to_string(exitCode) + "\n");
    // A freshly written file is not executable, and the release code checks for that before it
    // runs the program.
    fs::permissions(program, fs::perms::owner_all);
}

std::string FakeDiskRoot::UdisksLog() const
{
    std::ifstream in(fs::path(m_path) / "udisks.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
