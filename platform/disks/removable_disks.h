// The mounted volumes of the removable USB disks of the machine, with what the disk reports of itself.
#pragma once

#include <string>
#include <vector>

struct RemovableVolume
{
    // The block device of the volume as the mount table names it ("/dev/sdb1") and of its disk ("/dev/sdb").
    std::string Device;
    std::string DiskDevice;
    std::string MountPoint;
    // sysfs device/vendor, device/model and device/rev of the disk, as they stand (blank-padded).
    std::string Vendor;
    std::string Model;
    std::string Revision;
};

// Volumes of disks that sysfs marks removable and that sit on a USB bus, in disk name order, each disk's
// volumes in mount-table order. Read from DiskRoot() + "/sys/block" and DiskRoot() + "/proc/self/mounts".
std::vector<RemovableVolume> ListRemovableVolumes();

// The volume mounted at mountPoint (compared without trailing "/"); false when it is not one of
// ListRemovableVolumes.
bool FindRemovableVolume(const std::string& mountPoint, RemovableVolume& volume);
