// The QT-5810's report readers through the module, as the machine node loads them, over a fake system root
// whose removable disk holds the report folder: what each report file becomes, which files are passed
// over, deleting and clearing on the disk, and the settings that would lead off it. Without the disk the
// readers of the module's core ask a chooser, which the tests replace.

#include "RotorNode/records/cbalancing_data.h"
#include "RotorNode/records/coffroute_data.h"
#include "devices/devb_qt5810/devbalancingqt5810.h"
#include "devices/devb_qt5810/devoffrouteqt5810.h"
#include "devices/devb_qt5810/tests/qt5810_reports.h"
#include "platform/disks/fake_disk_root.h"
#include "testsupport/reader_loader.h"

#include "testsupport/demo_plant.h"
#include "testsupport/log_capture.h"
#include "testsupport/memory_config.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Makes the folders on the way as needed. The stream is a temporary, closed at the end of the
// statement, so the bytes are on the disk before a reader opens the file.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Takes the file by value, so a caller can use its header again. A body set by the caller is
// replaced. With the defaults the result is a readable report of 2 planes and 3 points.
std::string Balancing(ReportFile file = {}, const BalancingJob& job = {})
{
    file.body = BalancingBody(job);
    return ReportBytes(file);
}

// The body comes as raw bytes, independent of the length and kind in the header, which lets tests
// build files whose data is too short for what they announce.
std::string Offroute(ReportFile file, const std::string& body)
{
    file.body = body;
    return ReportBytes(file);
}

// The instrument's disk with its report folder, and both readers of the module.
class ReportsOnDisk : public ::testing::Test
{
protected:
    // The drive needs the root and the folder needs the drive, so the members must stay declared
    // in this order whatever order the initialisers are written in.
    ReportsOnDisk() : drive(root.AddDisk(FakeDiskRoot::Disk{})), reports(drive / "reports")
    {
        fs::create_directories(reports);
    }

    // The path the readers give a report of the folder.
    wxString PathOf(const char* name) const { return wxString::FromUTF8((reports / name).string()); }

    FakeDiskRoot root;
    fs::path drive;
    fs::path reports;
    MemoryConfig config;
    // Declared after the root and the configuration and therefore destroyed before them. This
    // matters because a reader still acts on its disk when it is destroyed.
    LoadedBalancingReader balancing{KESTRON_PROGRAM_DIR, "devb_qt5810"};
    LoadedOffrouteReader offroute{KESTRON_PROGRAM_DIR, "devb_qt5810"};
};

// Each reader describes itself with the same texts, as both belong to one instrument. The
// balancing reader can be looped over with the other because it has OffrouteDeviceBase as a base
// too.
TEST_F(ReportsOnDisk, NamesAndSettings)
{
    ASSERT_TRUE(balancing) << balancing.loader->GetError();
    ASSERT_TRUE(offroute) << offroute.loader->GetError();
    for (OffrouteDeviceBase* reader :
         std::initializer_list<OffrouteDeviceBase*>{balancing.reader.get(), offroute.reader.get()})
    {
        EXPECT_EQ(reader->GetName(), "QT-5810");
        EXPECT_EQ(reader->GetTitle(), "KESTRON QT-5810");
        EXPECT_EQ(reader->GetDescription(), "KESTRON QT-5810 - vibrometer-balancer");
        EXPECT_EQ(reader->GetLocation(), "KESTRON QT-5810:reports\\*.*");
    }
    // The slash inside the folder is kept as written. The backslash in the location is put in
    // between folder and mask.
    wxConfigBase::Get()->Write("ReportDir", "data/rep");
    wxConfigBase::Get()->Write("FileMask", "*.BAL");
    balancing->LoadSettings();
    EXPECT_EQ(balancing->GetLocation(), "KESTRON QT-5810:data/rep\\*.BAL");
    // Written where the host stands, into a configuration of its own here.
    MemoryConfig other;
    balancing->SaveSettings();
    // All three settings are saved, including DriveID, which the first configuration never held:
    // its default is written out.
    EXPECT_EQ(wxConfigBase::Get()->Read("ReportDir"), "data/rep");
    EXPECT_EQ(wxConfigBase::Get()->Read("DriveID"), "KESTRON QT-5810");
    EXPECT_EQ(wxConfigBase::Get()->Read("FileMask"), "*.BAL");
}

// Follows one report from its bytes to the host's record. The header codes are chosen away from
// zero, so a field that was skipped or read from the wrong place can't match by chance.
TEST_F(ReportsOnDisk, BalancingReportBecomesItsRecord)
{
    ASSERT_TRUE(balancing) << balancing.loader->GetError();
    ReportFile file;
    file.kind = 8;
    // The small codes become letters in the record: detector 2 is 'P', units 1 is 'D' and tacho 2
    // is 'H'.
    file.detector = 2;
    file.units = 1;
    file.tacho = 2;
    // Negative on purpose: the number must come through with its sign. The same goes for
    // fixedAngles below.
    file.device = -2;
    BalancingJob job;
    job.fixedAngles = -1;
    job.fixedAngleCount = 12;
    // A negative speed isn't passed on; the record's frot is expected to be 0.
    job.speed = -5;
    job.removal = 1;
    WriteFile(reports / "B1", Balancing(file, job));
    ASSERT_TRUE(balancing->Load(nullptr));
    ASSERT_EQ(balancing->GetCount(), 1);
    wxString name;
    // The name is the one stored in the report, not the file's name, which is "B1" and appears in
    // sourceFile.
    EXPECT_TRUE(balancing->GetRecordName(0, name));
    EXPECT_EQ(name, "R-0001");

    sBalancingData record;
    ASSERT_TRUE(balancing->GetRecord(0, record));
    EXPECT_EQ(record.sourceFile, PathOf("B1"));
    EXPECT_EQ(record.device, "KESTRON QT-5810");
    EXPECT_EQ(record.deviceId, -2);
    EXPECT_EQ(record.version, "1.16");
    EXPECT_EQ(record.comment, "Pump P-102");
    EXPECT_EQ(record.time, wxDateTime(25, wxDateTime::Dec, 2024, 14, 30));
    EXPECT_EQ(record.kind, 8);
    // Tells the two readers' records apart: 1 for balancing, 2 for off-route.
    EXPECT_EQ(record.recordType, 1);
    EXPECT_EQ(record.quantity, 'V');
    EXPECT_EQ(record.detector, 'P');
    EXPECT_EQ(record.units, 'D');
    EXPECT_EQ(record.tacho, 'H');
    EXPECT_TRUE(record.byRotation);
    EXPECT_TRUE(record.removeTrialWeights);
    EXPECT_FALSE(record.deviceFlag);
    EXPECT_EQ(record.fixedAngles, -1);
    EXPECT_EQ(record.fixedAngleCount, 12);
    EXPECT_EQ(record.planeCount, 2);
    EXPECT_EQ(record.pointCount, 3);
    EXPECT_EQ(record.frot, 0);
    // Array k holds 10 k + index; the trial arrays are P x R long, the skipped ones are not read.
    EXPECT_EQ(record.planeValueA[1], 11);
    // Worked out by the rule above: array 2 at index 1 is 20 + 1. With 2 planes and 3 points the
    // trial arrays have 6 values, so index 5 is their last, and array 7 gives 75.
    EXPECT_EQ(record.planeValueB[1], 21);
    EXPECT_EQ(record.pointAmplitude[2], 32);
    EXPECT_EQ(record.pointPhase[2], 42);
    EXPECT_EQ(record.trialMass[1], 51);
    EXPECT_EQ(record.trialAngle[1], 61);
    EXPECT_EQ(record.trialAmplitude[5], 75);
    EXPECT_EQ(record.trialPhase[5], 85);
    // Pairs (110, 120), (130, 140), (190, 200) and (210, 220) as magnitude and angle.
    EXPECT_FLOAT_EQ(record.resultSet[0].mass[0], 162.7882080078125);
    // Sets 0 and 2 come as two components and are converted. For 110 and 120 the magnitude is the
    // root of 110² + 120², 162.79, and the angle is atan2(120, 110), 0.829 radians.
    EXPECT_DOUBLE_EQ(record.resultSet[0].angle[0], 0.8288490772247314);
    EXPECT_FLOAT_EQ(record.resultSet[0].amplitude[0], 191.0497283935547);
    EXPECT_DOUBLE_EQ(record.resultSet[0].phase[0], 0.8224182724952698);
    // Sets 1 and 3 are already magnitude and angle and are copied unchanged: array 15 at index 1
    // gives 151.
    EXPECT_EQ(record.resultSet[1].mass[1], 151);
    EXPECT_EQ(record.resultSet[1].angle[1], 161);
    EXPECT_EQ(record.resultSet[1].amplitude[2], 172);
    EXPECT_EQ(record.resultSet[1].phase[2], 182);
    EXPECT_FLOAT_EQ(record.resultSet[2].mass[0], 275.8622741699219);
    EXPECT_FLOAT_EQ(record.resultSet[2].amplitude[0], 304.13812255859375);
    EXPECT_EQ(record.resultSet[3].mass[1], 231);
    EXPECT_EQ(record.resultSet[3].angle[1], 241);
    EXPECT_EQ(record.resultSet[3].amplitude[2], 252);
    EXPECT_EQ(record.resultSet[3].phase[2], 262);

    // A record of another type is refused.
    sOffrouteData other;
    EXPECT_FALSE(balancing->GetRecord(0, other));
    // One record was loaded, so index 1 is the first past the end.
    EXPECT_FALSE(balancing->GetRecord(1, record));
}

// With the inversion flag set, a plane's result from sets 0 and 2 gets a negative mass and an
// angle half a turn further.
TEST_F(ReportsOnDisk, InvertedPlanesTurnByHalfATurn)
{
    ASSERT_TRUE(balancing) << balancing.loader->GetError();
    BalancingJob job;
    job.inversion = 1;
    // The first pair of every table is (0, 1).
    job.value = [](int array, int index)
    { return index == 0 && array >= 11 ? (array % 2 == 0 ? 1.0f : 0.0f) : 5.0f; };
    WriteFile(reports / "B1", Balancing({}, job));
    ASSERT_TRUE(balancing->Load(nullptr));
    sBalancingData record;
    ASSERT_TRUE(balancing->GetRecord(0, record));
    EXPECT_TRUE(record.deviceFlag);
    // Just the two sets that are converted from components. All their first pairs are the same, so
    // a difference between planes and points comes from the inversion alone.
    for (int set : {0, 2})
    {
        SCOPED_TRACE(set);
        EXPECT_EQ(record.resultSet[set].mass[0], -1);
        // The pair (0, 1) lies at a quarter turn, 1.5708. Adding half a turn, 3.1416, gives
        // 4.7124.
        EXPECT_DOUBLE_EQ(record.resultSet[set].angle[0], 4.71238902409608);
        // The points' tables stay as measured.
        EXPECT_EQ(record.resultSet[set].amplitude[0], 1);
        EXPECT_DOUBLE_EQ(record.resultSet[set].phase[0], 1.5707963705062866);
    }
}

// Varies one header at a time and checks that the body is still read correctly behind it.
TEST_F(ReportsOnDisk, FirmwareLevelsVariantsAndDates)
{
    ASSERT_TRUE(balancing) << balancing.loader->GetError();
    struct Case
    {
        const char* name;
        std::int8_t major;
        std::int8_t minor;
        std::uint16_t variant;
        // Two digits each for year, month, day, hour and minute.
        const char* date;
        const char* version;
        const char* device;
        bool validTime;
    };
    // The settings block is 36 bytes before 1.16: read at the wrong size, the plane count would be wrong.
    const Case cases[] = {
        {"a_v115", 1, 15, 0, "2402291200", "1.15", "KESTRON QT-5810", true},
        {"b_v116", 1, 16, 0, "2412251430", "1.16", "KESTRON QT-5810", true},
        {"c_v200", 2, 0, 0, "2412251430", "2.00", "KESTRON QT-5810", true},
        {"d_v0", 0, 99, 0, "2412251430", "0.99", "KESTRON QT-5810", true},
        {"e_markE", 1, 16, 69, "2412251430", "1.16", "KESTRON QT-5810-Ex", true},
        {"f_markX", 1, 16, 88, "2412251430", "1.16", "KESTRON QT-5810-Ex", true},
        {"g_feb30", 1, 16, 0, "2402301200", "1.16", "KESTRON QT-5810", false},
        {"h_month13", 1, 16, 0, "2413011200", "1.16", "KESTRON QT-5810", false},
        {"i_hour24", 1, 16, 0, "2401012400", "1.16", "KESTRON QT-5810", false},
        {"j_blank", 1, 16, 0, "", "1.16", "KESTRON QT-5810", false},
    };
    for (const Case& c : cases)
    {
        ReportFile file;
        file.major = c.major;
        file.minor = c.minor;
        file.variant = c.variant;
        file.date = c.date;
        WriteFile(reports / c.name, Balancing(file));
    }
    ASSERT_TRUE(balancing->Load(nullptr));
    // Every file must have become a record, those with impossible dates included. The indexing
    // below depends on it.
    ASSERT_EQ(balancing->GetCount(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < balancing->GetCount(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        sBalancingData record;
        ASSERT_TRUE(balancing->GetRecord(i, record));
        EXPECT_EQ(record.sourceFile, PathOf(c.name));
        EXPECT_EQ(record.version, c.version);
        EXPECT_EQ(record.device, c.device);
        EXPECT_EQ(record.time.IsValid(), c.validTime);
        EXPECT_EQ(record.planeCount, 2);
        // The last value of the eighth array, 80 + 5. It comes out right only if everything in
        // front of it was read at the right size.
        EXPECT_EQ(record.trialPhase[5], 85);
    }
}

// Every file but one must be left out of the list, without an error from Load.
TEST_F(ReportsOnDisk, BalancingFilesPassedOver)
{
    ASSERT_TRUE(balancing) << balancing.loader->GetError();
    const auto job = [](int planes, int points)
    {
        BalancingJob job;
        job.planes = planes;
        job.points = points;
        return job;
    };
    // Kind 2 is an off-route report. The body behind it is a complete balancing one, so the kind
    // alone must keep it out.
    ReportFile offrouteKind;
    offrouteKind.kind = 2;
    ReportFile v115;
    v115.minor = 15;
    const std::string whole = Balancing();
    // The header takes 64 bytes and the settings 40, or 36 in version 1.15, so each cut leaves its
    // block one byte short. Negative counts have to be refused before they are used as sizes. The
    // readable file comes last in name order, which puts all the others in the reader's way first.
    const std::pair<const char*, std::string> files[] = {
        {"five_planes", Balancing({}, job(5, 3))},
        {"seventeen_points", Balancing({}, job(2, 17))},
        {"negative_planes", Balancing({}, job(-1, 3))},
        {"negative_points", Balancing({}, job(2, -3))},
        {"last_byte_missing", whole.substr(0, whole.size() - 1)},
        {"settings_cut", whole.substr(0, 64 + 39)},
        {"header_cut", whole.substr(0, 63)},
        {"settings_of_115_cut", Balancing(v115).substr(0, 64 + 35)},
        {"off_route_kind", Balancing(offrouteKind)},
        {"empty", ""},
        {"z_readable", whole},
    };
    for (const auto& [name, bytes] : files)
        WriteFile(reports / name, bytes);
    // Neither limits nor short files stop the rest from being read.
    ASSERT_TRUE(balancing->Load(nullptr));
    // Getting exactly one record, the readable one, covers both directions: nothing bad was taken
    // and reading didn't stop early.
    ASSERT_EQ(balancing->GetCount(), 1);
    wxString name;
    ASSERT_TRUE(balancing->GetRecordName(0, name));
    sBalancingData record;
    ASSERT_TRUE(balancing->GetRecord(0, record));
    EXPECT_EQ(record.sourceFile, PathOf("z_readable"));
}

// One file for each off-route kind, written together and loaded in one go. The loop checks what
// they have in common, and the checks after it look at the fields that belong to one kind.
TEST_F(ReportsOnDisk, OffrouteKinds)
{
    ASSERT_TRUE(offroute) << offroute.loader->GetError();
    struct Case
    {
        const char* name;
        ReportFile file;
        std::string body;
        // Of the host's record: its value count, and values at 0, at 1 and at the end.
        int count;
        double first;
        double second;
        double last;
    };
    // The two scales differ, so a channel multiplied by the other's scale gives a wrong value.
    const auto file = [](std::uint8_t kind, std::uint8_t mask, std::uint16_t length)
    {
        ReportFile f;
        f.kind = kind;
        f.mask = mask;
        f.length = length;
        f.scale[0] = 0.5f;
        f.scale[1] = 0.25f;
        return f;
    };
    // Counts from 1 to 512 twice, once for each channel of the waveform. The first sample becomes
    // 1 x 0.5 = 0.5 and the last, on channel two, 512 x 0.25 = 128.
    std::vector<std::int16_t> ramp(1024);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<std::int16_t>(i % 512 + 1);
    // Each line holds its own index, so a value found in a record tells which stored line it came
    // from.
    std::vector<float> lines(802);
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = static_cast<float>(i);
    // With mask 2 the file has one channel, the second, and uses the second scale: 4 x 0.25 = 1.
    // The counts of the spectra follow from N / 2.56: 1024 gives 400 lines and one more stored,
    // 1000 gives 390 and one more. The peak and phase record holds four floats and then a whole
    // number, all handed on as values.
    Case cases[] = {
        {"a_overall", file(2, 3, 0), FloatBytes({1.5f, 2.5f}), 2, 1.5, 2.5, 2.5},
        {"b_two_channel_waveform", file(3, 3, 512), Int16Bytes(ramp), 1024, 0.5, 1.0, 128.0},
        {"c_second_input_waveform", file(3, 2, 4), Int16Bytes({4, 8, 12, 16}), 4, 1.0, 2.0, 4.0},
        {"d_envelope_waveform", file(5, 1, 3), Int16Bytes({-4, 2, 6}), 3, -2.0, 1.0, 3.0},
        // N = 1024: 401 lines stored, the last one dropped.
        {"e_spectrum", file(4, 1, 1024), FloatBytes({lines.begin(), lines.begin() + 401}), 400, 0, 1, 399},
        // N = 1000 on two channels: 391 lines each, 2 x 390 kept, and the count of 781 ends in a 0.
        {"f_envelope_spectrum", file(6, 3, 1000), FloatBytes({lines.begin(), lines.begin() + 782}), 781, 0, 1,
         0},
        {"g_peak_phase", file(7, 3, 0), FloatBytes({1.0f, 2.0f, 0.5f, -0.5f}) + Int32Bytes(1480), 5, 1.0, 2.0,
         1480},
    };
    // Settings that matter to one kind each, added here because the helper takes just the three
    // that all of them need.
    cases[4].file.window = 1;
    cases[5].file.window = 2;
    cases[6].file.harmonic = 2;
    cases[0].file.band = 4;
    cases[1].file.synchronous = 1;
    for (const Case& c : cases)
        WriteFile(reports / c.name, Offroute(c.file, c.body));
    ASSERT_TRUE(offroute->Load(nullptr));
    ASSERT_EQ(offroute->GetCount(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < offroute->GetCount(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        sOffrouteData record;
        ASSERT_TRUE(offroute->GetRecord(i, record));
        EXPECT_EQ(record.kind, c.file.kind);
        EXPECT_EQ(record.recordType, 2);
        EXPECT_EQ(record.points, c.file.length);
        EXPECT_EQ(record.sampleRate, 2560);
        EXPECT_EQ(record.channelMask, c.file.mask);
        EXPECT_EQ(record.quantity, 'V');
        // Asserted before the data is touched, since the last value is looked up with the expected
        // count.
        ASSERT_EQ(record.GetValueCount(), c.count);
        ASSERT_NE(record.data, nullptr);
        EXPECT_DOUBLE_EQ(record.data[0], c.first);
        EXPECT_DOUBLE_EQ(record.data[1], c.second);
        EXPECT_DOUBLE_EQ(record.data[c.count - 1], c.last);
    }
    sOffrouteData record;
    ASSERT_TRUE(offroute->GetRecord(0, record));
    EXPECT_EQ(record.fMin, 10);
    EXPECT_EQ(record.fMax, 2000);
    ASSERT_TRUE(offroute->GetRecord(1, record));
    EXPECT_EQ(record.windowFlag, 1);
    // Channel two starts at its own scale.
    EXPECT_DOUBLE_EQ(record.data[512], 0.25);
    // The window codes are translated: 1 in the file is 3 in the record here, and 2 becomes 1
    // below.
    ASSERT_TRUE(offroute->GetRecord(4, record));
    EXPECT_EQ(record.window, 3);
    ASSERT_TRUE(offroute->GetRecord(5, record));
    EXPECT_EQ(record.window, 1);
    // The second channel's lines follow the first's 390 without its last line (390).
    EXPECT_DOUBLE_EQ(record.data[389], 389);
    EXPECT_DOUBLE_EQ(record.data[390], 391);
    EXPECT_DOUBLE_EQ(record.data[779], 780);
    ASSERT_TRUE(offroute->GetRecord(6, record));
    EXPECT_EQ(record.harmonic, 2);
}

// The file holds a band code and the record the two limits in Hz. The names end in the code, so
// name order is table order. Codes 0 to 4 are covered here.
TEST_F(ReportsOnDisk, OverallBands)
{
    ASSERT_TRUE(offroute) << offroute.loader->GetError();
    struct Band
    {
        std::uint8_t code;
        double low;
        double high;
    };
    const Band bands[] = {{0, 10, 10000}, {1, 2, 200}, {2, 2, 1000}, {3, 10, 1000}, {4, 10, 2000}};
    for (const Band& band : bands)
    {
        ReportFile file;
        file.kind = 2;
        file.band = band.code;
        WriteFile(reports / ("band" + std::to_string(band.code)), Offroute(file, FloatBytes({1, 2})));
    }
    ASSERT_TRUE(offroute->Load(nullptr));
    ASSERT_EQ(offroute->GetCount(), static_cast<int>(std::size(bands)));
    for (int i = 0; i < offroute->GetCount(); ++i)
    {
        SCOPED_TRACE(i);
        sOffrouteData record;
        ASSERT_TRUE(offroute->GetRecord(i, record));
        EXPECT_EQ(record.fMin, bands[i].low);
        EXPECT_EQ(record.fMax, bands[i].high);
    }
}

// The counterpart of the kinds above: each body is a little too short, or the header asks for
// something the reader doesn't take. One good file at the end of the name order must still be
// read.
TEST_F(ReportsOnDisk, OffrouteFilesPassedOver)
{
    ASSERT_TRUE(offroute) << offroute.loader->GetError();
    const auto file = [](std::uint8_t kind, std::uint8_t mask, std::uint16_t length)
    {
        ReportFile f;
        f.kind = kind;
        f.mask = mask;
        f.length = length;
        return f;
    };
    // The short bodies lack one item. For N = 256 the spectrum needs 100 lines and one more, so
    // 100 floats aren't enough; two channels of 2 samples need 4 values, not 3. The files with a
    // wrong mask carry enough data, so it is the mask that rules them out: 1, 2 and 3 are the
    // values that name one channel or both.
    const std::pair<const char*, std::string> files[] = {
        {"waveform_one_sample_short", Offroute(file(3, 1, 4), Int16Bytes({1, 2, 3}))},
        {"two_channels_one_sample_short", Offroute(file(5, 3, 2), Int16Bytes({1, 2, 3}))},
        {"spectrum_one_line_short", Offroute(file(4, 1, 256), FloatBytes(std::vector<float>(100)))},
        {"overall_short", Offroute(file(2, 1, 0), FloatBytes({1}))},
        {"peak_phase_without_speed", Offroute(file(7, 1, 0), FloatBytes({1, 2, 3, 4}))},
        {"mask_0", Offroute(file(3, 0, 1), Int16Bytes({1, 2}))},
        {"mask_4", Offroute(file(3, 4, 1), Int16Bytes({1, 2}))},
        {"mask_255", Offroute(file(2, 255, 0), FloatBytes({1, 2}))},
        {"balancing_kind", Balancing()},
        {"kind_8", Offroute(file(8, 1, 0), FloatBytes({1, 2}))},
        {"settings_cut", Offroute(file(2, 1, 0), "").substr(0, 80)},
        {"z_readable", Offroute(file(3, 1, 4), Int16Bytes({1, 2, 3, 4}))},
    };
    for (const auto& [name, bytes] : files)
        WriteFile(reports / name, bytes);
    ASSERT_TRUE(offroute->Load(nullptr));
    ASSERT_EQ(offroute->GetCount(), 1);
    sOffrouteData record;
    ASSERT_TRUE(offroute->GetRecord(0, record));
    EXPECT_EQ(record.sourceFile, PathOf("z_readable"));
    // The same record is used for both refused calls on purpose. It must still hold the fourth
    // sample, 4, afterwards.
    EXPECT_FALSE(offroute->GetRecord(1, record));
    // A record of another type is refused, and the host's record keeps its values.
    sBalancingData other;
    EXPECT_FALSE(offroute->GetRecord(0, other));
    EXPECT_EQ(record.data[3], 4);
}

// Covers which names a mask takes, and the order of the list. The files are written out of order
// to show that the reader sorts them.
TEST_F(ReportsOnDisk, FilesInNameOrderWithTheMask)
{
    ASSERT_TRUE(offroute) << offroute.loader->GetError();
    ReportFile file;
    file.kind = 2;
    for (const char* name : {"c", "b.REP", "a.rep", ".hidden.rep"})
    {
        // The report is named after its file, so the list of record names shows which files were
        // taken.
        file.reportId = name;
        WriteFile(reports / name, Offroute(file, FloatBytes({1, 2})));
    }
    // A good report in a subfolder and, below, a link to a good report: both would be readable, so
    // their absence from the list comes from what they are and not from their contents.
    WriteFile(reports / "sub/d.rep", Offroute(file, FloatBytes({1, 2})));
    fs::create_symlink(reports / "a.rep", reports / "e.rep");
    const auto names = [&]
    {
        std::string listed;
        for (int i = 0; i < offroute->GetCount(); ++i)
        {
            wxString name;
            offroute->GetRecordName(i, name);
            listed += name.utf8_string() + " ";
        }
        return listed;
    };
    // "*.*" takes names without a dot too; links and folders are no reports.
    ASSERT_TRUE(offroute->Load(nullptr));
    EXPECT_EQ(names(), ".hidden.rep a.rep b.REP c ");
    // The mask ignores case, so "b.REP" stays. "c" has no extension and drops out.
    wxConfigBase::Get()->Write("FileMask", "*.rep");
    offroute->LoadSettings();
    ASSERT_TRUE(offroute->Load(nullptr));
    EXPECT_EQ(names(), ".hidden.rep a.rep b.REP ");
    // A second load starts from an empty list.
    fs::remove_all(reports);
    // The folder is gone, so Load fails. The records of the load before must not remain, as they
    // would name files that no longer exist.
    EXPECT_FALSE(offroute->Load(nullptr));
    EXPECT_EQ(offroute->GetCount(), 0);
    sOffrouteData record;
    EXPECT_FALSE(offroute->GetRecord(0, record));
}

// Deleting removes the file and the entry together, and the entries behind it move down by one. A
// host that deletes several records by index has to allow for that.
TEST_F(ReportsOnDisk, DeleteRecordMovesTheLaterOnesDown)
{
    ASSERT_TRUE(balancing) << balancing.loader->GetError();
    for (const char* name : {"B1", "B2", "B3"})
    {
        ReportFile file;
        file.reportId = name;
        WriteFile(reports / name, Balancing(file));
    }
    ASSERT_TRUE(balancing->Load(nullptr));
    ASSERT_EQ(balancing->GetCount(), 3);
    // The valid indexes are 0 to 2. Both calls must leave the list and the files alone.
    EXPECT_FALSE(balancing->DeleteRecord(3));
    EXPECT_FALSE(balancing->DeleteRecord(-1));
    ASSERT_TRUE(balancing->DeleteRecord(1));
    EXPECT_FALSE(fs::exists(reports / "B2"));
    ASSERT_EQ(balancing->GetCount(), 2);
    wxString name;
    ASSERT_TRUE(balancing->GetRecordName(1, name));
    // "B3" was at index 2 before the deletion.
    EXPECT_EQ(name, "B3");
    // A report whose file is gone stays listed: nothing was deleted.
    fs::remove(reports / "B3");
    EXPECT_FALSE(balancing->DeleteRecord(1));
    EXPECT_EQ(balancing->GetCount(), 2);
    EXPECT_TRUE(balancing->Release());
}

// Clearing goes by what lies in the folder and not by what was loaded. "a.rep" and "noext" hold a
// single byte and never became records, yet they are deleted, while subfolders and links are left.
TEST_F(ReportsOnDisk, ClearDeviceDeletesOnlyTheFolderOwnReports)
{
    ASSERT_TRUE(offroute) << offroute.loader->GetError();
    const fs::path outside = fs::path(root.Path()) / "home";
    WriteFile(outside / "keep.rep", "x");
    WriteFile(reports / "a.rep", "x");
    WriteFile(reports / "noext", "x");
    WriteFile(reports / "sub/b.rep", "x");
    // A link to a file and, below, one to a folder, both leading off the disk. Neither may be
    // followed.
    fs::create_symlink(outside / "keep.rep", reports / "link.rep");
    fs::create_symlink(outside, reports / "linked");
    ReportFile file;
    file.kind = 2;
    WriteFile(reports / "c.rep", Offroute(file, FloatBytes({1, 2})));
    ASSERT_TRUE(offroute->Load(nullptr));
    // Of all these files, "c.rep" alone can be read as a report.
    ASSERT_EQ(offroute->GetCount(), 1);

    ASSERT_TRUE(offroute->ClearDevice());
    EXPECT_FALSE(fs::exists(reports / "a.rep"));
    EXPECT_FALSE(fs::exists(reports / "noext"));
    EXPECT_FALSE(fs::exists(reports / "c.rep"));
    EXPECT_TRUE(fs::exists(reports / "sub/b.rep"));
    // Asks about the link itself. fs::exists would follow it and answer for the file outside.
    EXPECT_TRUE(fs::is_symlink(reports / "link.rep"));
    EXPECT_TRUE(fs::exists(outside / "keep.rep"));
    // The list stays as loaded.
    EXPECT_EQ(offroute->GetCount(), 1);
}

// Each setting would lead to a readable report in a folder beside the disk, or to a folder of the
// host. Loading and clearing must both refuse it, because clearing there would delete files that
// aren't the instrument's.
TEST_F(ReportsOnDisk, SettingsThatLeaveTheDiskAreRefused)
{
    ASSERT_TRUE(balancing) << balancing.loader->GetError();
    const fs::path outside = fs::path(root.Path()) / "home";
    WriteFile(outside / "B1", Balancing());
    // This name has nothing suspicious in it: the folder has to be resolved to see that it leaves
    // the disk.
    fs::create_symlink(outside, drive / "elsewhere");
    const std::pair<const char*, const char*> settings[] = {
        {"ReportDir", "../../home"},
        {"ReportDir", "/etc"},
        {"ReportDir", "elsewhere"},
        {"FileMask", "../*"},
    };
    for (const auto& [key, value] : settings)
    {
        SCOPED_TRACE(value);
        // A new configuration each time, so that the other settings are at their defaults and one
        // refusal can't be caused by the value before it.
        MemoryConfig settingsOnly;
        wxConfigBase::Get()->Write(key, value);
        balancing->LoadSettings();
        LogCapture log;
        EXPECT_FALSE(balancing->Load(nullptr));
        EXPECT_EQ(balancing->GetCount(), 0);
        EXPECT_FALSE(balancing->ClearDevice());
        EXPECT_TRUE(fs::exists(outside / "B1"));
        // The user has to learn why nothing was loaded, so a refusal without a message fails.
        EXPECT_FALSE(log.Errors().empty());
    }
    // An empty folder is the drive itself, which stays on the disk.
    MemoryConfig settingsOnly;
    wxConfigBase::Get()->Write("ReportDir", "");
    balancing->LoadSettings();
    // Lies at the top of the disk, next to the empty report folder and the link. It is the one
    // report to be found there.
    WriteFile(drive / "B2", Balancing());
    ASSERT_TRUE(balancing->Load(nullptr));
    EXPECT_EQ(balancing->GetCount(), 1);
}

// Release by itself must not switch the disk off. That happens when the reader is destroyed, so
// the host can go on using the reader between the two.
TEST_F(ReportsOnDisk, TheReaderGivesTheDiskBackWhenItGoes)
{
    ASSERT_TRUE(offroute) << offroute.loader->GetError();
    // Installed before the load, so that its log covers everything the reader asks for from then
    // on.
    root.InstallUdisks();
    ASSERT_TRUE(offroute->Load(nullptr));
    EXPECT_TRUE(offroute->Release());
    EXPECT_EQ(root.UdisksLog(), "");
    // Destroys the reader while the fake root still exists to record the power-off request.
    offroute.reader.reset();
    EXPECT_NE(root.UdisksLog().find("power-off"), std::string::npos) << root.UdisksLog();
}

// Both readers go over the same folder and each must pick out its own kinds: one balancing job and
// three off-route reports.
TEST_F(ReportsOnDisk, TheDemoPlantsReportsEachForItsReader)
{
    ASSERT_TRUE(balancing) << balancing.loader->GetError();
    ASSERT_TRUE(offroute) << offroute.loader->GetError();
    // The reports are copied onto the fake disk, because the readers look nowhere else while a
    // disk is there, and the source folder stays as it is.
    for (const auto& entry : fs::directory_iterator(fs::path(KESTRON_SOURCE_DIR) / "db/demo-reports"))
        fs::copy_file(entry.path(), reports / entry.path().filename());
    ASSERT_TRUE(balancing->Load(nullptr));
    ASSERT_TRUE(offroute->Load(nullptr));
    EXPECT_EQ(balancing->GetCount(), 1);
    ASSERT_EQ(offroute->GetCount(), 3);
    // The class with Write is needed here, as the record is serialised further down.
    cOffrouteData waveform;
    ASSERT_TRUE(offroute->GetRecord(2, waveform));
    EXPECT_EQ(waveform.kind, OFFROUTE_WAVEFORM);
    EXPECT_EQ(waveform.GetValueCount(), 2048);
    cBalancingData job;
    ASSERT_TRUE(balancing->GetRecord(0, job));

    // The demo plant stores these two of the pump P-102 as adding them does, blob for blob.
    const struct
    {
        const char* table;
        unsigned id;
        const OffrouteDataBase& record;
    } stored[] = {{"offroutedata", 3, waveform}, {"balancingdata", 1, job}};
    for (const auto& row : stored)
    {
        wxMemoryOutputStream out;
        ASSERT_TRUE(row.record.Write(out)) << row.table;
        // Sized from the stream before the copy, so that a record longer or shorter than the
        // stored one differs in size as well.
        std::vector<unsigned char> bytes(out.GetLength());
        out.CopyTo(bytes.data(), bytes.size());
        EXPECT_EQ(bytes, Demo().Blob(row.table, row.id)) << row.table;
    }
}

// Without the instrument's disk the readers take the files the user chooses, wherever they lie.
class ChosenReports : public ::testing::Test
{
protected:
    // Inside the fake root, but on no disk.
    fs::path Folder() const { return fs::path(root.Path()) / "home"; }

    // Nothing is added to it, so the readers find no disk and turn to the chooser.
    FakeDiskRoot root;
    MemoryConfig config;
};

TEST_F(ChosenReports, CancelledChooserLoadsNothing)
{
    // Made directly and not through the module, which gives the test the class itself and with it
    // SetChooser.
    wxDeviceBalancingQT5810 reader;
    wxString asked;
    wxString wildcard;
    reader.SetChooser(
        [&](wxWindow*, const wxString& title, const wxString& mask, wxArrayString&)
        {
            asked = title;
            wildcard = mask;
            // False stands for a cancelled dialog. Load must pass that on and leave the list
            // empty.
            return false;
        });
    EXPECT_FALSE(reader.Load(nullptr));
    EXPECT_EQ(reader.GetCount(), 0);
    EXPECT_EQ(asked, "Load balancing reports");
    // The chooser gets the mask as it is set. Turning it into the pattern of a file dialog is left
    // to the dialog's side.
    EXPECT_EQ(wildcard, "*.*");
    // Without a disk there is no folder of the instrument's to clear, so the call has to fail.
    EXPECT_FALSE(reader.ClearDevice());
    EXPECT_TRUE(reader.Release());
}

// The chosen files go through the same sorting and checking as those on the disk, and a record can
// be deleted from wherever its file was chosen.
TEST_F(ChosenReports, ChosenFilesInNameOrderAndDeletedWhereTheyLie)
{
    ReportFile file;
    file.kind = 4;
    file.length = 4;
    for (const char* name : {"b", "a", "not_a_report"})
    {
        file.reportId = name;
        WriteFile(Folder() / name,
                  std::string(name) == "not_a_report" ? "x" : Offroute(file, FloatBytes({1, 2, 3})));
    }
    wxDeviceOffrouteQT5810 reader;
    wxString asked;
    reader.SetChooser(
        [&](wxWindow*, const wxString& title, const wxString&, wxArrayString& files)
        {
            asked = title;
            // Given against the name order and with the unreadable file first, so the test shows
            // that the reader sorts them itself and goes on after a file it can't use.
            for (const char* name : {"not_a_report", "b", "a"})
                files.Add(wxString::FromUTF8((Folder() / name).string()));
            return true;
        });
    ASSERT_TRUE(reader.Load(nullptr));
    EXPECT_EQ(asked, "Load Off-route reports");
    ASSERT_EQ(reader.GetCount(), 2);
    wxString name;
    ASSERT_TRUE(reader.GetRecordName(0, name));
    EXPECT_EQ(name, "a");
    sOffrouteData record;
    ASSERT_TRUE(reader.GetRecord(0, record));
    // N = 4: two lines stored, one kept.
    ASSERT_EQ(record.GetValueCount(), 1);
    EXPECT_EQ(record.data[0], 1);
    // Record 0 is "a" because of the sorting, though it was chosen last. Its neighbour in the same
    // folder must stay.
    ASSERT_TRUE(reader.DeleteRecord(0));
    EXPECT_FALSE(fs::exists(Folder() / "a"));
    EXPECT_TRUE(fs::exists(Folder() / "b"));
}
} // namespace
