// The disk helpers over a fake system root: which drive an id finds, what a release does, the code page
// of the disk's texts and the folder that deletes are kept in.

#include "devices/disk/disk_folder.h"
#include "devices/disk/disk_text.h"
#include "devices/disk/drive_helpers.h"
#include "platform/disks/fake_disk_root.h"

#include "testsupport/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// One search: id, length and filter go to FindDriveById unchanged, and name labels the case in the
// test output.
struct FindCase
{
    const char* name;
    const char* id;
    std::size_t length;
    std::uint16_t filter;
    // Index of the disk expected (0 sdb, 1 sdc), -1 none.
    int found;
};

class FindDrive : public ::testing::TestWithParam<FindCase>
{
};

TEST_P(FindDrive, Matches)
{
    const FindCase& c = GetParam();
    FakeDiskRoot root;
    FakeDiskRoot::Disk other;
    other.Name = "sdc";
    other.Vendor = "KESTRON ";
    other.Model = "QT-5820         ";
    other.Revision = "0002";
    // The braces are evaluated in order, so the default disk becomes index 0 and sdc index 1, as
    // found expects.
    const std::string mounts[] = {root.AddDisk(FakeDiskRoot::Disk{}), root.AddDisk(other)};
    FakeDiskRoot::Disk fixed;
    // This disk keeps the same default text as sdb and its name sorts ahead, so if it counted, a
    // search for the full id would give its mount instead.
    fixed.Name = "sda";
    fixed.Usb = false;
    root.AddDisk(fixed);

    // A marker value, to show that a failed search leaves the path unwritten.
    wxString path = "untouched";
    wxString revision;
    const bool found = FindDriveById(c.id, path, c.length, c.filter, &revision);
    if (c.found < 0)
    {
        EXPECT_FALSE(found);
        EXPECT_EQ(path, "untouched");
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(path, wxString::FromUTF8(mounts[c.found]) + "/");
    // Checked only after a match, since a failed search overwrites the revision too. For the
    // second disk the value passes from "0003" to "0002" as the search moves on.
    EXPECT_EQ(revision, c.found == 0 ? "0003" : "0002");
}

// "KESTRON QT-5810" has 7 + 1 + 7 = 15 characters. Comparing 13 fits both disks and must give the
// first; comparing 16 runs past the text and must fail. Filter 0x04 shares no bit with
// kDriveRemovable, which is 2.
INSTANTIATE_TEST_SUITE_P(Cases, FindDrive,
                         ::testing::Values(FindCase{"FullId", "KESTRON QT-5810", 15, 0, 0},
                                           FindCase{"SecondDisk", "KESTRON QT-5820", 15, 0, 1},
                                           FindCase{"PrefixOfBoth", "KESTRON QT-58", 13, 0, 0},
                                           FindCase{"LongerThanText", "KESTRON QT-5810X", 16, 0, -1},
                                           FindCase{"RemovableFilter", "KESTRON QT-5820", 15, kDriveRemovable,
                                                    1},
                                           FindCase{"FixedFilterOnly", "KESTRON QT-5810", 15, 0x04, -1},
                                           // A generic id would hand over whichever disk answers first.
                                           FindCase{"EmptyIdRefused", "", 0, 0, -1},
                                           FindCase{"ZeroLengthRefused", "KESTRON", 0, 0, -1},
                                           FindCase{"OnlyUsbDisksCount", "ATA", 3, 0, -1}),
                         [](const ::testing::TestParamInfo<FindCase>& info)
                         { return std::string(info.param.name); });

// A vendor of blanks is trimmed to nothing, so the text is the product alone.
TEST(FindDriveText, VendorOrProductAlone)
{
    FakeDiskRoot root;
    FakeDiskRoot::Disk noVendor;
    noVendor.Vendor = "        ";
    noVendor.Model = "QT-5810 ";
    const std::string mount = root.AddDisk(noVendor);
    wxString path;
    EXPECT_TRUE(FindDriveById("QT-5810", path, 7, 0, nullptr));
    EXPECT_EQ(path, wxString::FromUTF8(mount) + "/");
    // The joining blank appears only between two non-empty parts, so an id starting with a blank
    // must not match here.
    EXPECT_FALSE(FindDriveById(" QT-5810", path, 8, 0, nullptr));
}

TEST(ReleaseDrive, ThroughUdisksAndOnlyForRemovableUsbVolumes)
{
    FakeDiskRoot root;
    const std::string mount = root.AddDisk(FakeDiskRoot::Disk{});
    root.InstallUdisks();
    EXPECT_TRUE(ReleaseVolume(wxString::FromUTF8(mount) + "/", 600, true));
    // The expected log fixes the order and the targets: first the partition sdb1 is unmounted,
    // then the whole disk sdb is powered off.
    EXPECT_EQ(root.UdisksLog(), "unmount --block-device /dev/sdb1 --no-user-interaction\n"
                                "power-off --block-device /dev/sdb --no-user-interaction\n");
    // Flushing needs the volume to be found, so this also relies on the fake root still listing it
    // after the release above.
    EXPECT_TRUE(FlushVolume(wxString::FromUTF8(mount) + "/"));
    // An ordinary folder is no removable USB volume, so neither call may succeed on it.
    EXPECT_FALSE(ReleaseVolume("/tmp/", 600, false));
    EXPECT_FALSE(FlushVolume("/tmp/"));
}

TEST(DiskText, CodePage1251WhateverTheLocale)
{
    const wxString text = wxString::FromUTF8("Насос №1");
    const std::string bytes = ToDiskText(text);
    // The literal is split before "1" because a hex escape takes every hex digit that follows:
    // "\xB91" would be read as one escape.
    EXPECT_EQ(bytes, "\xCD\xE0\xF1\xEE\xF1 \xB9"
                     "1");
    EXPECT_EQ(FromDiskText(bytes.data(), bytes.size()), text);
    // Zero-padded fields end at their first zero byte.
    EXPECT_EQ(FromDiskText("P1\0\0junk", 8), "P1");
    // The euro sign has a place in the code page, 0x88, while the check mark has none and becomes
    // "?" without spoiling its neighbour.
    EXPECT_EQ(ToDiskText(wxString::FromUTF8("€✓")), "\x88?");
    // The one byte the code page leaves undefined costs itself, not the machine's whole name.
    EXPECT_EQ(FromDiskText("\xCD\x98-1", 4), wxString::FromUTF8("Н\xEF\xBF\xBD-1"));
}

struct SettingCase
{
    const char* setting;
    bool confined;
};

TEST(DiskFolder, SettingsThatLeaveTheDriveAreRefused)
{
    // "a\\..\\b" would stay below the drive, yet any ".." part is refused; "..reports" passes
    // because the parts are compared whole.
    const SettingCase cases[] = {{"reports", true},  {"data/reports", true},   {"*.*", true},
                                 {"", false},        {"/etc", false},          {"\\reports", false},
                                 {"..", false},      {"reports/../..", false}, {"a\\..\\b", false},
                                 {"..reports", true}};
    for (const SettingCase& c : cases)
        EXPECT_EQ(IsConfinedSetting(c.setting), c.confined) << c.setting;
}

TEST(DiskFolder, DeletesOnlyInsideTheInstrumentsFolder)
{
    FakeDiskRoot root;
    const fs::path drive = root.AddDisk(FakeDiskRoot::Disk{});
    const fs::path outside = fs::path(root.Path()) / "home";
    fs::create_directories(drive / "reports/12/0");
    std::ofstream(drive / "reports/12/0/001.pnt") << "x";
    fs::create_directories(outside / "keep");
    // Two links to the same outside folder: this one is a deletion target within the reports
    // folder, the next serves as the folder setting itself.
    fs::create_symlink(outside, drive / "reports/13");
    fs::create_symlink(outside, drive / "elsewhere");
    const wxString drivePath = wxString::FromUTF8(drive.string()) + "/";
    const wxString folder = drivePath + "reports";

    LogCapture log;
    // Deleting a folder takes its nested content along: 12 holds 0/001.pnt.
    EXPECT_TRUE(RemoveInsideFolder(drivePath, folder, folder + "/12"));
    EXPECT_FALSE(fs::exists(drive / "reports/12"));
    // Nothing named 99 exists, which counts as done rather than as a failure.
    EXPECT_TRUE(RemoveInsideFolder(drivePath, folder, folder + "/99"));
    // A link inside goes as a link; what it points to stays.
    EXPECT_TRUE(RemoveInsideFolder(drivePath, folder, folder + "/13"));
    EXPECT_TRUE(fs::exists(outside / "keep"));
    // The folder itself is refused, since a target has to lie strictly inside it.
    EXPECT_FALSE(RemoveInsideFolder(drivePath, folder, folder));
    // Climbs from reports to the drive and two levels beyond; the canonical path reveals that.
    EXPECT_FALSE(RemoveInsideFolder(drivePath, folder, folder + "/../../.."));
    // A folder setting that resolves off the drive confines nothing.
    EXPECT_FALSE(RemoveInsideFolder(drivePath, drivePath + "elsewhere", drivePath + "elsewhere/keep"));
    EXPECT_TRUE(fs::exists(outside / "keep"));
    EXPECT_TRUE(log.HasErrorContaining("Refused to delete"));
}
TEST(DiskFolder, FolderOnTheDriveOnceLinksAreResolved)
{
    FakeDiskRoot root;
    const fs::path drive = root.AddDisk(FakeDiskRoot::Disk{});
    const fs::path outside = fs::path(root.Path()) / "home";
    fs::create_directories(drive / "reports");
    fs::create_directories(outside);
    fs::create_symlink(outside, drive / "elsewhere");
    // Unlike "elsewhere", this link stays on the drive and so has to be accepted.
    fs::create_symlink(drive / "reports", drive / "alias");
    std::ofstream(drive / "file") << "x";
    const wxString drivePath = wxString::FromUTF8(drive.string()) + "/";

    LogCapture log;
    EXPECT_EQ(FolderOnDrive(drivePath, "reports"), drivePath + "reports");
    // The result is the joined path, not the resolved one: the link's name is kept.
    EXPECT_EQ(FolderOnDrive(drivePath, "alias"), drivePath + "alias");
    // "." resolves to the drive itself, which is allowed as a folder.
    EXPECT_EQ(FolderOnDrive(drivePath, "."), drivePath + ".");
    EXPECT_TRUE(log.Errors().empty());
    // A missing folder and a plain file give an empty result without a log entry.
    for (const char* setting : {"missing", "file"})
        EXPECT_EQ(FolderOnDrive(drivePath, setting), "") << setting;
    // "elsewhere" passes the textual check and fails only once its link is resolved; the other two
    // are refused before the disk is looked at.
    for (const char* setting : {"elsewhere", "../home", "/etc"})
        EXPECT_EQ(FolderOnDrive(drivePath, setting), "") << setting;
    // One error for each of the three settings that leave the drive; "missing" and "file" added
    // none.
    EXPECT_EQ(log.Errors().size(), 3u);
}
} // namespace
