// A folder standing in for the system root of the disk layer, so that tests find "removable disks" without
// hardware or root rights: a sysfs with the disks the test adds, a mount table that mounts each on a folder
// of its own, and a udisksctl that writes its arguments to a log. Installed as DiskRoot() while it lives.
#pragma once

#include <string>

class FakeDiskRoot
{
public:
    FakeDiskRoot();
    ~FakeDiskRoot();
    FakeDiskRoot(const FakeDiskRoot&) = delete;
    FakeDiskRoot& operator=(const FakeDiskRoot&) = delete;

    const std::string& Path() const { return m_path; }

    struct Disk
    {
        std::string Name = "sdb";
        // As sysfs gives them: the vendor blank-padded to 8 characters, the model to 16.
        std::string Vendor = "KESTRON ";
        std::string Model = "QT-5810         ";
        std::string Revision = "0003";
        bool Usb = true;
        bool Removable = true;
        // Mounted as its first partition ("sdb1"), else as the whole disk.
        bool Partition = true;
    };
    // Adds the disk and mounts it on a new empty folder; returns that mount point.
    std::string AddDisk(const Disk& disk);

    // A udisksctl that logs each call's arguments as one line and exits with exitCode.
    void InstallUdisks(int exitCode = 0);
    // The lines the fake udisksctl logged so far.
    std::string UdisksLog() const;

private:
    std::string m_path;
    std::string m_previous;
    bool m_hadPrevious = false;
};
