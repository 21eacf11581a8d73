// The MX-6200 reader as the machine node meets it: devc_mx-6200u loaded through the plug-in loader over a
// fake system root whose USB disk "MSD GO" holds the reports with their pictures; the records compared
// field by field, the reports it passes over, the disk left as it was, and clearing the report folder.

#include "RotorNode/records/centering_data.h"
#include "devices/devc_mx-6200/tests/mx6200_reports.h"
#include "platform/disks/fake_disk_root.h"
#include "testsupport/reader_loader.h"

#include "testsupport/log_capture.h"
#include "testsupport/memory_config.h"
#include "testsupport/scoped_locale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace
{
// Fixture in which each test writes files to the fake drive, lets the reader load them and
// compares the copies that Load returns. SetUp has to put the disk in place and load the settings
// first, because until LoadSettings runs the reader has neither a drive name nor a file mask to
// search with.
class MX6200Disk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeDiskRoot::Disk disk;
        // Vendor and model are padded with blanks to 8 and 16 characters, the fixed widths of a
        // SCSI inquiry, while the setting reads "MSD GO"; finding the disk therefore depends on
        // the padding being ignored.
        disk.Vendor = "MSD     ";
        disk.Model = "GO              ";
        drive = root.AddDisk(disk);
        root.InstallUdisks();
        // A fatal check, since the next line goes through the reader; the loader's own error text
        // says why the module did not load.
        ASSERT_TRUE(reader) << reader.loader->GetError();
        reader->LoadSettings();
    }

    // The report file name with its bytes and, with an extension, a picture beside it.
    void Put(const std::string& name, const std::string& bytes, const std::string& picture = ".bmp")
    {
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // the disk before any Load. Binary mode keeps the line ends exactly as the test chose
        // them.
        std::ofstream(drive / name, std::ios::binary) << bytes;
        // The picture takes the report's stem, so "UPPER.TXT" with ".BMP" gives "UPPER.BMP". Two
        // bytes of content are enough, even under ".jpg", as the tests look only at the picture's
        // path.
        if (!picture.empty())
            std::ofstream(drive / (fs::path(name).stem().string() + picture)) << "BM";
    }

    // The reports one Load reads, in the order listed.
    std::vector<sCenteringData> Load()
    {
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns records.
        EXPECT_TRUE(reader->Load(nullptr));
        // The records are held by value and taken before Release, so tests can go on using them
        // whatever the reader does next.
        const std::vector<sCenteringData> records = ListedReports(*reader);
        EXPECT_TRUE(reader->Release());
        return records;
    }

    // The one report of a file with report's text.
    sCenteringData LoadOne(const TextReport& report)
    {
        // The same name is used every time, so a test that calls this in a loop overwrites the
        // previous report and still finds exactly one.
        Put("report.txt", TextReportLines(report));
        const std::vector<sCenteringData> records = Load();
        EXPECT_EQ(records.size(), 1u);
        // Calling front() on an empty vector is undefined; a default record lets the caller's
        // comparisons fail in the ordinary way instead.
        return records.empty() ? sCenteringData() : records.front();
    }

    // Members are destroyed in reverse order, so the reader goes before the configuration and the
    // fake system root that it works on. Keep the reader last.
    FakeDiskRoot root;
    fs::path drive;
    MemoryConfig config{wxString(), "/MX-6200"};
    LoadedCenteringReader reader{KESTRON_PROGRAM_DIR, "devc_mx-6200"};
};

TEST_F(MX6200Disk, NamesLocationAndSettings)
{
    EXPECT_EQ(reader->GetName(), "MX-6200");
    EXPECT_EQ(reader->GetTitle(), "KESTRON MX-6200");
    EXPECT_EQ(reader->GetDescription(), "KESTRON MX-6200 - shaft alignment system");
    // The location is drive name, colon, folder, backslash and mask; with no folder set, the
    // backslash follows the colon directly.
    EXPECT_EQ(reader->GetLocation(), "MSD GO:\\*.txt");
    wxConfigBase::Get()->SetPath("/Copy"); // the host binds the reader under another group
    reader->SaveSettings();
    EXPECT_TRUE(config.Text().Contains("[Copy]\nDriveID=MSD GO\nReportDir=\nFileMask=*.txt\n"))
        << config.Text();

    // The new configuration takes the place of the fixture's for as long as it lives, so the
    // second LoadSettings reads these three values.
    MemoryConfig other("[MX-6200]\nDriveID=OTHER DISK\nReportDir=export\nFileMask=*.rep\n", "/MX-6200");
    reader->LoadSettings();
    EXPECT_EQ(reader->GetLocation(), "OTHER DISK:export\\*.rep");
}

// Does without the fixture, whose SetUp already calls LoadSettings and would hide the state right
// after construction.
TEST(MX6200Module, EmptySettingsUntilLoaded)
{
    LoadedCenteringReader reader(KESTRON_PROGRAM_DIR, "devc_mx-6200");
    ASSERT_TRUE(reader) << reader.loader->GetError();
    EXPECT_EQ(reader->GetLocation(), ":\\");
}

// Expects the default head values of TextReport, so it fits only reports whose head the test has
// left unchanged.
void ExpectHead(const sCenteringData& record)
{
    EXPECT_EQ(record.reportId, "Pump 12");
    EXPECT_EQ(record.device, "Fixturlaser NXA");
    EXPECT_EQ(record.deviceId, 4711);
    EXPECT_EQ(record.version, "3.9");
    EXPECT_EQ(record.comment, "");
    EXPECT_EQ(record.recordType, 2);
    // Local time: the tests run in UTC.
    EXPECT_EQ(record.time.Format("%Y-%m-%d %H:%M:%S", wxDateTime::UTC), "2024-03-15 12:30:00");
}

// The first measurement's clock positions are not in the file, and the second measurement is absent.
void ExpectPositions(const sCoupledPayload& payload)
{
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(payload.positions1[i].m1, 0) << i;
        // Indices 0 and 3 are the clock positions 0 and 9, which the parser sets to 100 as the
        // mark for not measured. The other two keep the zero of a fresh record.
        EXPECT_EQ(payload.positions2[i].m1, i == 0 || i == 3 ? 100 : 0) << i;
        EXPECT_EQ(payload.positions2[i].a1, 0) << i;
    }
    EXPECT_EQ(payload.result2.hAngle, 0);
    EXPECT_EQ(payload.result2.vOffset, 0);
}

// One row for a report with or without its "Diameter C" line. The file's angles are divided by the
// coupling size: 0.06 becomes 0.0006 over the default 100, but 0.0004 over 150.
struct HorizontalCase
{
    const char* name;
    bool diameter;
    double couplingSize;
    // Angles over the coupling diameter.
    double angleGood;
    double vAngle;
    double hAngle;
};

class MX6200Horizontal : public MX6200Disk, public ::testing::WithParamInterface<HorizontalCase>
{
};

TEST_P(MX6200Horizontal, FootRecord)
{
    const HorizontalCase& c = GetParam();
    TextReport report;
    // The two layouts also test the parser's line count. Without the diameter line, the failed
    // Take has already used up "Results", so one more skip reaches "Vertical Angle"; with it, two
    // lines remain to be skipped.
    report.diameter = c.diameter;
    const sCenteringData record = LoadOne(report);
    ExpectHead(record);
    EXPECT_EQ(record.method, CENTERING_REVERSE);
    EXPECT_EQ(record.mounting, MOUNTING_FOOT);
    const sFootPayload& foot = record.foot;
    EXPECT_EQ(foot.sizeC, 120);
    EXPECT_EQ(foot.sizeD, 100);
    // Not a line of the file but a sum: coupling to machine 100 plus machine to first foot 250.
    EXPECT_EQ(foot.sizeB, 350);
    EXPECT_EQ(foot.sizeA, 400);
    EXPECT_EQ(foot.frot, 0);
    EXPECT_EQ(foot.couplingSize, c.couplingSize);
    // Angles went through a division and may differ in the last bits, hence the tolerant
    // comparison. Offsets are only read or doubled, which is exact, so they are compared with
    // plain equality.
    EXPECT_DOUBLE_EQ(foot.angleGood, c.angleGood);
    EXPECT_DOUBLE_EQ(foot.angleBad, 2 * c.angleGood);
    EXPECT_EQ(foot.offsetGood, 0.04);
    EXPECT_EQ(foot.offsetBad, 0.08);
    EXPECT_DOUBLE_EQ(foot.result1.vAngle, c.vAngle);
    EXPECT_EQ(foot.result1.vOffset, -0.12);
    EXPECT_DOUBLE_EQ(foot.result1.hAngle, c.hAngle);
    EXPECT_EQ(foot.result1.hOffset, 0.08);
    EXPECT_EQ(foot.feet1.vFoot1, 0.30);
    EXPECT_EQ(foot.feet1.vFoot2, -0.45);
    EXPECT_EQ(foot.feet1.hFoot1, 0.21);
    EXPECT_EQ(foot.feet1.hFoot2, -0.33);
    EXPECT_EQ(foot.feet2.hFoot1, 0);
    ExpectPositions(foot);
    EXPECT_EQ(reader->GetRecordText(0), wxString::FromUTF8((drive / "report.bmp").string()));
    // Only one report was loaded, so index 1 is out of range and yields an empty text.
    EXPECT_EQ(reader->GetRecordText(1), "");
}

INSTANTIATE_TEST_SUITE_P(Diameter, MX6200Horizontal,
                         ::testing::Values(HorizontalCase{"Without", false, 100, 0.0005, 0.0006, 0.0009},
                                           HorizontalCase{"DiameterC150", true, 150, 0.05 / 150, 0.0004,
                                                          0.0006}),
                         [](const ::testing::TestParamInfo<HorizontalCase>& info)
                         { return std::string(info.param.name); });

TEST_F(MX6200Disk, VerticalGivesFlangeWithItsBolts)
{
    // Zero bolts is a valid count: the bolt loop does not run and the report still reads.
    for (int bolts : {3, 0})
    {
        SCOPED_TRACE(bolts);
        TextReport report;
        report.application = "Vertical";
        report.bolts = bolts;
        const sCenteringData record = LoadOne(report);
        ExpectHead(record);
        EXPECT_EQ(record.method, CENTERING_REVERSE);
        EXPECT_EQ(record.mounting, MOUNTING_FLANGE);
        const sFlangePayload& flange = record.flange;
        EXPECT_EQ(flange.sizeC, 90);
        EXPECT_EQ(flange.sizeD, 60);
        EXPECT_EQ(flange.sizeA, 300);
        // For a flange this field holds the number of bolts, whereas for a foot mounting it is a
        // distance.
        EXPECT_EQ(flange.sizeB, bolts);
        EXPECT_EQ(flange.couplingSize, 100);
        // A flange has no diameter line, so its angles are always divided by 100: 0.05 gives
        // 0.0005.
        EXPECT_DOUBLE_EQ(flange.angleGood, 0.0005);
        EXPECT_DOUBLE_EQ(flange.result1.vAngle, 0.0007);
        EXPECT_EQ(flange.result1.vOffset, -0.02);
        EXPECT_DOUBLE_EQ(flange.result1.hAngle, 0.0011);
        EXPECT_EQ(flange.result1.hOffset, 0.05);
        // The report writes bolt k as k.25. The remaining entries are zero, and the loop checks
        // all nine so that a value written past the count would show.
        const double expected[9] = {1.25, 2.25, 3.25};
        for (int k = 0; k < 9; ++k)
        {
            EXPECT_EQ(flange.bolts1[k], k < bolts ? expected[k] : 0.0) << k;
            EXPECT_EQ(flange.bolts2[k], 0) << k;
        }
        ExpectPositions(flange);
    }
}

// The parser returns as soon as it has the head and this application name, so the payload must
// keep the zeros of a fresh record.
TEST_F(MX6200Disk, SoftfootCarriesTheHeadOnly)
{
    TextReport report;
    report.application = "Softfoot";
    const sCenteringData record = LoadOne(report);
    ExpectHead(record);
    EXPECT_EQ(record.mounting, MOUNTING_SOFT_FOOT);
    EXPECT_EQ(record.softFoot.sizeA, 0);
    EXPECT_EQ(record.softFoot.softFeet[0].m1, 0);
    EXPECT_EQ(record.softFoot.softFeet[3].a2, 0);
}

struct HeadCase
{
    const char* name;
    const char* software;
    const char* version;
    int headLines;
    const char* speedLine;
    int frot;
};

class MX6200Head : public MX6200Disk, public ::testing::WithParamInterface<HeadCase>
{
};

// The distances only come out right when the head was as long as the reader took it to be.
TEST_P(MX6200Head, LongerHeadFromVersionFourOn)
{
    const HeadCase& c = GetParam();
    TextReport report;
    report.software = c.software;
    report.version = c.version;
    // Must agree with what the parser derives from software and version. If it skipped 3 of 5
    // lines, it would meet "Units: mm" where "Tolerance Angle:" is due and refuse the report.
    report.headLines = c.headLines;
    report.speedLine = c.speedLine;
    const sCenteringData record = LoadOne(report);
    EXPECT_EQ(record.version, c.version);
    EXPECT_EQ(record.foot.frot, c.frot);
    EXPECT_EQ(record.foot.sizeC, 120);
    EXPECT_EQ(record.foot.sizeA, 400);
    EXPECT_EQ(record.foot.feet1.hFoot2, -0.33);
}

// The speed is the mean of the numbers before the first and after the last dash: 1480 and 1500
// give 1490, while 1000 and 1003 give 1001, the half being cut off. When the speed line has
// another key, Take still uses it up, so the following lines stay in step and the speed remains 0.
// A different software name keeps the short head even at version 5.0.
INSTANTIATE_TEST_SUITE_P(
    Versions, MX6200Head,
    ::testing::Values(HeadCase{"Nxa40WithSpeed", "Fixturlaser NXA", "4.0", 5, "Rpm: 1480-1500", 1490},
                      HeadCase{"Nxa40SpeedRange", "Fixturlaser NXA", "4.2", 5, "Rpm: 1000 - 1001 - 1003",
                               1001},
                      // A line other than the speed is passed over.
                      HeadCase{"Nxa40WithoutSpeed", "Fixturlaser NXA", "4.0", 5, "Speed: not measured", 0},
                      HeadCase{"Nxa39", "Fixturlaser NXA", "3.9", 3, "", 0},
                      HeadCase{"Nxa101", "Fixturlaser NXA", "10.1", 3, "", 0},
                      HeadCase{"OtherSoftware", "Fixturlaser GO", "5.0", 3, "", 0}),
    [](const ::testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.name); });

TEST_F(MX6200Disk, TextInItsEncodings)
{
    TextReport report;
    // The soft-foot form is enough here, since only the name in the head is compared.
    report.application = "Softfoot";
    // Code page 1251 without a byte-order mark, UTF-8 with one, and LF line ends.
    report.filename = "\xCD\xE0\xF1\xEE\xF1 3";
    Put("a.txt", TextReportLines(report));
    report.filename = "Насос 4";
    // The mark stands before "Filename:", so decoding has to remove it or the first line would not
    // begin with its key.
    Put("b.txt", "\xEF\xBB\xBF" + TextReportLines(report));
    report.filename = "Насос 5";
    report.lineEnd = "\n";
    Put("c.txt", TextReportLines(report));
    // The one byte code page 1251 leaves undefined costs that character only, not the report.
    report.filename = "\xCD\xE0\x98 6";
    // The library's conversion returns an empty text for these bytes, which sends the parser to
    // its own code page decoding.
    Put("d.txt", TextReportLines(report));
    const std::vector<sCenteringData> records = Load();
    // Fatal, because the lines below index four records; they rely on the reports being listed by
    // file name.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].reportId, wxString::FromUTF8("Насос 3"));
    EXPECT_EQ(records[1].reportId, wxString::FromUTF8("Насос 4"));
    EXPECT_EQ(records[2].reportId, wxString::FromUTF8("Насос 5"));
    EXPECT_EQ(records[3].reportId, wxString::FromUTF8("На\uFFFD 6"));
}

TEST_F(MX6200Disk, NumbersInTheCLocaleUnderADecimalComma)
{
    for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8"})
    {
        // Under these locales the plain C conversion stops at the point and would read "0.04" as
        // 0; the parser avoids that by passing a C locale of its own.
        ScopedLocale locale(name);
        const sCenteringData record = LoadOne(TextReport());
        EXPECT_EQ(record.foot.offsetGood, 0.04) << name;
        EXPECT_EQ(record.foot.feet1.vFoot2, -0.45) << name;
    }
}

TEST_F(MX6200Disk, PicturesInAnyCaseNamesInAnyCase)
{
    const std::string text = TextReportLines(TextReport());
    Put("UPPER.TXT", text, ".BMP");
    Put("photo.txt", text, ".jpg");
    Put("both.txt", text, ".jpg");
    // Writes the same report again just to add a second picture; the bitmap is then preferred to
    // the JPEG.
    Put("both.txt", text, ".bmp");
    // Has a picture too, so only the file mask keeps it out of the count.
    Put("other.rep", text);
    ASSERT_EQ(Load().size(), 3u);
    const wxString folder = wxString::FromUTF8(drive.string()) + "/";
    // Capitals sort before small letters, which puts "UPPER" ahead of "both" and "photo".
    EXPECT_EQ(reader->GetRecordText(0), folder + "UPPER.BMP");
    EXPECT_EQ(reader->GetRecordText(1), folder + "both.bmp");
    EXPECT_EQ(reader->GetRecordText(2), folder + "photo.jpg");
    EXPECT_EQ(reader->GetRecordText(3), "");
}

struct PassedOverCase
{
    const char* name;
    TextReport report;
    bool picture;
};

// Lets a case in the table below state just its difference from the default report, inside an
// initializer.
TextReport Changed(std::function<void(TextReport&)> change)
{
    TextReport report;
    change(report);
    return report;
}

TEST_F(MX6200Disk, FailingReportsPassedOverTheOthersRead)
{
    // Each row breaks one condition. "horizontal" fails because application names are compared
    // with case. With a head of 2 lines, the skip of 3 swallows "Tolerance Angle:", and the next
    // line read is "Tolerance Offset:", which has the wrong key.
    const PassedOverCase cases[] = {
        {"NoPicture", TextReport(), false},
        {"MissingKeyLine", Changed([](TextReport& r) { r.without = {"Tolerance Offset:"}; }), true},
        {"MissingHeadLine", Changed([](TextReport& r) { r.without = {"DU serialno:"}; }), true},
        {"OtherApplication", Changed([](TextReport& r) { r.application = "horizontal"; }), true},
        {"MissingBoltLine",
         Changed(
             [](TextReport& r)
             {
                 r.application = "Vertical";
                 // The count line still says 3, so the loop asks for a third bolt and finds the
                 // report ended.
                 r.without = {"Bolt3"};
             }),
         true},
        {"TenBolts",
         Changed(
             [](TextReport& r)
             {
                 r.application = "Vertical";
                 // All ten bolt lines are present; the count alone, above the limit of nine, makes
                 // the parser refuse the report before it stores any bolt.
                 r.bolts = 10;
             }),
         true},
        {"ShortHead", Changed([](TextReport& r) { r.headLines = 2; }), true},
        {"Empty", Changed([](TextReport& r) { r.without = {""}; }), true},
    };
    int n = 0;
    for (const PassedOverCase& c : cases)
        Put("bad" + std::to_string(n++) + ".txt", TextReportLines(c.report), c.picture ? ".bmp" : "");
    TextReport good;
    good.filename = "good";
    // Sorts after the "bad" files, so it is found only if a failing report does not end the scan.
    Put("good.txt", TextReportLines(good));
    const std::vector<sCenteringData> records = Load();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].reportId, "good");
}

TEST_F(MX6200Disk, DateThatDoesNotReadGivesAnInvalidTime)
{
    // The first and third dates match the pattern but name no real day or hour. The second stops
    // at the first point, after one number of five.
    for (const char* date : {"2024-02-30 12:00", "15.03.2024 12:30", "2024-03-15 24:00", ""})
    {
        TextReport report;
        report.date = date;
        // LoadOne also expects one record, so an unreadable date must not cost the report.
        EXPECT_FALSE(LoadOne(report).time.IsValid()) << date;
    }
}

TEST_F(MX6200Disk, DiskLeftAsItWasNoSingleReportDeleted)
{
    Put("a.txt", TextReportLines(TextReport()));
    ASSERT_EQ(Load().size(), 1u);
    // Index 0 is a loaded report and 5 is out of range; both are refused alike.
    EXPECT_FALSE(reader->DeleteRecord(0));
    EXPECT_FALSE(reader->DeleteRecord(5));
    EXPECT_TRUE(fs::exists(drive / "a.txt"));
    EXPECT_EQ(reader->GetCount(), 1);
    // The reader is destroyed before the log is read, so requests made during its teardown would
    // show up as well.
    reader.reader.reset();
    EXPECT_EQ(root.UdisksLog(), "");
}

TEST_F(MX6200Disk, ClearDeviceRemovesTheMatchingFilesOnly)
{
    // Not a readable report, which shows that clearing goes by file name and not by content.
    Put("a.txt", "x");
    Put("B.TXT", "x");
    fs::create_directories(drive / "sub");
    std::ofstream(drive / "sub/c.txt") << "x";
    EXPECT_TRUE(reader->ClearDevice());
    EXPECT_FALSE(fs::exists(drive / "a.txt"));
    // The mask "*.txt" matches without regard to case when clearing, just as it does when loading.
    EXPECT_FALSE(fs::exists(drive / "B.TXT"));
    EXPECT_TRUE(fs::exists(drive / "a.bmp"));
    EXPECT_TRUE(fs::exists(drive / "B.bmp"));
    EXPECT_TRUE(fs::exists(drive / "sub/c.txt"));
}

TEST_F(MX6200Disk, SettingsThatLeaveTheDiskDeleteNothing)
{
    const fs::path outside = fs::path(root.Path()) / "home";
    fs::create_directories(outside);
    // The name matches the default mask, so it would be deleted if a setting led the reader to
    // this folder.
    std::ofstream(outside / "keep.txt") << "x";
    Put("a.txt", "x");
    LogCapture log;
    for (const char* settings : {"ReportDir=../home\n", "ReportDir=/tmp\n", "ReportDir=\\\\home\n",
                                 "FileMask=../home/*.txt\n", "FileMask=\n"})
    {
        // Lives for one pass of the loop, so LoadSettings has to run inside it; keys not given
        // fall back to their defaults, which keeps the drive findable.
        MemoryConfig other(wxString("[MX-6200]\n") + settings, "/MX-6200");
        reader->LoadSettings();
        EXPECT_FALSE(reader->ClearDevice()) << settings;
    }
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(fs::exists(drive / "a.txt"));
    EXPECT_TRUE(log.HasErrorContaining("leads off the instrument's disk"));
}

TEST_F(MX6200Disk, MissingReportFolder)
{
    MemoryConfig other("[MX-6200]\nReportDir=export\n", "/MX-6200");
    reader->LoadSettings();
    // The disk is there and only its folder is missing, so Load fails outright instead of letting
    // the user pick files.
    EXPECT_FALSE(reader->Load(nullptr));
    EXPECT_FALSE(reader->ClearDevice());
}
} // namespace
