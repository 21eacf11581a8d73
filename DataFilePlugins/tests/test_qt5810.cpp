// The QT-5810 collector file reader as a host reaches it: through the DL_QT5810u module and its export.

#include "DataFilePlugins/tests/dsk_fixture.h"
#include "testsupport/collector_file.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
struct QtCase
{
    const char* name;
    QtFile file;
    std::function<void(DL_Plugin&)> check; // null: the file is refused
};

void PrintTo(const QtCase& c, std::ostream* os)
{
    *os << c.name;
}

// Starts from the default file and changes only what the case is about, so a failure points at
// that field.
QtFile With(std::function<void(QtFile&)> change)
{
    QtFile file;
    change(file);
    return file;
}

// Rewinds, then reads each record before taking its value, since GetValue delivers the record read
// last. The cursor is left at the end, which later checks in a case can rely on.
std::vector<double> Channel(DL_Plugin& r, int ch)
{
    std::vector<double> values;
    r.Seek(0, 0);
    for (int k = 0; k < r.GetCount(); ++k)
    {
        r.ReadNext();
        values.push_back(r.GetValue(ch));
    }
    return values;
}

// Samples are stored as integers and multiplied by a factor for each input. A spectrum keeps half
// of n as lines, so n = 1 leaves none and is refused. A text that fills its field has no closing
// zero and must end at the field width: 12 characters for the first, 32 for the second. Byte 0x98
// has no character in code page 1251 and becomes U+FFFD.
const std::vector<QtCase> kCases = {
    {"Revision20And1Takes40ByteHeader", QtFile(),
     [](DL_Plugin& r) {
         // A wrong header length would shift the samples, so these values prove where the data
         // starts.
         EXPECT_EQ(Channel(r, 0), (std::vector<double>{100, 101, 102, 103}));
     }},
    {"Revision15And1Takes36ByteHeader", With([](QtFile& f) { f.revisionA = 15; }),
     [](DL_Plugin& r) {
         EXPECT_EQ(Channel(r, 0), (std::vector<double>{100, 101, 102, 103}));
     }},
    {"RevisionB2Takes40ByteHeader", With([](QtFile& f) { f.revisionA = 0, f.revisionB = 2; }),
     [](DL_Plugin& r) {
         // A second revision number of 2 is enough for the long header, even with the first at 0.
         EXPECT_EQ(Channel(r, 0), (std::vector<double>{100, 101, 102, 103}));
     }},
    {"TwoInputWaveform", With([](QtFile& f) { f.inputs = 3, f.n = 1024, f.factor1 = 0.01f, f.fs = 2048; }),
     [](DL_Plugin& r)
     {
         // An inputs value of 3 means both inputs, 2 only the second; 0 and 4 are refused.
         ASSERT_EQ(r.GetChanCount(), 2);
         EXPECT_EQ(r.GetCount(), 1024);
         EXPECT_EQ(r.GetChanName(0), "Input 1");
         EXPECT_EQ(r.GetChanName(1), "Input 2");
         EXPECT_EQ(r.GetChanUnit(1), "m/sec^2");
         EXPECT_EQ(r.GetChanFormat(0), "%lg");
         EXPECT_EQ(r.GetExpName(), "Waveforms");
         EXPECT_EQ(r.GetSubName(), "Waveform A R");
         EXPECT_EQ(r.GetArgName(0), "Time");
         EXPECT_EQ(r.GetArgUnit(-1), "Sec");
         // The step of a waveform is the inverse of the sampling frequency.
         EXPECT_EQ(r.GetArgStep(), 1.0 / 2048);
         r.ReadNext();
         // 100 times 0.01f is exactly 1.0 once rounded to float; kept in double it would be
         // slightly below 1.
         EXPECT_EQ(r.GetValue(0), 1.0);
         EXPECT_EQ(r.GetValue(1), 400.0);
     }},
    {"SpectrumPaddedWithTinyLines",
     With([](QtFile& f) { f.kind = 4, f.n = 1024, f.fs = 25600, f.quantity = 1; }),
     [](DL_Plugin& r)
     {
         // 1024 samples give 512 lines, spaced 25600 / 1024 = 25.
         EXPECT_EQ(r.GetCount(), 512);
         EXPECT_EQ(r.GetArgStep(), 25.0);
         EXPECT_EQ(r.GetArgName(-1), "Frequency");
         EXPECT_EQ(r.GetArgUnit(-1), "Hz");
         EXPECT_EQ(r.GetExpName(), "Spectra");
         EXPECT_EQ(r.GetSubName(), "Spectrum V R");
         EXPECT_EQ(r.GetChanUnit(0), "mm/sec");
         const auto values = Channel(r, 0);
         EXPECT_EQ(values[400], 200.0);
         EXPECT_EQ(values[401], 1e-10);
         EXPECT_EQ(values[511], 1e-10);
         // Channel has read to the end, and the argument follows the cursor, which stands at 512
         // and not at the last line, 511.
         EXPECT_EQ(r.GetArgValue(0), 512 * 25.0);
     }},
    {"EnvelopeWaveformBandStep", With([](QtFile& f) { f.kind = 5, f.band = 1, f.fs = 0; }),
     [](DL_Plugin& r)
     {
         // The zero sampling frequency does no harm here, because envelope kinds take the step
         // from the band.
         EXPECT_EQ(r.GetArgStep(), 1.0 / 1280);
         EXPECT_EQ(r.GetSubName(), "Waveform A E");
     }},
    {"EnvelopeSpectrumBandStep", With([](QtFile& f) { f.kind = 6, f.band = 0, f.n = 1024, f.quantity = 2; }),
     [](DL_Plugin& r)
     {
         // The step again comes from the band: 0.5 over 1024 samples corresponds to 512 Hz.
         EXPECT_EQ(r.GetArgStep(), 0.5);
         EXPECT_EQ(r.GetSubName(), "Spectrum S E");
         EXPECT_EQ(r.GetChanUnit(0), "mkm");
     }},
    {"HighestBandStep", With([](QtFile& f) { f.kind = 6, f.band = 9, f.n = 1024; }),
     [](DL_Plugin& r) { EXPECT_EQ(r.GetArgStep(), 2.5); }},
    {"SingleInputRecordedOnInput2", With([](QtFile& f) { f.inputs = 2, f.factor2 = 0.5f; }),
     [](DL_Plugin& r)
     {
         ASSERT_EQ(r.GetChanCount(), 1);
         EXPECT_EQ(r.GetChanName(0), "Input 2");
         // The only channel is scaled by the factor of input 2: 100 * 0.5 = 50, 101 * 0.5 = 50.5.
         EXPECT_EQ(Channel(r, 0), (std::vector<double>{50, 50.5, 51, 51.5}));
     }},
    {"DateAndDescription", With([](QtFile& f) { f.serial = 40000, f.text2 = std::string("Bearing\0", 8); }),
     [](DL_Plugin& r)
     {
         // The date is stored as ten digits, two each for the year from 2000, month, day, hour and
         // minute.
         EXPECT_EQ(r.GetDate(), wxDateTime(24, wxDateTime::Aug, 2020, 15, 30, 0));
         // 40000 would turn negative if read as a signed 16-bit number. The zero after Bearing
         // ends the text and is not shown.
         EXPECT_EQ(r.GetDescription(), "QT5810 S/N 40000, Pump 1, Bearing");
     }},
    {"ShortSerialWithoutSecondText", QtFile(),
     [](DL_Plugin& r) { EXPECT_EQ(r.GetDescription(), "QT5810 S/N 007, Pump 1"); }},
    {"Kind2", With([](QtFile& f) { f.kind = 2; }), nullptr},
    {"Kind7", With([](QtFile& f) { f.kind = 7; }), nullptr},
    {"NoSamples", With([](QtFile& f) { f.n = 0; }), nullptr},
    {"SpectrumOfOneLine", With([](QtFile& f) { f.kind = 4, f.n = 1; }), nullptr},
    {"NoSamplingFrequency", With([](QtFile& f) { f.fs = 0; }), nullptr},
    {"NegativeSamplingFrequency", With([](QtFile& f) { f.kind = 4, f.fs = -5; }), nullptr},
    {"Inputs0", With([](QtFile& f) { f.inputs = 0; }), nullptr},
    {"Inputs4", With([](QtFile& f) { f.inputs = 4; }), nullptr},
    {"DateWithALetter", With([](QtFile& f) { f.date = "20082x1530"; }), nullptr},
    {"ThirtiethOfFebruary", With([](QtFile& f) { f.date = "2102301530"; }), nullptr},
    {"TextsFillingTheirFields",
     With([](QtFile& f) { f.text1 = "Twelve chars", f.text2 = std::string(32, 'b') + "past the field"; }),
     [](DL_Plugin& r)
     { EXPECT_EQ(r.GetDescription(), "QT5810 S/N 007, Twelve chars, " + std::string(32, 'b')); }},
    {"TextsInCodePage1251", With([](QtFile& f) { f.text1 = std::string("\xcd\xe0\x98\0", 4); }),
     [](DL_Plugin& r)
     { EXPECT_EQ(r.GetDescription(), wxString::FromUTF8("QT5810 S/N 007, \xd0\x9d\xd0\xb0\xef\xbf\xbd")); }},
    {"TruncatedValues", With([](QtFile& f) { f.missingBytes = 1; }), nullptr},
    {"HeaderCutShort", With([](QtFile& f) { f.missingBytes = 8 + 4; }), nullptr},
};

class QtCases : public ::testing::TestWithParam<QtCase>
{
};

INSTANTIATE_TEST_SUITE_P(CollectorFiles, QtCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Loads the plugin and creates one reader. The reader is null when loading fails, so tests can
// assert on it.
struct QtReader
{
    QtReader()
        : loader(LoadDataFilePlugin("DL_QT5810")), reader(loader->IsOk() ? loader->CreateObject() : nullptr)
    {
    }
    // The order of these two members matters: the reader is created through the loader, and as the
    // later member it is destroyed first, while its module is still loaded.
    std::unique_ptr<DL_PluginLoader> loader;
    std::unique_ptr<DL_Plugin> reader;
};
} // namespace

TEST_P(QtCases, Opens)
{
    const QtCase& c = GetParam();
    // Declared before the reader, so the reader is destroyed before the folder.
    const TempFolder folder("dsktest");
    // A copy, because the table is constant and missingBytes may grow. HeaderCutShort asks for 12
    // and gets two more bytes for each stored value.
    QtFile file = c.file;
    // Cutting into the headers: drop every value and then the asked bytes of header 2.
    if (file.missingBytes > 8)
        file.missingBytes += static_cast<int>(file.Stored() * 2);
    const wxString path = folder.Write("001.pnt", file.Build());
    QtReader host;
    ASSERT_NE(host.reader, nullptr);
    const bool opened = host.reader->Open(path);
    if (!c.check)
    {
        EXPECT_FALSE(opened);
        EXPECT_EQ(host.reader->GetError(), "File has invalid format");
        // A refused file leaves no channels behind in the reader.
        EXPECT_EQ(host.reader->GetChanCount(), 0);
        return;
    }
    ASSERT_TRUE(opened) << host.reader->GetError();
    c.check(*host.reader);
}

TEST(QT5810Reader, RecordsFromMemory)
{
    const TempFolder folder("dsktest");
    const wxString path = folder.Write("001.pnt", QtFile().Build());
    QtReader host;
    EXPECT_EQ(host.reader->GetName(), "QT-5810 File");
    EXPECT_EQ(host.reader->GetExt(), "*");
    // A failed open does not spoil the reader: the same object opens the real file next.
    EXPECT_FALSE(host.reader->Open(folder.File("none.pnt")));
    EXPECT_EQ(host.reader->GetError(), "File doesn't exist");
    ASSERT_TRUE(host.reader->Open(path));
    // Nothing has been read yet, so the value is 0.0 and not the first sample.
    EXPECT_EQ(host.reader->GetValue(0), 0.0);
    EXPECT_EQ(host.reader->Seek(2, 0), 2);
    // Past the end, before the start and from an unknown origin: refused, the cursor stays.
    EXPECT_EQ(host.reader->Seek(5, 0), -1);
    EXPECT_EQ(host.reader->Seek(-3, 1), -1);
    EXPECT_EQ(host.reader->Seek(0, 7), -1);
    // Reads record 2 and returns the new cursor position, 3. That it is not another record shows
    // that the refused seeks moved nothing.
    EXPECT_EQ(host.reader->ReadNext(), 3);
    EXPECT_EQ(host.reader->GetValue(0), 102);
    // The argument counts from the cursor: three steps, although the value belongs to record 2.
    EXPECT_EQ(host.reader->GetArgValue(-1), 0.003);
    EXPECT_EQ(host.reader->ReadNext(), 4);
    // All four records are read, so there is no next one.
    EXPECT_EQ(host.reader->ReadNext(), -1);
    // The file has one channel; an index past it gives 0.0.
    EXPECT_EQ(host.reader->GetValue(1), 0.0);
    // An empty channel list selects the channels of the file, and -1 reads up to the end. The
    // start is given in the call, so the cursor at the end does not matter.
    EXPECT_EQ(host.reader->ReadData({}, 0, -1, 0, -1).at(0).GetSize(), 4u);
    host.reader->Close();
    // Closing drops the records but leaves the reader usable for calls.
    EXPECT_EQ(host.reader->GetCount(), 0);
    EXPECT_EQ(host.reader->ReadNext(), -1);
}

// The bulk read of the reader base, the same on every reader: Order takes every (Order + 1)-th record, and a
// start at or past the last record reads nothing.
TEST(EveryReader, ReadDataOrderAndStart)
{
    const TempFolder folder("dsktest");
    std::string doubles;
    for (int k = 0; k < 10; ++k)
        Put<double>(doubles, 100 + k);
    folder.Write("data.bin", doubles);
    // Record k holds 100 + k in both files.
    const wxString dsk = folder.Write("set.dsk", "[File]\nName=data.bin\nFormat=DOUBLE\n[Chans]\nC=a\n");
    const wxString pnt = folder.Write("001.pnt", With([](QtFile& f) { f.n = 10; }).Build());
    const std::vector<std::pair<std::string, wxString>> readers = {{"DL_Dsk", dsk}, {"DL_QT5810", pnt}};
    for (const auto& [base, path] : readers)
    {
        auto loader = LoadDataFilePlugin(base);
        std::unique_ptr<DL_Plugin> reader(loader->CreateObject());
        ASSERT_TRUE(reader->Open(path)) << base;
        // Start 1 with order 2 steps by three through ten records: 1, 4 and 7; the next would be
        // 10, past the end.
        const auto every = reader->ReadData({0}, 1, -1, 2, -1);
        ASSERT_EQ(every.size(), 1u) << base;
        std::vector<double> values;
        for (unsigned i = 0; i < every[0].GetSize(); ++i)
            values.push_back(every[0].GetValue(i) - 100);
        EXPECT_EQ(values, (std::vector<double>{1, 4, 7})) << base;
        // Record 9 is the last of ten and still reads as one value; from 10 on nothing is read.
        // 4000000000 would become negative as a signed 32-bit number and so must be compared as
        // unsigned.
        for (unsigned start : {9u, 10u, 11u, 4000000000u})
        {
            const auto past = reader->ReadData({0}, start, -1, 0, -1);
            if (start == 9)
            {
                ASSERT_EQ(past.size(), 1u) << base;
                EXPECT_EQ(past[0].GetSize(), 1u) << base;
                continue;
            }
            EXPECT_TRUE(past.empty()) << base << " from " << start;
            EXPECT_EQ(reader->GetError(),
                      "Was read nothing!\nPossible wrong file format, i/o error or invalid start point.")
                << base << " from " << start;
        }
    }
}
