// The MX-6300/6400 reader as the machine node meets it: devc_lumeql3u loaded through the plug-in loader
// over a fake system root whose USB disk holds the report folder; the four kinds of report compared field
// by field, the files it passes over, what it does to the disk, and clearing the report folder.

#include "RotorNode/records/centering_data.h"
#include "devices/devc_lumeql3/tests/lumeql3_reports.h"
#include "platform/disks/fake_disk_root.h"
#include "testsupport/reader_loader.h"

#include "testsupport/memory_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// Gives each test its own fake system with one instrument disk and a freshly loaded reader. Tests
// write report files with Put and read them back through the plug-in's public interface, so the
// disk search, the file reading and the parser are exercised together.
class LumeqL3Disk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeDiskRoot::Disk disk;
        // Vendor and model are padded with spaces; joined, they begin with the reader's drive
        // setting "KESTRON LUMEQ-".
        disk.Vendor = "KESTRON ";
        disk.Model = "LUMEQ-M         ";
        drive = root.AddDisk(disk);
        fs::create_directories(Reports());
        root.InstallUdisks();
        // A fatal failure here keeps the test body from running with a reader that did not load.
        ASSERT_TRUE(reader) << reader.loader->GetError();
        reader->LoadSettings();
    }

    fs::path Reports() const { return drive / "reports"; }

    void Put(const std::string& name, const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a Load. Binary mode keeps the bytes as built.
        std::ofstream(Reports() / name, std::ios::binary) << bytes;
    }

    std::vector<sCenteringData> Load()
    {
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(reader->Load(nullptr));
        return ListedReports(*reader);
    }

    // Writes the same file name every time, so a test that loops over cases replaces the previous
    // report and still finds exactly one. If none was read, the failure is noted and an empty
    // record comes back, which avoids taking the front of an empty list.
    sCenteringData LoadOne(const BinaryReport& report)
    {
        Put("report.bin", BinaryReportBytes(report));
        const std::vector<sCenteringData> records = Load();
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? sCenteringData() : records.front();
    }

    // The order of these members matters: the fake root exists before the reader is loaded and
    // outlives it, since destroying the reader can still unmount the disk.
    FakeDiskRoot root;
    fs::path drive;
    MemoryConfig config{wxString(), "/Lumeq-LM_SM"};
    LoadedCenteringReader reader{KESTRON_PROGRAM_DIR, "devc_lumeql3"};
};

// Flattens an entry into its four numbers in file order, so that one comparison covers it and a
// swapped pair of fields shows. There is no general definition; each entry type needs its own
// specialization.
template <class Entry>
std::array<double, 4> Values(const Entry& entry);

template <>
std::array<double, 4> Values(const sClockPosition& entry)
{
    return {entry.m1, entry.m2, entry.a1, entry.a2};
}

// The file stores both angles ahead of both offsets.
template <>
std::array<double, 4> Values(const sAlignmentResult& entry)
{
    return {entry.hAngle, entry.vAngle, entry.hOffset, entry.vOffset};
}

template <>
std::array<double, 4> Values(const sFootCorrection& entry)
{
    return {entry.hFoot1, entry.vFoot1, entry.hFoot2, entry.vFoot2};
}

using Four = std::array<double, 4>;

TEST_F(LumeqL3Disk, NamesLocationAndSettings)
{
    EXPECT_EQ(reader->GetName(), "Lumeq-LM_SM");
    EXPECT_EQ(reader->GetTitle(), "KESTRON MX-6300/6400");
    EXPECT_EQ(reader->GetDescription(), "KESTRON MX-6300/6400 - shaft alignment system");
    // The location joins the drive text, the folder and the mask.
    EXPECT_EQ(reader->GetLocation(), "KESTRON LUMEQ-:reports\\*.*");
    EXPECT_EQ(reader->GetRecordText(0), "");
    wxConfigBase::Get()->SetPath("/Copy"); // the host binds the reader under another group
    reader->SaveSettings();
    EXPECT_TRUE(config.Text().Contains("[Copy]\nDriveID=KESTRON LUMEQ-\nReportDir=reports\nFileMask=*.*\n"))
        << config.Text();
}

TEST_F(LumeqL3Disk, FootFieldByField)
{
    // Float n of the block, counted from 0, is 1.5 + n. Five tolerances come first, so
    // positions1[3] starts at float 5 + 12 = 17, which is 18.5, and result1 at float 5 + 32 = 37,
    // which is 38.5.
    const sCenteringData record = LoadOne(BinaryReport());
    EXPECT_EQ(record.reportId, "Pump 7");
    EXPECT_EQ(record.comment, "after repair");
    // Local time: the tests run in UTC.
    EXPECT_EQ(record.time.Format("%Y-%m-%d %H:%M:%S", wxDateTime::UTC), "2024-03-15 12:30:00");
    EXPECT_EQ(record.device, "KESTRON MX-6300");
    EXPECT_EQ(record.version, "2.05");
    EXPECT_EQ(record.deviceId, 1234);
    EXPECT_EQ(record.method, CENTERING_REVERSE);
    EXPECT_EQ(record.mounting, MOUNTING_FOOT);
    EXPECT_EQ(record.recordType, 2);
    const sFootPayload& foot = record.foot;
    EXPECT_EQ(foot.sizeA, 300);
    EXPECT_EQ(foot.sizeB, 3);
    EXPECT_EQ(foot.sizeC, 120);
    EXPECT_EQ(foot.sizeD, 90);
    // The file has 0x55 in these bytes, so a zero shows that they were skipped and not copied.
    EXPECT_EQ(foot.reserved[0], 0);
    EXPECT_EQ(foot.frot, 1480);
    EXPECT_EQ(foot.offsetGood, 1.5);
    EXPECT_EQ(foot.offsetBad, 2.5);
    EXPECT_EQ(foot.angleGood, 3.5);
    EXPECT_EQ(foot.angleBad, 4.5);
    EXPECT_EQ(foot.couplingSize, 5.5);
    EXPECT_EQ(Values(foot.positions1[0]), (Four{6.5, 7.5, 8.5, 9.5}));
    EXPECT_EQ(Values(foot.positions1[3]), (Four{18.5, 19.5, 20.5, 21.5}));
    EXPECT_EQ(Values(foot.positions2[0]), (Four{22.5, 23.5, 24.5, 25.5}));
    EXPECT_EQ(Values(foot.positions2[3]), (Four{34.5, 35.5, 36.5, 37.5}));
    EXPECT_EQ(Values(foot.result1), (Four{38.5, 39.5, 40.5, 41.5}));
    EXPECT_EQ(Values(foot.result2), (Four{42.5, 43.5, 44.5, 45.5}));
    EXPECT_EQ(Values(foot.feet1), (Four{46.5, 47.5, 48.5, 49.5}));
    EXPECT_EQ(Values(foot.feet2), (Four{50.5, 51.5, 52.5, 53.5}));
}

TEST_F(LumeqL3Disk, MethodFlag)
{
    // 0x80 has bit 0 clear, which tells a test for nonzero from a test of the lowest bit.
    for (const auto& [flag, method] : {std::pair<std::uint8_t, int>{0, CENTERING_REVERSE},
                                       {1, CENTERING_RIM_FACE},
                                       {0x80, CENTERING_RIM_FACE}})
    {
        BinaryReport report;
        report.method = flag;
        EXPECT_EQ(LoadOne(report).method, method) << int(flag);
    }
}

TEST_F(LumeqL3Disk, ModelCodes)
{
    // The six codes the reader knows; 0x4C and 0x4E share one name.
    const std::pair<std::uint16_t, const char*> cases[] = {{0x43, "KESTRON MX-6300"}, {0x45, "MX-6400-Ex"},
                                                           {0x4C, "MX-6400"},         {0x4E, "MX-6400"},
                                                           {0x4D, "KESTRON MX-6400"}, {0x53, "MX-6300"}};
    for (const auto& [code, device] : cases)
    {
        BinaryReport report;
        report.model = code;
        EXPECT_EQ(LoadOne(report).device, device) << code;
    }
}

TEST_F(LumeqL3Disk, FlangeBoltsUpToItsCount)
{
    BinaryReport report;
    report.kind = 1;
    const sCenteringData record = LoadOne(report);
    ASSERT_EQ(record.mounting, MOUNTING_FLANGE);
    const sFlangePayload& flange = record.flange;
    EXPECT_EQ(flange.sizeB, 3);
    EXPECT_EQ(Values(flange.result2), (Four{42.5, 43.5, 44.5, 45.5}));
    // The first list starts at float 45, so at 46.5, and the second nine floats later at 55.5. The
    // initializers leave the other six entries zero, which the record must match although the file
    // has numbers there, such as 49.5 in the fourth place.
    const double bolts1[9] = {46.5, 47.5, 48.5};
    const double bolts2[9] = {55.5, 56.5, 57.5};
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(flange.bolts1[i], bolts1[i]) << i;
        EXPECT_EQ(flange.bolts2[i], bolts2[i]) << i;
    }
}

TEST_F(LumeqL3Disk, MachineTrains)
{
    // No coupling is the smallest train, a single machine; two couplings show that each list
    // starts where the one before it ends.
    for (std::uint8_t couplings : {0, 2})
    {
        SCOPED_TRACE(int(couplings));
        BinaryReport report;
        report.kind = 2;
        report.couplings = couplings;
        const sCenteringData record = LoadOne(report);
        ASSERT_EQ(record.mounting, MOUNTING_TRAIN);
        const sTrainPayload& train = record.train;
        EXPECT_EQ(train.frot, 1480);
        EXPECT_EQ(train.offsetGood, 1.5);
        EXPECT_EQ(train.couplingSize, 5.5);
        EXPECT_EQ(train.couplingCount, couplings);
        EXPECT_EQ(train.referenceMode, 1);
        EXPECT_EQ(train.referenceFootA, 0);
        EXPECT_EQ(train.referenceFootB, 3);
        EXPECT_EQ(Values(train.moves[0]), (Four{6.5, 7.5, 8.5, 9.5}));
        EXPECT_EQ(train.sizes[0].a, 1);
        EXPECT_EQ(train.sizes[0].e, 5);
        EXPECT_EQ(train.sizes[0].reserved[0], 0);
        if (couplings == 0)
        {
            // One machine: one correction, one size entry and no coupling.
            EXPECT_EQ(Values(train.moves[1]), (Four{}));
            EXPECT_EQ(train.sizes[1].a, 0);
            EXPECT_EQ(Values(train.couplings[0]), (Four{}));
            continue;
        }
        // Three machines take twelve floats after the five tolerances: moves[2] starts at float
        // 13, so at 14.5, and the couplings at float 17, so at 18.5. Size entry 2 holds 21 to 25.
        EXPECT_EQ(Values(train.moves[2]), (Four{14.5, 15.5, 16.5, 17.5}));
        EXPECT_EQ(train.sizes[2].a, 21);
        EXPECT_EQ(train.sizes[2].e, 25);
        EXPECT_EQ(Values(train.couplings[0]), (Four{18.5, 19.5, 20.5, 21.5}));
        EXPECT_EQ(Values(train.couplings[1]), (Four{22.5, 23.5, 24.5, 25.5}));
        // One past the count, so nothing may have been written here.
        EXPECT_EQ(Values(train.couplings[2]), (Four{}));
    }
}

TEST_F(LumeqL3Disk, SoftFoot)
{
    BinaryReport report;
    report.kind = 3;
    const sCenteringData record = LoadOne(report);
    ASSERT_EQ(record.mounting, MOUNTING_SOFT_FOOT);
    EXPECT_EQ(record.softFoot.sizeA, 300);
    EXPECT_EQ(record.softFoot.sizeD, 90);
    // This kind has no frot and no tolerances, so the first entry already starts at 1.5 and the
    // fourth twelve floats later at 13.5.
    EXPECT_EQ(Values(record.softFoot.softFeet[0]), (Four{1.5, 2.5, 3.5, 4.5}));
    EXPECT_EQ(Values(record.softFoot.softFeet[3]), (Four{13.5, 14.5, 15.5, 16.5}));
}

struct PassedOverCase
{
    // Also serves as the file name, so two cases with the same name would overwrite each other.
    const char* name;
    BinaryReport report;
};

// With its defaults this gives a report that reads for kinds 0 to 3, so a case differs from a good
// one only in what it passes.
BinaryReport With(std::uint8_t kind, std::uint16_t model = 0x43, std::size_t cut = 0,
                  std::uint8_t couplings = 2)
{
    BinaryReport report;
    report.kind = kind;
    report.model = model;
    report.cut = cut;
    report.couplings = couplings;
    return report;
}

TEST_F(LumeqL3Disk, FailingFilesPassedOverTheOthersRead)
{
    BinaryReport tenBolts = With(1);
    // The second size is the flange's bolt count, here one more than the record holds.
    tenBolts.sizes[1] = 10;
    // A soft foot file has 68 + 76 = 144 bytes, so cutting 77 leaves 67, one less than the head.
    // The train of two couplings has 212; cutting 140 leaves 72, the head and only 4 of the
    // block's 28 fixed bytes. Thirty-two couplings make 1532 bytes, more than the longest report's
    // 1488. Kind 4 is written as long as a flange, so its length is not what fails.
    const PassedOverCase cases[] = {
        {"ModelD", With(0, 0x44)},
        {"KindFour", With(4)},
        {"ShorterThanTheHead", With(3, 0x43, 76 + 1)},
        {"FootBlockShort", With(0, 0x43, 1)},
        {"FlangeBlockShort", With(1, 0x43, 1)},
        {"SoftFootBlockShort", With(3, 0x43, 1)},
        {"TrainListsShort", With(2, 0x43, 1)},
        {"TrainBlockShort", With(2, 0x43, 24 + 16 * 3 + 12 * 3 + 16 * 2)},
        {"ThirtyTwoCouplings", With(2, 0x43, 0, 32)},
        {"TenBolts", tenBolts},
    };
    for (const PassedOverCase& c : cases)
        Put(c.name, BinaryReportBytes(c.report));
    // The longest report that reads, 1488 bytes, placed among the failing ones to show that they
    // do not stop the load. Its last coupling starts at float 5 + 128 + 120 = 253, hence 254.5, so
    // the file was read to its end.
    BinaryReport good = With(2, 0x53, 0, 31);
    good.name = "good";
    Put("good", BinaryReportBytes(good));
    const std::vector<sCenteringData> records = Load();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].reportId, "good");
    EXPECT_EQ(records[0].train.couplingCount, 31);
    EXPECT_EQ(Values(records[0].train.couplings[30]), (Four{254.5, 255.5, 256.5, 257.5}));
}

TEST_F(LumeqL3Disk, DateDigitsThatDoNotReadGiveAnInvalidTime)
{
    // In turn: 30 February, month 13, only eight digits with zero bytes after them, no digits at
    // all, and letters for the year. LoadOne also expects one record each time, so the report
    // itself must still be read.
    for (const char* date : {"2402301230", "2413151230", "24031524", "", "ab03151230"})
    {
        BinaryReport report;
        report.date = date;
        EXPECT_FALSE(LoadOne(report).time.IsValid()) << date;
    }
}

TEST_F(LumeqL3Disk, ReleaseKeepsTheDiskTheEndPowersItOff)
{
    Put("a", BinaryReportBytes(BinaryReport()));
    ASSERT_EQ(Load().size(), 1u);
    EXPECT_TRUE(reader->Release());
    // The log records the unmount and power-off commands, and Release may issue neither.
    EXPECT_EQ(root.UdisksLog(), "");
    // Deleting a single record is refused, and its file stays on the disk.
    EXPECT_FALSE(reader->DeleteRecord(0));
    EXPECT_TRUE(fs::exists(Reports() / "a"));
    // Destroys the reader but not the fixture, so the log can still be looked at. The partition
    // must be unmounted before the whole device is powered off, and the expected log fixes that
    // order.
    reader.reader.reset();
    EXPECT_EQ(root.UdisksLog(), "unmount --block-device /dev/sdb1 --no-user-interaction\n"
                                "power-off --block-device /dev/sdb --no-user-interaction\n");
}

TEST(LumeqL3Module, WithoutADiskNothingIsReleased)
{
    FakeDiskRoot root;
    root.InstallUdisks();
    // The inner scope ends the reader before the log is checked, so its destructor is covered too:
    // with no drive found it must run no command.
    MemoryConfig config(wxString(), "/Lumeq-LM_SM");
    {
        LoadedCenteringReader reader(KESTRON_PROGRAM_DIR, "devc_lumeql3");
        ASSERT_TRUE(reader) << reader.loader->GetError();
        reader->LoadSettings();
        EXPECT_TRUE(reader->Release());
        EXPECT_FALSE(reader->ClearDevice());
    }
    EXPECT_EQ(root.UdisksLog(), "");
}

TEST_F(LumeqL3Disk, ClearDeviceEmptiesTheReportFolderOnly)
{
    // The names cover an extension, none at all and one in capitals; the mask "*.*" has to take in
    // the name without a dot as well.
    for (const char* name : {"a.bin", "NODOT", "b.PIC"})
        Put(name, "x");
    // From here on come the things that must survive: a file in a subfolder, one at the top of the
    // drive, and one off the drive that a link in the report folder leads to.
    fs::create_directories(Reports() / "sub");
    std::ofstream(Reports() / "sub/kept") << "x";
    std::ofstream(drive / "top.bin") << "x";
    const fs::path outside = fs::path(root.Path()) / "home/keep";
    fs::create_directories(outside.parent_path());
    std::ofstream(outside) << "x";
    fs::create_symlink(outside, Reports() / "link");
    EXPECT_TRUE(reader->ClearDevice());
    EXPECT_FALSE(fs::exists(Reports() / "a.bin"));
    EXPECT_FALSE(fs::exists(Reports() / "NODOT"));
    EXPECT_FALSE(fs::exists(Reports() / "b.PIC"));
    EXPECT_TRUE(fs::exists(Reports() / "sub/kept"));
    EXPECT_TRUE(fs::exists(drive / "top.bin"));
    EXPECT_TRUE(fs::exists(outside));
    // A link is not a report: it stays, and so does what it leads to.
    EXPECT_TRUE(fs::is_symlink(Reports() / "link"));
}
} // namespace
