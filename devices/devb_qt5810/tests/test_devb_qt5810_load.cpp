// A route load into the QT-5810 through the module: the folders, descript.ini and 56-byte point headers
// that the instrument reads, byte for byte, at each firmware level.

#include "devices/devb_qt5810/tests/qt5810_disk.h"

#include "testsupport/log_capture.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// The whole file as bytes. Binary mode keeps "\r\n" as it is on hosts that translate line ends. A
// file that can't be opened gives an empty string, which the callers' comparisons of size and
// content then report.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two lower-case digits for each byte, so that a differing header can be read in the test's
// output.
std::string Hex(const std::string& bytes)
{
    std::string text;
    char two[4];
    // The unsigned type matters: as a negative char, the byte 0xcd would be widened with its sign
    // and print as "ffffffcd" instead of "cd". The buffer holds the two digits and the closing
    // zero.
    for (unsigned char c : bytes)
    {
        std::snprintf(two, sizeof two, "%02x", c);
        text += two;
    }
    return text;
}

// Builds one record as the host hands it over. The rate is stored as its inverse, the sampling
// interval: 2560 Hz becomes Dt = 1/2560, and the module has to turn it back for the header. The
// machine's name is decoded from UTF-8 because one of them is Cyrillic; the point names are plain
// ASCII.
sRoutePointData Point(const char* machine, const char* point, char kind, std::uint8_t flags, int length,
                      double rate, int averages, double rotFreq)
{
    sRoutePointData record;
    record.MachineText = wxString::FromUTF8(machine);
    record.PointText = point;
    record.SubType = kind;
    record.Unit = 'A';
    record.Flags = flags;
    record.Length = length;
    record.Dt = 1.0 / rate;
    record.Averages = static_cast<std::int16_t>(averages);
    record.RotFreq = rotFreq;
    return record;
}

// Route 12: machine "Насос-1" with a raw record (window 3, synchronous start) and its envelope record
// (window 2, filter 500.7 Hz), machine "M-2" with one raw record. Route 13: one machine, one record.
void HandOver(wxDeviceMBase& collector)
{
    sRouteData first;
    first.ID = 12;
    first.ShortName = wxString::FromUTF8("Линия A");
    first.LongName = "Pumps hall";
    // In the host's flags the low digit is the window and 0x80 the synchronous start. 0x83 on this
    // raw record becomes 0x32 in a header of revision 0003: window 3 in the upper four bits of the
    // byte, and 2 for the start.
    first.Points.push_back(Point("Насос-1", "P1", 'R', 0x83, 1024, 2560, 2, 1480));
    // The last argument reaches the header for this envelope record, cut to the whole number 500
    // (f401 in low-byte-first order). The raw records pass 1480, 2950 and 0 there, and their field
    // stays 0.
    first.Points.push_back(Point("Насос-1", "P1", 'E', 0x02, 512, 1280, 1, 500.7));
    first.Points.push_back(Point("M-2", "P2", 'R', 0x05, 2048, 25600, 4, 2950));
    collector.AddRoute(first);
    // No LongName is set, so the second line of this route's descript.ini is expected to be empty
    // but present.
    sRouteData second;
    second.ID = 13;
    second.ShortName = "Line B";
    second.Points.push_back(Point("M-3", "P9", 'R', 0x01, 512, 512, 1, 0));
    collector.AddRoute(second);
}

struct LoadCase
{
    const char* firmware;
    // descript.ini of route 12 and the point files of both routes below "reports", with their headers.
    const char* description;
    // Path below the report folder, then the whole file as 112 hex digits. The number in the name
    // counts through the route and doesn't restart at the next machine, hence "12/1/003.pnt" for
    // the first point of machine 1.
    std::vector<std::pair<const char*, const char*>> files;
};

// Texts of the header: "Насос-1" in code page 1251, then "P1", "M-2", "P2", "M-3", "P9", zero-padded.
#define MACHINE1 "cde0f1eef12d31000000000000000000"
#define MACHINE2 "4d2d3200000000000000000000000000"
#define MACHINE3 "4d2d3300000000000000000000000000"
#define POINT1 "5031000000000000"
#define POINT2 "5032000000000000"
#define POINT9 "5039000000000000"
// Twelve bytes, all zero in a freshly loaded point. With 16 bytes for the machine and 8 for the
// point they make 36; the fields after them take 2 + 2 + 4 + 4 + 2 + 2 + 4 = 20, which gives the
// 56 of the file.
#define NODATE "000000000000000000000000"

// Numbers are stored low byte first: "00040000" is 1024 samples, "000a0000" is 2560 Hz and
// "00640000" is 25600 Hz. Revision 0001 puts the points straight into the route folder and lists
// no machines. From 0002 on each machine has a numbered folder, and descript.ini names it by the
// same number. Up to 0002 the first field holds nothing but the envelope bit, so the windows of
// the records don't show there.
const LoadCase kCases[] = {
    {"0001",
     "\xCB\xE8\xED\xE8\xFF A\r\nPumps hall\r\n",
     {{"12/001.pnt", MACHINE1 POINT1 NODATE "0000"
                                            "0000"
                                            "00040000"
                                            "000a0000"
                                            "0200"
                                            "0200"
                                            "00000000"},
      {"12/002.pnt", MACHINE1 POINT1 NODATE "0100"
                                            "f401"
                                            "00020000"
                                            "00050000"
                                            "0200"
                                            "0100"
                                            "00000000"},
      {"12/003.pnt", MACHINE2 POINT2 NODATE "0000"
                                            "0000"
                                            "00080000"
                                            "00640000"
                                            "0200"
                                            "0400"
                                            "00000000"},
      {"13/001.pnt", MACHINE3 POINT9 NODATE "0000"
                                            "0000"
                                            "00020000"
                                            "00020000"
                                            "0200"
                                            "0100"
                                            "00000000"}}},
    {"0002",
     "\xCB\xE8\xED\xE8\xFF A\r\nPumps hall\r\n0 \xCD\xE0\xF1\xEE\xF1-1\r\n1 M-2\r\n",
     {{"12/0/001.pnt", MACHINE1 POINT1 NODATE "0000"
                                              "0000"
                                              "00040000"
                                              "000a0000"
                                              "0200"
                                              "0200"
                                              "00000000"},
      {"12/0/002.pnt", MACHINE1 POINT1 NODATE "0100"
                                              "f401"
                                              "00020000"
                                              "00050000"
                                              "0200"
                                              "0100"
                                              "00000000"},
      {"12/1/003.pnt", MACHINE2 POINT2 NODATE "0000"
                                              "0000"
                                              "00080000"
                                              "00640000"
                                              "0200"
                                              "0400"
                                              "00000000"},
      {"13/0/001.pnt", MACHINE3 POINT9 NODATE "0000"
                                              "0000"
                                              "00020000"
                                              "00020000"
                                              "0200"
                                              "0100"
                                              "00000000"}}},
    // From 0003 the window code sits in flag bits 4 to 7 and bit 1 marks a synchronous start.
    {"0003",
     "\xCB\xE8\xED\xE8\xFF A\r\nPumps hall\r\n0 \xCD\xE0\xF1\xEE\xF1-1\r\n1 M-2\r\n",
     {{"12/0/001.pnt", MACHINE1 POINT1 NODATE "3200"
                                              "0000"
                                              "00040000"
                                              "000a0000"
                                              "0200"
                                              "0200"
                                              "00000000"},
      {"12/0/002.pnt", MACHINE1 POINT1 NODATE "2100"
                                              "f401"
                                              "00020000"
                                              "00050000"
                                              "0200"
                                              "0100"
                                              "00000000"},
      {"12/1/003.pnt", MACHINE2 POINT2 NODATE "5000"
                                              "0000"
                                              "00080000"
                                              "00640000"
                                              "0200"
                                              "0400"
                                              "00000000"},
      {"13/0/001.pnt", MACHINE3 POINT9 NODATE "1000"
                                              "0000"
                                              "00020000"
                                              "00020000"
                                              "0200"
                                              "0100"
                                              "00000000"}}},
};

class RouteLoad : public ::testing::TestWithParam<LoadCase>
{
};

// Runs the whole load in the order the collector is used: hand over the routes, Open, CheckReady,
// then BeforePut, Put for each point and AfterPut for one route at a time, and Close. The files
// are compared after Close. Each step is asserted, because a later one makes no sense once an
// earlier one has failed.
TEST_P(RouteLoad, FoldersDescriptionsAndHeaders)
{
    const LoadCase& c = GetParam();
    Qt5810Disk disk(c.firmware);
    ASSERT_TRUE(disk.collector);
    wxDeviceMBase& collector = *disk.collector.get();
    HandOver(collector);
    ASSERT_TRUE(collector.Open());
    ASSERT_TRUE(collector.CheckReady());
    for (int route = 0; route < 2; ++route)
    {
        ASSERT_TRUE(collector.BeforePut(route));
        for (int point = 0; point < static_cast<int>(collector.Routes[route].Points.size()); ++point)
            ASSERT_TRUE(collector.Put(route, point));
        ASSERT_TRUE(collector.AfterPut(route));
    }
    EXPECT_TRUE(collector.Close());

    EXPECT_EQ(ReadBytes(disk.Reports() / "12/descript.ini"), c.description);
    // Route 13 has one machine, so the line "0 M-3" is the whole difference between the levels.
    EXPECT_EQ(ReadBytes(disk.Reports() / "13/descript.ini"),
              std::string(c.firmware) == "0001" ? "Line B\r\n\r\n" : "Line B\r\n\r\n0 M-3\r\n");
    // Counts the point files in all folders, adding 1 for a match and 0 otherwise. The comparison
    // below visits just the expected names, so this count is what catches a file too many.
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(disk.Reports()))
        files += entry.path().extension() == ".pnt";
    EXPECT_EQ(files, c.files.size());
    for (const auto& [name, header] : c.files)
    {
        // A file that wasn't written reads as empty and fails here under its own name, while the
        // loop goes on to the others.
        const std::string bytes = ReadBytes(disk.Reports() / name);
        EXPECT_EQ(bytes.size(), 56u) << name;
        EXPECT_EQ(Hex(bytes), header) << name;
    }
}

// Names the runs Revision0001 to Revision0003, so a failure tells the firmware level. GoogleTest
// wants such names to be made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Firmware, RouteLoad, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info)
                         { return std::string("Revision") + info.param.firmware; });

// Collects warnings, which the error capture of the test support passes over.
class WarningCapture : public wxLog
{
public:
    // SetActiveTarget returns the target it replaces, which is kept to be put back. The destructor
    // must do that before the object goes, or later messages would be sent to a destroyed target.
    // Captures therefore have to end in the reverse order of their start, as local variables do.
    WarningCapture() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~WarningCapture() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<wxString> warnings;

protected:
    // Messages of other levels end here: they are neither kept nor passed on to the previous
    // target.
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Warning)
            warnings.push_back(msg);
    }

private:
    // Borrowed, not owned.
    wxLog* m_previous;
};

struct LongRouteCase
{
    const char* firmware;
    // Also picks the expected path of the last file, since the level that warns is the one without
    // machine folders.
    bool warned;
};

// 1601 is one more than the 1600 that GetMaxPoints reports. The load isn't cut at that number:
// every Put must succeed and the last file must exist, at both levels. Revision 0001 adds a
// warning to this and nothing else.
TEST(RouteLoadLimits, A1601PointRouteGoesInFullAndRevision0001Warns)
{
    for (const LongRouteCase& c : {LongRouteCase{"0001", true}, LongRouteCase{"0002", false}})
    {
        Qt5810Disk disk(c.firmware);
        ASSERT_TRUE(disk.collector);
        sRouteData route;
        route.ID = 7;
        // The machine changes at index 800, so "A" gets 800 points and "B" 801. The last point
        // then belongs to machine folder 1 and, counted from 1, to file 1601: "7/1/1601.pnt" where
        // there are machine folders.
        for (int i = 0; i < 1601; ++i)
            route.Points.push_back(Point(i < 800 ? "A" : "B", "P", 'R', 0, 512, 512, 1, 0));
        disk.collector->AddRoute(route);
        ASSERT_TRUE(disk.collector->Open());
        // Started after Open, so that the count covers BeforePut and the 1601 calls of Put. A
        // warning repeated for each point would fail it.
        WarningCapture log;
        ASSERT_TRUE(disk.collector->BeforePut(0));
        for (int point = 0; point < 1601; ++point)
            ASSERT_TRUE(disk.collector->Put(0, point)) << point;
        EXPECT_EQ(log.warnings.size(), c.warned ? 1u : 0u) << c.firmware;
        if (c.warned)
        {
            EXPECT_EQ(log.warnings[0], "Too many points for the route!!!\nUpdate device firmware");
        }
        const fs::path last = disk.Reports() / (c.warned ? "7/1601.pnt" : "7/1/1601.pnt");
        EXPECT_TRUE(fs::exists(last)) << last;
    }
}

// BeforePut empties the route's own folder and writes the new description, before a single point
// is put.
TEST(RouteLoadLimits, LoadingARouteAgainReplacesItsMeasurements)
{
    Qt5810Disk disk("0002");
    ASSERT_TRUE(disk.collector);
    HandOver(*disk.collector.get());
    // Route 12 has three points, files 001 to 003. A leftover 005 would never be overwritten by
    // them, so it can go only if the folder is cleared.
    WriteBytes(disk.Reports() / "12/0/005.pnt", "measured");
    // Must survive: the clearing may not reach beyond the route being loaded.
    WriteBytes(disk.Reports() / "99/keep.txt", "another route");
    ASSERT_TRUE(disk.collector->Open());
    ASSERT_TRUE(disk.collector->BeforePut(0));
    EXPECT_FALSE(fs::exists(disk.Reports() / "12/0/005.pnt"));
    EXPECT_TRUE(fs::exists(disk.Reports() / "12/descript.ini"));
    EXPECT_TRUE(fs::exists(disk.Reports() / "99/keep.txt"));
    // Out of range, and a record without a sampling rate.
    EXPECT_FALSE(disk.collector->Put(0, 3));
    // Route 0 has points 0 to 2 and there are routes 0 and 1, so both calls are one past the end.
    EXPECT_FALSE(disk.collector->Put(2, 0));
    // The header's rate is the inverse of Dt, and there is none for 0. The same point is accepted
    // with its own Dt elsewhere, so the interval alone is the reason for the refusal.
    disk.collector->Routes[0].Points[0].Dt = 0;
    EXPECT_FALSE(disk.collector->Put(0, 0));
}

// Folders on the instrument's disk that are links off it: nothing is written, listed or read through them.
TEST(RouteCollectorDisk, LinksOffTheDriveAreNeverFollowed)
{
    Qt5810Disk disk("0002");
    ASSERT_TRUE(disk.collector);
    // Lies in the fake root beside the disk. It looks like a proper route folder, with a
    // description and a readable point, so a collector that followed a link would find something
    // to unload or to overwrite.
    const fs::path outside = fs::path(disk.root.Path()) / "home";
    WriteBytes(outside / "12/descript.ini", "Private\r\n");
    WriteBytes(outside / "12/keep.txt", "kept");
    MeasuredPoint point;
    point.samples = std::vector<std::int16_t>(8, 10);
    WriteBytes(outside / "12/001.pnt", PointFileBytes(point));
    // Compares all the names below the folder, so a file added or removed anywhere in it shows.
    // They are sorted because a directory iterator promises no order.
    const auto untouched = [&]
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(outside))
            names.push_back(fs::relative(entry.path(), outside).string());
        std::sort(names.begin(), names.end());
        return names == std::vector<std::string>{"12", "12/001.pnt", "12/descript.ini", "12/keep.txt"};
    };

    // The route folder itself.
    fs::remove_all(disk.Reports());
    // First round: the report folder itself is the link. Open refuses it, and the calls after that
    // are made all the same, since each of them has to refuse on its own and not rely on the
    // caller having heeded Open.
    fs::create_symlink(outside, disk.Reports());
    HandOver(*disk.collector.get());
    LogCapture log;
    EXPECT_FALSE(disk.collector->Open());
    EXPECT_FALSE(disk.collector->BeforePut(0));
    EXPECT_FALSE(disk.collector->Put(0, 0));
    EXPECT_FALSE(disk.collector->DeleteRoutes(12));
    // No route found: nothing to unload.
    EXPECT_TRUE(disk.collector->BeforeGet());
    EXPECT_TRUE(disk.collector->Routes.empty());
    EXPECT_TRUE(untouched());

    // A route folder and a machine folder inside a real route folder.
    fs::remove(disk.Reports());
    // Second round: the report folder is real, so Open succeeds, and the links sit one and two
    // levels further down. Removing the old link beforehand takes away the link and leaves its
    // target.
    fs::create_directories(disk.Reports() / "13");
    fs::create_symlink(outside / "12", disk.Reports() / "12");
    fs::create_symlink(outside / "12", disk.Reports() / "13/0");
    // Gives route 13 a real folder and description. Its one machine folder is a link, so no point
    // can be reached without following it.
    WriteBytes(disk.Reports() / "13/descript.ini", "Line 13\r\n");
    ASSERT_TRUE(disk.collector->Open());
    // Unlike the empty disk of the first round, there are route entries here but none that can be
    // unloaded, and BeforeGet reports failure.
    EXPECT_FALSE(disk.collector->BeforeGet());
    EXPECT_TRUE(disk.collector->Routes.empty());
    // BeforeGet left the list empty, so the routes are handed over again. Index 0 is route 12,
    // whose folder is a link; index 1 is route 13, where the link is machine folder 0. BeforePut
    // is left out on purpose of these two calls: Put must notice the link by itself.
    HandOver(*disk.collector.get());
    EXPECT_FALSE(disk.collector->Put(0, 0));
    EXPECT_FALSE(disk.collector->Put(1, 0));
    EXPECT_TRUE(untouched());
}

// One configuration and what Open makes of it. The settings are lines of the module's group, and
// none at all means the defaults.
struct OpenCase
{
    const char* name;
    const char* settings;
    bool opens;
    // What the log says of a refusal: the reason, with the disks that were seen.
    const char* reason;
};

TEST(RouteCollectorOpen, FindsOnlyTheInstrumentsDriveAndFolderAndLogsWhy)
{
    // An empty DriveID must not match whatever disk is there, and a refusal over the id lists the
    // disks seen. Folders that climb out of the disk or start at the root are told apart from one
    // that merely doesn't exist, by a message of their own.
    const OpenCase cases[] = {
        {"Defaults", "", true, nullptr},
        {"OtherFolderMissing", "RoutsDir=routes\n", false, "has no route folder \"routes\""},
        {"EmptyIdRefused", "DriveID=\n", false, "reports itself as \"\""},
        {"OtherInstrument", "DriveID=KESTRON QT-5820\n", false,
         "as \"KESTRON QT-5820\" (the instrument's disk); disks seen: \"KESTRON QT-5810\" at "},
        {"FolderLeavingTheDrive", "RoutsDir=../..\n", false, "does not lie on the instrument's disk"},
        {"AbsoluteFolder", "RoutsDir=/tmp\n", false, "does not lie on the instrument's disk"},
    };
    for (const OpenCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new disk and collector for each case, so no setting is left over from the case before.
        Qt5810Disk disk;
        ASSERT_TRUE(disk.collector);
        // LoadSettings reads the current configuration, so this one has to be in place first, with
        // its path at the module's group.
        MemoryConfig settings(wxString("[QT-5810]\n") + c.settings, "/QT-5810");
        disk.collector->LoadSettings();
        LogCapture log;
        EXPECT_EQ(disk.collector->Open(), c.opens);
        // Close must succeed after a refused Open as well.
        EXPECT_TRUE(disk.collector->Close());
        // Without a reason the case must leave no error in the log. Otherwise the first error is
        // printed on failure, to show what was said instead.
        if (c.reason)
            EXPECT_TRUE(log.HasErrorContaining(c.reason))
                << (log.Errors().empty() ? wxString() : log.Errors()[0]);
        else
            EXPECT_TRUE(log.Errors().empty());
    }
}

// Without the instrument's disk the log names what was there instead: nothing at all.
TEST(RouteCollectorOpen, WithoutTheDiskTheLogSaysNoneWasSeen)
{
    FakeDiskRoot root;
    MemoryConfig config;
    // Loaded directly and not through Qt5810Disk, since that would bring the instrument's disk
    // with it.
    LoadedCollector collector{KESTRON_PROGRAM_DIR, "devb_qt5810"};
    ASSERT_TRUE(collector);
    collector->LoadSettings();
    LogCapture log;
    EXPECT_FALSE(collector->Open());
    EXPECT_TRUE(
        log.HasErrorContaining("No mounted removable USB disk reports itself as \"KESTRON QT-5810\""));
    EXPECT_TRUE(log.HasErrorContaining("disks seen: none"));
}

// Calls the collector through the base class, as the host does. The first half checks the answers
// before any settings are loaded, the second half how settings are read and written.
TEST(RouteCollectorOpen, SlotsAsTheMainProgramReadsThem)
{
    Qt5810Disk disk;
    ASSERT_TRUE(disk.collector);
    wxDeviceMBase& collector = *disk.collector.get();
    EXPECT_EQ(collector.GetName(), "QT-5810");
    EXPECT_EQ(collector.GetTitle(), "KESTRON QT-5810");
    EXPECT_EQ(collector.GetDescription(), "KESTRON QT-5810 - vibrometer-balancer");
    EXPECT_EQ(collector.GetLocation(), "KESTRON QT-5810:reports/*.*");
    EXPECT_TRUE(collector.SupportsMultipleRoutes());
    EXPECT_TRUE(collector.HasEnvelope());
    EXPECT_EQ(collector.GetMaxMachinePoints(), 40);
    EXPECT_EQ(collector.GetMaxPoints(), 1600);
    EXPECT_EQ(collector.GetDeviceId(), 0);
    // Expected to succeed although the disk holds no route to delete.
    EXPECT_TRUE(collector.DeleteRoutes(0));

    // Three values that all differ from the defaults, so that one left unread would show in the
    // location.
    MemoryConfig settings("[QT-5810]\nDriveID=X\nRoutsDir=r\nFileMask=*.pnt\n", "/QT-5810");
    collector.LoadSettings();
    EXPECT_EQ(collector.GetLocation(), "X:r/*.pnt");
    // Moves the configuration to another group for the rest of the scope. The final slash is
    // needed, or "Other" would be taken for an entry and the path would become the root.
    // SaveSettings names no group of its own, so its entries have to land here.
    const wxConfigPathChanger inOther(wxConfigBase::Get(), "/Other/");
    collector.SaveSettings();
    EXPECT_EQ(wxConfigBase::Get()->Read("/Other/RoutsDir"), "r");
}
} // namespace
