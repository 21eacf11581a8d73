// The removable USB volumes and their release over a fake root: which disks count, what they report, and
// the udisksctl calls of a release.

#include "platform/disks/fake_disk_root.h"
#include "platform/disks/removable_disks.h"
#include "platform/disks/volume_release.h"

#include <gtest/gtest.h>

namespace
{
// Each rejected disk fails exactly one condition: sda is removable but not on USB, sdd is on USB
// but not removable. Both are mounted, so a missing check would show up as an extra volume.
TEST(RemovableVolumes, OnlyRemovableUsbDisksInNameOrder)
{
    FakeDiskRoot root;
    FakeDiskRoot::Disk fixed;
    fixed.Name = "sda";
    fixed.Usb = false;
    root.AddDisk(fixed);
    FakeDiskRoot::Disk usbHardDisk;
    usbHardDisk.Name = "sdd";
    usbHardDisk.Removable = false;
    root.AddDisk(usbHardDisk);
    FakeDiskRoot::Disk whole;
    whole.Name = "sdc";
    whole.Partition = false;
    whole.Revision = "0001";
    const std::string third = root.AddDisk(whole);
    // sdb is added after sdc and so stands later in the mount table, yet it must come first in the
    // result. That proves the order comes from the disk names.
    const std::string second = root.AddDisk(FakeDiskRoot::Disk{});

    const std::vector<RemovableVolume> volumes = ListRemovableVolumes();
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].Device, "/dev/sdb1");
    EXPECT_EQ(volumes[0].DiskDevice, "/dev/sdb");
    EXPECT_EQ(volumes[0].MountPoint, second);
    EXPECT_EQ(volumes[0].Vendor, "KESTRON ");
    EXPECT_EQ(volumes[0].Model, "QT-5810         ");
    EXPECT_EQ(volumes[0].Revision, "0003");
    EXPECT_EQ(volumes[1].Device, "/dev/sdc");
    EXPECT_EQ(volumes[1].MountPoint, third);
    EXPECT_EQ(volumes[1].Revision, "0001");
}

TEST(RemovableVolumes, EscapedBlanksOfTheMountTable)
{
    FakeDiskRoot root;
    const std::string mountPoint = root.AddDisk(FakeDiskRoot::Disk{});
    // Rewrite the table as the kernel writes a mount point with a blank.
    FILE* table = std::fopen((root.Path() + "/proc/self/mounts").c_str(), "w");
    ASSERT_NE(table, nullptr);
    // The doubled backslash puts "\040" into the table, followed by the plain digits "5810". This
    // also checks that the decoder takes three digits and no more.
    std::fprintf(table, "/dev/sdb1 %s/QT\\0405810 vfat rw 0 0\n", root.Path().c_str());
    std::fclose(table);

    RemovableVolume volume;
    // The trailing "/" of the question must not matter, while the reported mount point comes back
    // without it.
    EXPECT_TRUE(FindRemovableVolume(root.Path() + "/QT 5810/", volume));
    EXPECT_EQ(volume.MountPoint, root.Path() + "/QT 5810");
    // The rewritten table no longer lists the original mount point, though its folder still
    // exists.
    EXPECT_FALSE(FindRemovableVolume(mountPoint, volume));
}

TEST(VolumeRelease, UnmountsThenPowersOffThroughUdisks)
{
    FakeDiskRoot root;
    const std::string mountPoint = root.AddDisk(FakeDiskRoot::Disk{});
    root.InstallUdisks();

    EXPECT_TRUE(ReleaseRemovableVolume(mountPoint, 600, false));
    EXPECT_EQ(root.UdisksLog(), "unmount --block-device /dev/sdb1 --no-user-interaction\n");
    // The fake udisksctl only logs and leaves the mount table alone, so the same volume can be
    // released a second time. The log keeps growing, which is why the next check expects the first
    // call's line again.
    EXPECT_TRUE(ReleaseRemovableVolume(mountPoint + "/", 600, true));
    EXPECT_EQ(root.UdisksLog(), "unmount --block-device /dev/sdb1 --no-user-interaction\n"
                                "unmount --block-device /dev/sdb1 --no-user-interaction\n"
                                "power-off --block-device /dev/sdb --no-user-interaction\n");
}

TEST(VolumeRelease, Failures)
{
    FakeDiskRoot root;
    FakeDiskRoot::Disk fixed;
    fixed.Name = "sda";
    fixed.Usb = false;
    const std::string fixedMount = root.AddDisk(fixed);
    const std::string mountPoint = root.AddDisk(FakeDiskRoot::Disk{});

    // Without udisksctl nothing can unmount.
    EXPECT_FALSE(ReleaseRemovableVolume(mountPoint, 600, false));
    // Syncing needs just the mounted folder, so it works without udisksctl.
    EXPECT_TRUE(SyncVolume(mountPoint));

    root.InstallUdisks();
    // The fixed disk is turned down before udisksctl is started, so the log stays empty.
    EXPECT_FALSE(ReleaseRemovableVolume(fixedMount, 600, true));
    EXPECT_EQ(root.UdisksLog(), "");

    // A volume that stays busy: 20 attempts, 1 ms apart, and no power-off.
    root.InstallUdisks(1);
    // 20 ms over 20 attempts makes pauses of 1 ms, which keeps the test short.
    EXPECT_FALSE(ReleaseRemovableVolume(mountPoint, 20, true));
    size_t lines = 0;
    // The script writes one line per call, so the line ends count the attempts.
    for (char c : root.UdisksLog())
        lines += c == '\n';
    EXPECT_EQ(lines, 20u);
    EXPECT_EQ(root.UdisksLog().find("power-off"), std::string::npos);
}
} // namespace
