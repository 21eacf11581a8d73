// The name of a newly arrived volume: its disk's vendor and product once the volume is mounted, the device
// path when no try finds it.

#include "platform/devnotify/volume_text.h"
#include "platform/disks/fake_disk_root.h"

#include <gtest/gtest.h>

TEST(VolumeText, TheDisksVendorAndProductOrTheDevicePath)
{
    FakeDiskRoot root;
    root.AddDisk(FakeDiskRoot::Disk());
    FakeDiskRoot::Disk unnamed;
    unnamed.Name = "sdc";
    unnamed.Vendor = "        ";
    unnamed.Model = "STICK  ";
    root.AddDisk(unnamed);
    EXPECT_EQ(VolumeText("/dev/sdb1", 1, 0), "KESTRON QT-5810");
    EXPECT_EQ(VolumeText("/dev/sdc1", 1, 0), "STICK");
    EXPECT_EQ(VolumeText("/dev/sdd1", 3, 1), "/dev/sdd1");
}
