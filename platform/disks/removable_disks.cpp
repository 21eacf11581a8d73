/*
 * Finds mounted volumes by joining two sources: the block devices of sysfs and the mount table.
 * ListRemovableVolumes reads the mount table once, keeps the disks that are both removable and on
 * USB, and matches the device names of each disk and its partitions against the mounted devices.
 * FindRemovableVolume searches a fresh list on each call, so nothing is cached between calls.
 * Unreadable files and folders yield empty values instead of errors, which makes the disk or
 * volume drop out or its texts stay empty.
 */
#include "platform/disks/removable_disks.h"

#include "platform/disks/disk_root.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
struct MountEntry
{
    std::string device;
    std::string mountPoint;
};

// The first line of a sysfs attribute, without its line end.
std::string ReadAttribute(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

bool Exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::vector<std::string> ListFolder(const std::string& path)
{
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.c_str()), ::closedir);
    // A folder that cannot be opened counts as empty. The early return is also needed because
    // readdir must not be given a null folder.
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get()))
    {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    // readdir promises no order; sorting gives the disk name order that callers are told to
    // expect.
    std::sort(names.begin(), names.end());
    return names;
}

// The mount table writes blanks, tabs, line ends and backslashes of its fields as octal escapes.
std::string Unescape(const std::string& field)
{
    std::string text;
    for (size_t i = 0; i < field.size(); ++i)
    {
        // Only a backslash with three octal digits after it is an escape; other backslashes are
        // copied as they stand. For "\040" the digits "040" give 32, a blank, and i moves on by 3
        // here and by 1 in the loop. Since decoded characters are not looked at again, "\134040"
        // becomes a backslash followed by "040".
        if (field[i] == '\\' && i + 3 < field.size())
        {
            const std::string digits = field.substr(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; }))
            {
                text += static_cast<char>(std::strtol(digits.c_str(), nullptr, 8));
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

std::vector<MountEntry> ReadMountTable(const std::string& path)
{
    std::vector<MountEntry> entries;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        MountEntry entry;
        // The line is split at blanks before the fields are unescaped; the other way round, a
        // mount point with a blank would break in two. Lines with fewer than two fields are
        // skipped, and fields after the second are ignored.
        if (fields >> entry.device >> entry.mountPoint)
        {
            entry.device = Unescape(entry.device);
            entry.mountPoint = Unescape(entry.mountPoint);
            entries.push_back(entry);
        }
    }
    return entries;
}

// The disk hangs below a USB host controller when its resolved sysfs path passes through a "usbN" folder.
bool OnUsbBus(const std::string& diskFolder)
{
    char resolved[PATH_MAX];
    // The entry in sys/block is a link whose own path says nothing about the bus, so it has to be
    // resolved first. A path that cannot be resolved counts as not USB.
    if (!::realpath(diskFolder.c_str(), resolved))
        return false;
    const std::string path = resolved;
    return path.find("/usb") != std::string::npos;
}

std::string TrimmedMountPoint(std::string path)
{
    // Stops at one character so that the root folder "/" does not turn into an empty text.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}
} // namespace

std::vector<RemovableVolume> ListRemovableVolumes()
{
    const std::string root = DiskRoot();
    const std::string blockFolder = root + "/sys/block";
    const std::vector<MountEntry> mounts = ReadMountTable(root + "/proc/self/mounts");
    std::vector<RemovableVolume> volumes;
    for (const std::string& disk : ListFolder(blockFolder))
    {
        const std::string diskFolder = blockFolder + "/" + disk;
        if (ReadAttribute(diskFolder + "/removable") != "1" || !OnUsbBus(diskFolder))
            continue;
        // The disk itself carries a file system when it has no partition table.
        std::vector<std::string> names{disk};
        // Partitions are the subfolders that hold a "partition" file, such as sdb/sdb1/partition;
        // others, such as "device", have none and are left out.
        for (const std::string& name : ListFolder(diskFolder))
        {
            if (Exists(diskFolder + "/" + name + "/partition"))
                names.push_back(name);
        }
        for (const MountEntry& mount : mounts)
        {
            // Whole names are compared, so "/dev/sdb1" does not match "/dev/sdb10". A device
            // mounted in two places gives two volumes.
            if (std::find_if(names.begin(), names.end(),
                             [&](const std::string& name)
                             { return mount.device == "/dev/" + name; }) == names.end())
                continue;
            RemovableVolume volume;
            volume.Device = mount.device;
            volume.DiskDevice = "/dev/" + disk;
            volume.MountPoint = mount.mountPoint;
            volume.Vendor = ReadAttribute(diskFolder + "/device/vendor");
            volume.Model = ReadAttribute(diskFolder + "/device/model");
            volume.Revision = ReadAttribute(diskFolder + "/device/rev");
            volumes.push_back(volume);
        }
    }
    return volumes;
}

// Only the mount table is compared, so the folder itself need not be reachable. The first match
// wins, and volume stays untouched when there is none.
bool FindRemovableVolume(const std::string& mountPoint, RemovableVolume& volume)
{
    const std::string wanted = TrimmedMountPoint(mountPoint);
    for (const RemovableVolume& candidate : ListRemovableVolumes())
    {
        if (TrimmedMountPoint(candidate.MountPoint) == wanted)
        {
            volume = candidate;
            return true;
        }
    }
    return false;
}
