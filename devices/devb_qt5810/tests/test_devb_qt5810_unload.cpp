// An unload from the QT-5810 through the module: point files as the instrument writes them become point
// records with scaled waveforms, spectra, signal levels and rotation frequencies, in machine order; hostile
// files are refused.

#include "devices/devb_qt5810/tests/qt5810_disk.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>

namespace fs = std::filesystem;

namespace
{
// A cosine of amplitude 1000 counts on line 4 of 16 samples over a DC of 100 counts, as the instrument
// rounds it.
std::vector<std::int16_t> Cosine()
{
    // The angle steps by a quarter turn a sample, so the counts repeat 1100, 100, -900, 100. These
    // are the numbers the waveform and level checks below are worked from.
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 16; ++i)
        samples.push_back(
            static_cast<std::int16_t>(std::lround(100 + 1000 * std::cos(2 * M_PI * 4 * i / 16))));
    return samples;
}

// Each test gets its own disk and collector. Paths are relative to the reports folder, so a test
// builds its folder tree first and then lets BeforeGet scan it.
class RouteUnload : public ::testing::Test
{
protected:
    // The description is what makes a numbered folder a route: a folder without one is skipped, as
    // OnlyNumberedFoldersWithADescription checks.
    void Describe(const char* route, const std::string& text)
    {
        WriteBytes(disk.Reports() / route / "descript.ini", text);
    }

    void Write(const char* file, const MeasuredPoint& point)
    {
        WriteBytes(disk.Reports() / file, PointFileBytes(point));
    }

    Qt5810Disk disk{"0003"};
};

TEST_F(RouteUnload, MeasuredPointsWithTheirDataInMachineOrder)
{
    Describe("12", "Line A\r\nPumps hall\r\n0 M-1\r\n1 M-2\r\nDeviceID = 4711\r\n");
    // Window 0 (none), synchronous start; two averages of the cosine, scale 0.01, speeds 1500 and 1530 rpm.
    MeasuredPoint raw;
    raw.flags = 0x02;
    raw.length = 16;
    raw.rate = 1024;
    raw.averages = 2;
    raw.scale = 0.01f;
    raw.samples = Cosine();
    raw.samples.insert(raw.samples.end(), raw.samples.begin(), raw.samples.end());
    raw.speeds = {1500, 1530};
    Write("12/0/002.pnt", raw);
    // A later point of the first machine, listed before it by name order of the folders.
    MeasuredPoint envelope = raw;
    envelope.flags = 0x01;
    envelope.averages = 1;
    envelope.samples.resize(16);
    envelope.speeds = {};
    // The date reads as two digits each of year, month, day, hour and minute, so this is 29
    // February 2024, 12:00. The leap day must be accepted.
    envelope.date = "2402291200";
    Write("12/0/010.pnt", envelope);
    // The second machine's point, loud enough to pass the level field, and one not measured.
    MeasuredPoint loud;
    loud.machine = "M-2";
    loud.point = "P3";
    // The peak of 7000 counts would give 7000 x 100 / 2048 = 341, more than the level may show, so
    // 100 is expected below.
    loud.samples = {6000, -7000, 0, 0, 0, 0, 0, 0};
    // Zero averages are read as one, while a negative count gets the file refused in the next
    // test.
    loud.averages = 0;
    Write("12/1/003.pnt", loud);
    MeasuredPoint notMeasured;
    notMeasured.machine = "M-2";
    notMeasured.point = "P4";
    // A status of 2 is carried through to the record, which then has no waveform, no spectrum and
    // no valid time.
    notMeasured.status = 2;
    // The upper-case extension must be found as well.
    Write("12/1/004.PNT", notMeasured);
    // A link back to the route folder is not followed.
    fs::create_symlink("..", disk.Reports() / "12/1/loop");

    ASSERT_TRUE(disk.collector);
    wxDeviceMBase& collector = *disk.collector.get();
    ASSERT_TRUE(collector.Open());
    ASSERT_TRUE(collector.BeforeGet());
    EXPECT_EQ(collector.GetDeviceId(), 4711);
    ASSERT_EQ(collector.Routes.size(), 1u);
    // Get fills the records in place, so this reference and the one to the first point see the
    // spectra later. Both hold only while the list of routes is not changed.
    sRouteData& route = collector.Routes[0];
    EXPECT_EQ(route.ID, 12);
    ASSERT_EQ(route.Points.size(), 4u);
    const char* order[] = {"P1", "P1", "P3", "P4"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(route.Points[i].PointText, order[i]) << i;
    // Both points are called P1, so the subtype is what shows their order: the raw one from file
    // 002 comes before the envelope from file 010.
    EXPECT_EQ(route.Points[0].SubType, 'R');
    EXPECT_EQ(route.Points[1].SubType, 'E');
    EXPECT_EQ(route.Points[2].MachineText, "M-2");

    const sRoutePointData& first = route.Points[0];
    EXPECT_EQ(first.Time, wxDateTime(25, wxDateTime::Dec, 2024, 14, 30, 0));
    EXPECT_EQ(route.Points[1].Time, wxDateTime(29, wxDateTime::Feb, 2024, 12, 0, 0));
    EXPECT_EQ(first.Unit, 'A');
    EXPECT_EQ(first.Flags, 0x80);
    EXPECT_EQ(first.Length, 16);
    EXPECT_EQ(first.Averages, 2);
    EXPECT_DOUBLE_EQ(first.Dt, 1.0 / 1024);
    ASSERT_NE(first.Waveform, nullptr);
    // Counts times the scale: 1100 x 0.01 = 11, 100 x 0.01 = 1 and -900 x 0.01 = -9. The averages
    // lie one after the other, so index 16 + 4 is sample 4 of the second, again at a crest.
    EXPECT_FLOAT_EQ(first.Waveform[0], 11.0f);
    EXPECT_FLOAT_EQ(first.Waveform[1], 1.0f);
    EXPECT_FLOAT_EQ(first.Waveform[2], -9.0f);
    EXPECT_FLOAT_EQ(first.Waveform[16 + 4], 11.0f);
    // 1100 counts x 100 / 2048, truncated.
    EXPECT_EQ(first.RangeUse, 53);
    // The mean of the two speeds in turns per second: (1500 + 1530) / 2 / 60 = 25.25.
    EXPECT_DOUBLE_EQ(first.RotFreq, 25.25);
    EXPECT_EQ(first.Status, 0);
    EXPECT_EQ(route.Points[2].RangeUse, 100);
    EXPECT_EQ(route.Points[2].Averages, 1);
    EXPECT_EQ(route.Points[2].RotFreq, 0);
    EXPECT_EQ(route.Points[3].Status, 2);
    EXPECT_EQ(route.Points[3].Waveform, nullptr);
    EXPECT_FALSE(route.Points[3].Time.IsValid());

    // Get also succeeds for the point that was not measured: having nothing to transform is no
    // failure. Only indexes outside the route or the list of routes give false.
    for (int point = 0; point < 4; ++point)
        EXPECT_TRUE(collector.Get(0, point)) << point;
    EXPECT_FALSE(collector.Get(0, 4));
    EXPECT_FALSE(collector.Get(1, 0));
    ASSERT_NE(first.Spectrum, nullptr);
    // The line spacing is the rate over the length, 1024 / 16 = 64 Hz.
    EXPECT_DOUBLE_EQ(first.Df, 64.0);
    // DC 1 and the cosine's RMS 10 / sqrt(2) on line 4, in both averages.
    EXPECT_NEAR(first.Spectrum[0], 1.0, 1e-6);
    EXPECT_NEAR(first.Spectrum[4], 7.0710678, 1e-3);
    EXPECT_NEAR(first.Spectrum[3], 0.0, 1e-6);
    // Each average of 16 samples gives 8 lines, so the second average's spectrum starts at index
    // 8.
    EXPECT_NEAR(first.Spectrum[8 + 4], 7.0710678, 1e-3);
    // The value was 0x80 before Get, so the transform has added bit 0x40.
    EXPECT_EQ(first.Flags, 0xC0);
    EXPECT_EQ(route.Points[1].Flags, 0x00);
    EXPECT_EQ(route.Points[3].Spectrum, nullptr);
    EXPECT_TRUE(collector.AfterGet());
    EXPECT_TRUE(collector.Close());

    sRouteData out;
    // GetRoute hands the buffers over instead of copying them: the caller's route ends up with the
    // waveform and spectrum, and the collector's own pointers become null.
    ASSERT_TRUE(collector.GetRoute(0, out));
    ASSERT_NE(out.Points[0].Waveform, nullptr);
    ASSERT_NE(out.Points[0].Spectrum, nullptr);
    EXPECT_NEAR(out.Points[0].Spectrum[4], 7.0710678, 1e-3);
    EXPECT_EQ(collector.Routes[0].Points[0].Waveform, nullptr);
    EXPECT_EQ(collector.Routes[0].Points[0].Spectrum, nullptr);
}

TEST_F(RouteUnload, HostileAndShortPointFiles)
{
    Describe("12", "Line A\r\n");
    MeasuredPoint good;
    good.samples = std::vector<std::int16_t>(8, 10);
    Write("12/0/001.pnt", good);
    // One header field is broken at a time, the rest staying good, so each refusal has a single
    // cause. The sixth-to-last limit case, 65536 x 64, claims 4,194,304 samples, while 65536 x 16
    // is still accepted in the header-only test.
    const struct
    {
        const char* file;
        std::int32_t length;
        std::int32_t rate;
        std::int16_t averages;
    } hostile[] = {{"12/0/002.pnt", -8, 1024, 1},     {"12/0/003.pnt", 0x7FFFFFFF, 1024, 1},
                   {"12/0/004.pnt", 8, 0, 1},         {"12/0/005.pnt", 8, -1024, 1},
                   {"12/0/006.pnt", 65536, 1024, 64}, {"12/0/007.pnt", 8, 1024, -3}};
    for (const auto& h : hostile)
    {
        MeasuredPoint point = good;
        point.length = h.length;
        point.rate = h.rate;
        point.averages = h.averages;
        Write(h.file, point);
    }
    WriteBytes(disk.Reports() / "12/0/008.pnt", "short");
    MeasuredPoint cut = good;
    // The header now promises two averages, but the file holds the samples of one.
    cut.averages = 2;
    Write("12/0/009.pnt", cut);
    MeasuredPoint noNumber = good;
    noNumber.scale = std::nanf("");
    Write("12/0/011.pnt", noNumber);
    MeasuredPoint badDate = good;
    // Month 13, day 32 and minute 99 do not exist. The point is kept with status 1 and an invalid
    // time, since its samples are still readable.
    badDate.date = "2413321299";
    Write("12/0/010.pnt", badDate);

    ASSERT_TRUE(disk.collector);
    ASSERT_TRUE(disk.collector->Open());
    ASSERT_TRUE(disk.collector->BeforeGet());
    ASSERT_EQ(disk.collector->Routes.size(), 1u);
    const auto& points = disk.collector->Routes[0].Points;
    // Files 001, 009 and 010 remain. The six broken headers, the file too short for a header and
    // the one whose scale is not a number leave no record at all.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].Status, 0);
    // Half the samples: the read stops short and the point is marked, the samples it holds kept.
    EXPECT_EQ(points[1].Status, 1);
    ASSERT_NE(points[1].Waveform, nullptr);
    EXPECT_EQ(points[1].Waveform[7], 10.0);
    EXPECT_EQ(points[2].Status, 1);
    EXPECT_FALSE(points[2].Time.IsValid());
}

TEST_F(RouteUnload, NoTimeStepGivesStatusOneNotAnUnwrittenSpectrum)
{
    Describe("12", "Line A\r\n");
    MeasuredPoint point;
    point.samples = std::vector<std::int16_t>(8, 10);
    Write("12/001.pnt", point);
    ASSERT_TRUE(disk.collector);
    ASSERT_TRUE(disk.collector->Open());
    ASSERT_TRUE(disk.collector->BeforeGet());
    sRoutePointData& record = disk.collector->Routes[0].Points[0];
    // The step is cleared after the scan because a file with a rate of 0 would already be refused
    // there. Without a time step there is no line spacing, so Get must fail before it leaves a
    // spectrum behind.
    record.Dt = 0;
    EXPECT_FALSE(disk.collector->Get(0, 0));
    EXPECT_EQ(record.Status, 1);
    EXPECT_EQ(record.Spectrum, nullptr);
}

TEST_F(RouteUnload, OnlyNumberedFoldersWithADescription)
{
    MeasuredPoint point;
    point.samples = std::vector<std::int16_t>(8, 10);
    Describe("12a", "Not a route\r\n");
    Write("12a/001.pnt", point);
    Write("14/001.pnt", point);
    ASSERT_TRUE(disk.collector);
    ASSERT_TRUE(disk.collector->Open());
    // Folder 12a has a description but no pure number, and 14 has a number but no description.
    // Finding no route is still a successful scan.
    EXPECT_TRUE(disk.collector->BeforeGet());
    EXPECT_TRUE(disk.collector->Routes.empty());

    // One route left after the dialog's unload: Delete removes exactly it.
    Describe("14", "Line 14\r\n");
    Write("15/001.pnt", point);
    EXPECT_TRUE(disk.collector->BeforeGet());
    ASSERT_EQ(disk.collector->Routes.size(), 1u);
    EXPECT_EQ(disk.collector->Routes[0].ID, 14);
    EXPECT_TRUE(disk.collector->DeleteRoutes(0));
    EXPECT_FALSE(fs::exists(disk.Reports() / "14"));
    EXPECT_TRUE(fs::exists(disk.Reports() / "12a"));
    EXPECT_TRUE(fs::exists(disk.Reports() / "15"));
    // Deleting removes folders on the disk and leaves the list in memory as it was.
    EXPECT_EQ(disk.collector->Routes.size(), 1u);
}

TEST_F(RouteUnload, SampleCountsTheInstrumentCannotTakeMarkThePointDamaged)
{
    // The instrument measures powers of two; a prime count would cost a transform of that length.
    Describe("12", "Line A\r\n");
    // 8191 is prime and 12 is no power of two. 1 is a power of two, yet too short to give a
    // spectrum, so it is marked too.
    const struct
    {
        const char* file;
        std::int32_t length;
        std::int16_t status;
    } cases[] = {{"12/001.pnt", 8191, 1}, {"12/002.pnt", 12, 1}, {"12/003.pnt", 16, 0}, {"12/004.pnt", 1, 1}};
    for (const auto& c : cases)
    {
        MeasuredPoint point;
        point.length = c.length;
        point.samples = std::vector<std::int16_t>(static_cast<size_t>(c.length), 10);
        Write(c.file, point);
    }
    ASSERT_TRUE(disk.collector);
    ASSERT_TRUE(disk.collector->Open());
    ASSERT_TRUE(disk.collector->BeforeGet());
    const auto& points = disk.collector->Routes[0].Points;
    ASSERT_EQ(points.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(points[i].Status, cases[i].status) << cases[i].length;
        // Get returns true for damaged points and leaves them without a spectrum, unlike the
        // missing time step, which is found only during Get.
        EXPECT_TRUE(disk.collector->Get(0, static_cast<int>(i))) << cases[i].length;
        EXPECT_EQ(points[i].Spectrum != nullptr, cases[i].status == 0) << cases[i].length;
    }
}

TEST_F(RouteUnload, HeaderOnlyPointFilesHoldNoSamples)
{
    // 24 headers that each claim 16 averages of 65536 samples, measured, and hold nothing after the header.
    Describe("12", "Line A\r\n");
    MeasuredPoint header;
    header.length = 65536;
    header.averages = 16;
    for (int i = 1; i <= 24; ++i)
        Write(("12/" + std::to_string(100 + i) + ".pnt").c_str(), header);
    // The peak resident size never falls, so even a large buffer freed again before the second
    // reading would show in the difference.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    ASSERT_TRUE(disk.collector);
    ASSERT_TRUE(disk.collector->Open());
    ASSERT_TRUE(disk.collector->BeforeGet());
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const auto& points = disk.collector->Routes[0].Points;
    ASSERT_EQ(points.size(), 24u);
    for (const sRoutePointData& point : points)
    {
        EXPECT_EQ(point.Status, 1);
        // A cut file keeps the samples it holds, but here there are none, so no waveform may be
        // allocated for the claimed 1,048,576.
        EXPECT_EQ(point.Waveform, nullptr);
    }
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 48 * 1024) << "kilobytes more at the peak";
}

TEST_F(RouteUnload, FolderZeroNamesNoRouteAndDeletingEveryRouteEnds)
{
    MeasuredPoint point;
    point.samples = std::vector<std::int16_t>(8, 10);
    // Only 12 is a route number in plain form. 012 would otherwise give the same number from a
    // second folder.
    for (const char* folder : {"0", "00", "012", "12"})
    {
        Describe(folder, std::string("Route ") + folder + "\r\n");
        Write((std::string(folder) + "/001.pnt").c_str(), point);
    }
    ASSERT_TRUE(disk.collector);
    ASSERT_TRUE(disk.collector->Open());
    ASSERT_TRUE(disk.collector->BeforeGet());
    ASSERT_EQ(disk.collector->Routes.size(), 1u);
    EXPECT_EQ(disk.collector->Routes[0].ID, 12);

    // A route of number 0 among the routes, as a host may hand over: 0 still means every route, once.
    sRouteData zero;
    zero.ID = 0;
    disk.collector->AddRoute(zero);
    EXPECT_TRUE(disk.collector->DeleteRoutes(0));
    EXPECT_FALSE(fs::exists(disk.Reports() / "12"));
    for (const char* folder : {"0", "00", "012"})
        EXPECT_TRUE(fs::exists(disk.Reports() / folder)) << folder;
    // A negative number matches no route and is refused.
    EXPECT_FALSE(disk.collector->DeleteRoutes(-12));
}
} // namespace
