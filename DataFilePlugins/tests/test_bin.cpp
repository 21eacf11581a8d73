// The .dsk reader as a host reaches it: through the DL_Dsku module and its export.

#include "DataFilePlugins/tests/dsk_fixture.h"

#include "testsupport/log_capture.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::string Doubles(int count)
{
    // Value i is i itself, so a value read back tells which position in the file it came from.
    std::string bytes;
    for (int i = 0; i < count; ++i)
        Put<double>(bytes, i);
    return bytes;
}

// SHORT i and FLOAT i / 2 with two extra bytes per record, after a 16-byte header.
std::string ShortFloatRecords(int count)
{
    // The 16 filler bytes match StartOffset=16 of the case that uses them. Each record then takes
    // 2 + 4 + 2 = 8 bytes, the last two being what ExtraBytes=2 must skip.
    std::string bytes(16, 'H');
    for (int i = 0; i < count; ++i)
    {
        Put<short>(bytes, static_cast<short>(i - 3));
        Put<float>(bytes, i / 2.0f);
        bytes += "xx";
    }
    return bytes;
}

std::string LongLine()
{
    // The first line holds 3000 numbers in more than 25000 characters, so a reader with a fixed
    // line buffer would split it or cut it short. The short second line shows that reading goes on
    // correctly behind it.
    std::string line;
    for (int i = 0; i < 3000; ++i)
        line += std::to_string(i) + ".125 ";
    return line + "\n7 8\n";
}

// The values of every record, channel by channel.
std::vector<std::vector<double>> ReadAll(DL_Plugin& reader)
{
    std::vector<std::vector<double>> records;
    // Rewinds first, so the result doesn't depend on how far the caller has read already.
    reader.Seek(0, 0);
    while (reader.ReadNext() >= 0)
    {
        std::vector<double> record;
        for (int ch = 0; ch < reader.GetChanCount(); ++ch)
            record.push_back(reader.GetValue(ch));
        records.push_back(record);
    }
    return records;
}

// One descriptor with its data file and the outcome expected of it. When error is set, Open must
// fail and check isn't called; otherwise check examines the opened reader.
struct DskCase
{
    const char* name;
    std::string descriptor;
    std::string data;  // written as "data.bin" beside the descriptor
    const char* error; // the start of GetError() when Open must fail, else null
    std::function<void(DL_Plugin&)> check;
};

// Defined ahead of kCases, which is built from it: within one source file such objects are
// initialized in the order of their definitions.
const std::string kDoubleChans = "[Chans]\nChan=0\nChan=1\n";

// Each entry runs through both parameterized tests below, so a new case that opens is also
// compared between reading value by value and reading whole records.
const std::vector<DskCase> kCases = {
    {"AsciiWithHeaderLine", "[File]\nName=data.bin\nFormat=ASCII\n" + kDoubleChans,
     "! Time Value\n0 1.5\n0.1 2.5\n", nullptr,
     [](DL_Plugin& r)
     {
         // The line that begins with an exclamation mark gives no record, which leaves the two
         // lines of numbers.
         EXPECT_EQ(r.GetCount(), 2);
         EXPECT_EQ(ReadAll(r), (std::vector<std::vector<double>>{{0, 1.5}, {0.1, 2.5}}));
     }},
    {"AsciiTokenWithoutNumberIsNaN", "[File]\nName=data.bin\nFormat=ASCII\n" + kDoubleChans,
     "0 1.5 \t\r\n0.1;abc\n", nullptr,
     [](DL_Plugin& r)
     {
         // The blank, tab and carriage return that end the first line must not count as a further
         // value. The word after the semicolon still takes its place in the record, as NaN, so
         // later values wouldn't shift.
         const auto records = ReadAll(r);
         ASSERT_EQ(records.size(), 2u);
         EXPECT_EQ(records[1][0], 0.1);
         EXPECT_TRUE(std::isnan(records[1][1]));
     }},
    {"NoFormatIsText", "[File]\nName=data.bin\n" + kDoubleChans, "1,2\n3 4 ! comment 5 6\n", nullptr,
     [](DL_Plugin& r) {
         // Commas and blanks both separate values, and what follows the exclamation mark is
         // dropped: 5 and 6 form no third record.
         EXPECT_EQ(ReadAll(r), (std::vector<std::vector<double>>{{1, 2}, {3, 4}}));
     }},
    {"TextLineOfAnyLength", "[File]\nName=data.bin\n" + kDoubleChans, LongLine(), nullptr,
     [](DL_Plugin& r)
     {
         // With two channels the long line gives 3000 / 2 = 1500 records, and the line "7 8" one
         // more.
         ASSERT_EQ(r.GetCount(), 1501);
         const auto records = ReadAll(r);
         EXPECT_EQ(records[1499], (std::vector<double>{2998.125, 2999.125}));
         EXPECT_EQ(records[1500], (std::vector<double>{7, 8}));
     }},
    {"ShortFloatExtraBytesStartOffset",
     "[File]\nName=data.bin\nFormat=SHORT\nStartOffset=16\nExtraBytes=2\n[Chans]\nChan=s\nChan=f\n[f]"
     "\nFormat=FLOAT\n",
     ShortFloatRecords(10), nullptr,
     [](DL_Plugin& r)
     {
         EXPECT_EQ(r.GetCount(), 10);
         const auto records = ReadAll(r);
         ASSERT_EQ(records.size(), 10u);
         EXPECT_EQ(records[0], (std::vector<double>{-3, 0}));
         // Record 9 holds 9 - 3 = 6 and 9 / 2 = 4.5. A stride or start that is off by a few bytes
         // would give other numbers here, though record 0 might still look right.
         EXPECT_EQ(records[9], (std::vector<double>{6, 4.5}));
     }},
    {"LengthZeroCountsWholeRecords", "[File]\nName=data.bin\nFormat=DOUBLE\n[Chans]\nChan=0\n",
     Doubles(12) + "tail", nullptr, [](DL_Plugin& r) { EXPECT_EQ(r.GetCount(), 12); }},
    {"LengthBelowTheRecords", "[File]\nName=data.bin\nFormat=DOUBLE\n[Exp]\nLength=4\n[Chans]\nChan=0\n",
     Doubles(12), nullptr, [](DL_Plugin& r) { EXPECT_EQ(ReadAll(r).size(), 4u); }},
    {"HugeLengthCountsOnlyTheRecordsPresent",
     "[File]\nName=data.bin\nFormat=DOUBLE\n[Exp]\nLength=2000000000\n[Chans]\nChan=0\n", Doubles(10),
     nullptr,
     [](DL_Plugin& r)
     {
         // Length asks for two billion records, but the file has 80 bytes, 10 doubles; both the
         // count and the array returned by ReadData must follow the file.
         EXPECT_EQ(r.GetCount(), 10);
         EXPECT_EQ(r.ReadData({}, 0, -1, 0, -1).at(0).GetSize(), 10u);
     }},
    {"Cycle3", "[File]\nName=data.bin\nFormat=DOUBLE\n[Exp]\nCycle=3\n[Chans]\nChan=0\n", Doubles(10),
     nullptr,
     [](DL_Plugin& r)
     {
         std::vector<double> order;
         while (r.ReadNext() >= 0)
             order.push_back(r.GetValue(0));
         // With Cycle=3, position p delivers the stored record (p + 3) modulo 10, so reading
         // starts at 3 and wraps to 0 after 9.
         EXPECT_EQ(order, (std::vector<double>{3, 4, 5, 6, 7, 8, 9, 0, 1, 2}));
         EXPECT_EQ(r.Seek(0, 0), 0);
         EXPECT_EQ(r.ReadNext(), 1);
         EXPECT_EQ(r.GetValue(0), 3);
         // Seek counts positions in reading order, not stored records: position 8 is stored record
         // (8 + 3) modulo 10 = 1.
         EXPECT_EQ(r.Seek(8, 0), 8);
         r.ReadNext();
         EXPECT_EQ(r.GetValue(0), 1);
     }},
    {"SeekFromStartAndCursor",
     "[File]\nName=data.bin\nFormat=DOUBLE\n[Exp]\nStep=0.5\nOffset=10\n[Chans]\nChan=0\n", Doubles(10),
     nullptr,
     [](DL_Plugin& r)
     {
         // The relative Seek starts from position 5 and reaches 7. ReadNext then returns 8, the
         // number of records passed, while the value is that of record 7.
         EXPECT_EQ(r.Seek(5, 0), 5);
         EXPECT_EQ(r.Seek(2, 1), 7);
         EXPECT_EQ(r.ReadNext(), 8);
         EXPECT_EQ(r.GetValue(0), 7);
         // The argument counts the records read: record 7 gives start + step * 8.
         EXPECT_EQ(r.GetArgValue(-1), 14);
         // Index -1 asks for the argument, 10 + 0.5 * 8 = 14; index 0 gives the value of channel 0
         // instead.
         EXPECT_EQ(r.GetArgValue(0), 7);
         // Refused seeks must leave the cursor at 8, which the ReadNext after them shows by
         // returning 9.
         EXPECT_EQ(r.Seek(-1, 0), -1);
         EXPECT_EQ(r.Seek(-9, 1), -1);
         EXPECT_EQ(r.Seek(0, 2), -1);
         EXPECT_EQ(r.ReadNext(), 9);
         EXPECT_EQ(r.GetValue(0), 8);
         // From cursor 9 this target lies beyond the range of int, so a sum formed in int would
         // overflow instead of being refused.
         EXPECT_EQ(r.Seek(2147483647, 1), -1);
     }},
    {"ArgIsChannel0",
     "[File]\nName=data.bin\nFormat=DOUBLE\n[Exp]\nArg=0\nStep=5\n[Chans]\nChan=0\nChan=1\nChan=2\n[0]\nName="
     "Time\n"
     "Unit=s\nFormatStr=%.3f\n",
     Doubles(6), nullptr,
     [](DL_Plugin& r)
     {
         // When a channel serves as the argument there is no constant step, so the Step=5 of the
         // descriptor has no effect.
         EXPECT_EQ(r.GetArgStep(), 0);
         EXPECT_EQ(r.GetArgName(-1), "Time");
         EXPECT_EQ(r.GetArgUnit(-1), "s");
         EXPECT_EQ(r.GetArgFormat(-1), "%.3f");
         r.Seek(1, 0);
         r.ReadNext();
         // Each record has three doubles, so record 1 holds 3, 4 and 5, and its channel 0 gives 3.
         EXPECT_EQ(r.GetArgValue(-1), 3);
     }},
    {"ArgNamingNoChannelIsChannel0",
     "[File]\nName=data.bin\nFormat=DOUBLE\n[Exp]\nArg=zz\n" + kDoubleChans + "[1]\nName=B\n", Doubles(4),
     nullptr,
     [](DL_Plugin& r)
     {
         // An Arg that matches no channel falls back to channel 0, whose name is its key "0"
         // because it has no section of its own.
         EXPECT_EQ(r.GetArgName(-1), "0");
         r.ReadNext();
         r.ReadNext();
         // After two calls of ReadNext the current record is the second, holding 2 and 3.
         EXPECT_EQ(r.GetArgValue(-1), 2);
     }},
    {"ChannelTextsAndDefaults",
     "[File]\nName=data.bin\nFormat=DOUBLE\n[Chans]\nChan=k\n[k]\nUnit=V\nDescription=probe\n[Compute]\nC="
     "c1\nC=c2\n"
     "[c1]\nFormula=valm(k) * 2\n[c2]\nName=no formula\n",
     Doubles(2), nullptr,
     [](DL_Plugin& r)
     {
         // The computed entry c2 has no formula and gives no channel, so the measured k and the
         // computed c1 remain.
         ASSERT_EQ(r.GetChanCount(), 2);
         EXPECT_EQ(r.GetChanName(0), "k");
         EXPECT_EQ(r.GetChanKey(0), "k");
         EXPECT_EQ(r.GetChanUnit(0), "V");
         EXPECT_EQ(r.GetChanDescription(0), "probe");
         // A computed channel without a Name stays nameless, while the measured channel above
         // takes its key as its name.
         EXPECT_EQ(r.GetChanName(1), "");
         EXPECT_EQ(r.GetChanKey(1), "c1");
         EXPECT_EQ(r.FindChan("c2"), -1);
         r.Seek(1, 0);
         r.ReadNext();
         // Record 1 holds the value 1, which the formula doubles.
         EXPECT_EQ(r.GetValue(1), 2);
     }},
    {"EmptyNameTakesTheKey", "[File]\nName=data.bin\nFormat=DOUBLE\n[Chans]\nChan=k\nChan=m\n[k]\nName=\n",
     Doubles(2), nullptr,
     [](DL_Plugin& r)
     {
         // An empty Name counts as a missing one: k has Name= without text, m has no section, and
         // both show their keys.
         EXPECT_EQ(r.GetChanName(0), "k");
         EXPECT_EQ(r.GetChanName(1), "m");
     }},
    {"HideAndColours",
     "[File]\nName=data.bin\nFormat=CHAR\n[Chans]\nChan=a\nChan=b\nChan=c\nChan=d\n[a]\nColor=255\nHide="
     "True\n"
     "[b]\nColor=FF0000\nHide=true\n[c]\nColor=12AB\n",
     std::string(8, '\0'), nullptr,
     [](DL_Plugin& r)
     {
         // A colour number carries red in its lowest byte. "255" is read as decimal and gives full
         // red; "FF0000" has no leading decimal digit and is read as hexadecimal, giving full
         // blue; "12AB" is read up to its decimal digits, which gives red 12.
         EXPECT_EQ(r.GetChanColour(0), wxColour(255, 0, 0));
         EXPECT_EQ(r.GetChanColour(1), wxColour(0, 0, 255));
         EXPECT_EQ(r.GetChanColour(2), wxColour(12, 0, 0));
         EXPECT_FALSE(r.GetChanColour(3).IsOk());
         // The value of Hide is case-sensitive: "True" leaves channel a visible, "true" hides
         // channel b.
         EXPECT_FALSE(r.IsChanHidden(0));
         EXPECT_TRUE(r.IsChanHidden(1));
         // Indexes on either side of the four channels give an invalid colour.
         EXPECT_FALSE(r.GetChanColour(4).IsOk());
         EXPECT_FALSE(r.GetChanColour(-1).IsOk());
     }},
    {"Windows1251TextsAndDate",
     "[File]\nName=data.bin\nFormat=DOUBLE\n[Exp]\nExpNum=\xCF\xF0\xEE\xE1\xE0\nDate=2024-03-05\nTime=14:30:"
     "15\n"
     "ArgName=\xC2\xF0\xE5\xEC\xFF\n[Chans]\nChan=0\n[0]\nUnit=\xEC/\xF1\n",
     Doubles(1), nullptr,
     [](DL_Plugin& r)
     {
         // The descriptor holds these texts in code page 1251, one byte per letter; the expected
         // values are the same texts in UTF-8.
         EXPECT_EQ(r.GetExpName(), wxString::FromUTF8("\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB1\xD0\xB0"));
         EXPECT_EQ(r.GetArgName(-1), wxString::FromUTF8("\xD0\x92\xD1\x80\xD0\xB5\xD0\xBC\xD1\x8F"));
         EXPECT_EQ(r.GetChanUnit(0), wxString::FromUTF8("\xD0\xBC/\xD1\x81"));
         EXPECT_EQ(r.GetDate(), wxDateTime(5, wxDateTime::Mar, 2024, 14, 30, 15));
     }},
    {"ByteThatCodePage1251LacksKeepsTheText",
     "[File]\nName=data.bin\nFormat=DOUBLE\n[Exp]\nExpNum=\xCF\x98\n[Chans]\nChan=0\n[0]\nName=\x98\n",
     Doubles(1), nullptr,
     [](DL_Plugin& r)
     {
         // Byte 0x98 has no character in the code page. It must turn into the replacement
         // character U+FFFD while the text around it is kept, rather than emptying the whole
         // string.
         EXPECT_EQ(r.GetExpName(), wxString::FromUTF8("\xD0\x9F\xEF\xBF\xBD"));
         EXPECT_EQ(r.GetChanName(0), wxString::FromUTF8("\xEF\xBF\xBD"));
     }},
    {"ScaledAndComputedChannels",
     "[File]\nName=data.bin\nFormat=SHORT\n[Chans]\nChan=1\nChan=2\n[1]\nFormula=valc(this) * 0.5\n"
     "[Compute]\nC=sum\n[sum]\nFormula=valm(@1) + valm(@2)\n",
     std::string("\xFE\xFF\x04\x00", 4), nullptr,
     [](DL_Plugin& r)
     {
         r.ReadNext();
         // The bytes FE FF are the little-endian SHORT -2, which the formula halves to -1. The sum
         // is -1 + 4 = 3 because valm takes the scaled value; with raw values it would be 2.
         EXPECT_EQ(r.GetValues({0, 1, 2}), (std::vector<double>{-1, 4, 3}));
         // An index past the last channel reads as 0, but index -1 reads as NaN here.
         EXPECT_EQ(r.GetValue(3), 0.0);
         EXPECT_TRUE(std::isnan(r.GetValue(-1)));
     }},
    {"RejectedFormulaKeepsTheChannelRaw",
     "[File]\nName=data.bin\nFormat=DOUBLE\n[Chans]\nChan=a\nChan=b\n[a]\nFormula=sin(1, "
     "2)\n[Compute]\nC=bad\nC=good\n"
     "[bad]\nFormula=(valm(a)\n[good]\nFormula=valm(b) + 100\n",
     Doubles(2), nullptr,
     [](DL_Plugin& r)
     {
         // The formula sin(1, 2) has one argument too many, and that of "bad" lacks a parenthesis.
         // The measured channel survives with its raw value, the computed one is left out, and
         // "good" moves up to index 2.
         ASSERT_EQ(r.GetChanCount(), 3);
         EXPECT_EQ(r.GetChanKey(2), "good");
         r.ReadNext();
         // Record 0 holds 0 and 1, and "good" adds 100 to the second.
         EXPECT_EQ(r.GetValues({0, 1, 2}), (std::vector<double>{0, 1, 101}));
     }},
    {"MissingDescriptor", "", "", "File DSK has invalid format", nullptr},
    {"InvalidDescriptor", "Name=data.bin\n", "", "File DSK has invalid format", nullptr},
    {"NoDataFileName", "[File]\nFormat=DOUBLE\n", "", "File DSK hasn't binary file name", nullptr},
    {"MissingDataFile", "[File]\nName=none.bin\nFormat=DOUBLE\n", "", "Binary file \"", nullptr},
    {"TextWithoutValues", "[File]\nName=data.bin\n" + kDoubleChans, "! only a header\n", "Binary file \"",
     nullptr},
    {"NoWholeRecord", "[File]\nName=data.bin\nFormat=DOUBLE\n" + kDoubleChans, Doubles(1), "Binary file \"",
     nullptr},
    {"RecordOfZeroBytes", "[File]\nName=data.bin\nFormat=DOUBLE\n", Doubles(2), "File DSK has invalid format",
     nullptr},
    {"StartOffsetBeyondTheData", "[File]\nName=data.bin\nFormat=DOUBLE\nStartOffset=100\n[Chans]\nChan=0\n",
     Doubles(2), "File DSK has invalid format", nullptr},
    {"NegativeExtraBytes", "[File]\nName=data.bin\nFormat=DOUBLE\nExtraBytes=-8\n[Chans]\nChan=0\n",
     Doubles(2), "File DSK has invalid format", nullptr},
    {"HugeExtraBytes",
     "[File]\nName=data.bin\nFormat=DOUBLE\nExtraBytes=0x7FFFFFFFFFFFFFFF\n[Chans]\nChan=0\n", Doubles(2),
     "File DSK has invalid format", nullptr},
    {"CycleNotBelowTheCount", "[File]\nName=data.bin\nFormat=DOUBLE\n[Exp]\nCycle=2\n[Chans]\nChan=0\n",
     Doubles(2), "File DSK has invalid format", nullptr},
    {"TruncatedLastRecord", "[File]\nName=data.bin\nFormat=DOUBLE\n" + kDoubleChans, Doubles(3), nullptr,
     [](DL_Plugin& r)
     {
         // Three doubles are 24 bytes at 16 bytes per record: one whole record, with the remaining
         // 8 bytes left unread.
         EXPECT_EQ(r.GetCount(), 1);
         EXPECT_EQ(r.ReadNext(), 1);
         EXPECT_EQ(r.ReadNext(), -1);
     }},
};

// Cases print as their names.
void PrintTo(const DskCase& c, std::ostream* os)
{
    *os << c.name;
}

class DskCases : public ::testing::TestWithParam<DskCase>
{
};

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Descriptors, DskCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct Reader
{
    // The reader stays null when the module didn't load, so tests check it before use or fail at
    // their first call.
    Reader() : loader(LoadDskPlugin()), reader(loader->IsOk() ? loader->CreateObject() : nullptr) {}
    // Declared before reader so that it is destroyed after it: the reader's code, its destructor
    // included, lies in the module that the loader holds.
    std::unique_ptr<DL_PluginLoader> loader;
    std::unique_ptr<DL_Plugin> reader;
};
} // namespace

TEST_P(DskCases, Opens)
{
    const DskCase& c = GetParam();
    const TempFolder folder("dsktest");
    folder.Write("data.bin", c.data);
    // An empty descriptor text stands for a missing file: its path is formed but nothing is
    // written there.
    const wxString descriptor =
        c.descriptor.empty() ? folder.File("missing.dsk") : folder.Write("set.dsk", c.descriptor);
    Reader host;
    ASSERT_NE(host.reader, nullptr);
    LogCapture log;
    const bool opened = host.reader->Open(descriptor);
    if (c.error)
    {
        EXPECT_FALSE(opened);
        EXPECT_FALSE(host.reader->IsOpen());
        // Compared by its start, since the message may go on with details such as a path that
        // changes from run to run.
        EXPECT_TRUE(host.reader->GetError().StartsWith(c.error)) << host.reader->GetError();
        EXPECT_EQ(host.reader->GetChanCount(), 0);
        return;
    }
    ASSERT_TRUE(opened) << host.reader->GetError();
    c.check(*host.reader);
}

TEST_P(DskCases, RecordsReadWholeGiveTheValuesReadOneByOne)
{
    const DskCase& c = GetParam();
    // A case that must fail to open has no records to compare; the test above covers it.
    if (c.error)
        return;
    const TempFolder folder("dsktest");
    folder.Write("data.bin", c.data);
    Reader host;
    ASSERT_NE(host.reader, nullptr);
    ASSERT_TRUE(host.reader->Open(folder.Write("set.dsk", c.descriptor)));
    const std::vector<std::vector<double>> oneByOne = ReadAll(*host.reader);
    // One channel past the last reads as GetValue reads it: 0.
    const int count = host.reader->GetChanCount() + 1;
    std::vector<std::vector<double>> whole;
    host.reader->Seek(0, 0);
    // Filled with -7, a value that none of the cases deliver, so an entry that isn't written shows
    // up.
    std::vector<double> values(static_cast<size_t>(count), -7);
    while (host.reader->ReadNextValues(values.data(), count) >= 0)
    {
        EXPECT_EQ(values.back(), 0.0);
        // The last entry belongs to the channel that doesn't exist and is left out of the
        // comparison.
        whole.emplace_back(values.begin(), values.end() - 1);
    }
    // A formula's NaN equals NaN here.
    const auto same = [](const std::vector<double>& a, const std::vector<double>& b)
    {
        // NaN is unequal to itself, so comparing the vectors directly would fail for the case with
        // a token that is no number.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
    };
    ASSERT_EQ(whole.size(), oneByOne.size());
    for (size_t r = 0; r < whole.size(); ++r)
        EXPECT_TRUE(same(whole[r], oneByOne[r])) << "record " << r;
    if (!whole.empty())
    {
        // The call that found the end came after the last record was stored, so the buffer must
        // still hold that record.
        EXPECT_TRUE(same({values.begin(), values.end() - 1}, whole.back())) << "the end leaves the values";
    }
}

TEST(BinReader, RejectedFormulaIsLogged)
{
    const TempFolder folder("dsktest");
    folder.Write("data.bin", Doubles(2));
    const wxString path = folder.Write(
        "set.dsk", "[File]\nName=data.bin\nFormat=DOUBLE\n[Chans]\nChan=a\n[a]\nFormula=sin(1, 2)\n");
    Reader host;
    LogCapture log;
    ASSERT_TRUE(host.reader->Open(path));
    // Open succeeds in spite of the formula, so the log is where a user learns of it; the entry
    // has to quote the formula to be of use.
    EXPECT_TRUE(log.HasErrorContaining("Add scale channel error!"));
    EXPECT_TRUE(log.HasErrorContaining("sin(1, 2)"));
}

TEST(BinReader, ReopenReplacesAndCloseEmpties)
{
    const TempFolder folder("dsktest");
    folder.Write("data.bin", Doubles(6));
    const wxString three =
        folder.Write("three.dsk", "[File]\nName=data.bin\nFormat=DOUBLE\n[Chans]\nC=a\nC=b\nC=c\n");
    const wxString one = folder.Write("one.dsk", "[File]\nName=data.bin\nFormat=DOUBLE\n[Chans]\nC=a\n");
    Reader host;
    EXPECT_EQ(host.reader->GetExt(), "dsk");
    EXPECT_EQ(host.reader->GetName(), "Binary File");
    ASSERT_TRUE(host.reader->Open(three));
    EXPECT_EQ(host.reader->GetChanCount(), 3);
    ASSERT_TRUE(host.reader->Open(one));
    EXPECT_EQ(host.reader->GetChanCount(), 1);
    // The same 48 bytes make 2 records with three channels and 6 with one, so this count shows
    // that nothing of the first layout is left.
    EXPECT_EQ(host.reader->GetCount(), 6);
    EXPECT_EQ(host.reader->GetFileName(), one);
    EXPECT_TRUE(host.reader->Close());
    EXPECT_EQ(host.reader->GetChanCount(), 0);
    // A closed reader must still answer calls, with 0 for values and -1 for reading and seeking.
    EXPECT_EQ(host.reader->GetValue(0), 0.0);
    EXPECT_EQ(host.reader->ReadNext(), -1);
    EXPECT_EQ(host.reader->Seek(0, 0), -1);
}

TEST(BinReader, UpdateCountFollowsAGrowingFile)
{
    const TempFolder folder("dsktest");
    folder.Write("data.bin", Doubles(3));
    const wxString path =
        folder.Write("set.dsk", "[File]\nName=data.bin\nFormat=DOUBLE\n[Exp]\nLength=2\n[Chans]\nC=a\n");
    Reader host;
    ASSERT_TRUE(host.reader->Open(path));
    // Length=2 limits the count at opening, although the file already holds 3 records.
    EXPECT_EQ(host.reader->GetCount(), 2);
    folder.Write("data.bin", Doubles(5));
    // UpdateCount goes by the size of the file and no longer by Length, so all 5 records can be
    // reached.
    EXPECT_EQ(host.reader->UpdateCount(), 5);
    host.reader->Seek(4, 0);
    EXPECT_EQ(host.reader->ReadNext(), 5);
    EXPECT_EQ(host.reader->GetValue(0), 4);
}

TEST(BinReader, AFailedReadKeepsTheValuesOfTheRecordReadLast)
{
    // Without a formula the values are read where the record lies in the read-ahead; with one, through
    // the formula engine from the record buffer.
    const struct
    {
        const char* channel;
        double factor;
    } cases[] = {{"[Chans]\nC=a\n", 1}, {"[Chans]\nC=a\n[a]\nFormula=valc(this) * 2\n", 2}};
    // Both ways of fetching a value must pass, as each keeps the last record in a different place.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.channel);
        const TempFolder folder("dsktest");
        folder.Write("data.bin", Doubles(10));
        const wxString path =
            folder.Write("set.dsk", std::string("[File]\nName=data.bin\nFormat=DOUBLE\n") + c.channel);
        Reader host;
        ASSERT_TRUE(host.reader->Open(path));
        host.reader->Seek(5, 0);
        ASSERT_EQ(host.reader->ReadNext(), 6);
        // Record 5 holds 5, which gives 5 without the formula and 10 with it.
        EXPECT_EQ(host.reader->GetValue(0), 5 * c.factor);
        // The file shrinks under the reader to half a record past record 2: reading record 3 fails part way.
        folder.Write("data.bin", Doubles(3) + "abcd");
        host.reader->Seek(3, 0);
        // Record 3 has 4 of its 8 bytes left. The half that could be read must not mix with the
        // record read before, so GetValue still gives the value of record 5.
        EXPECT_EQ(host.reader->ReadNext(), -1);
        EXPECT_EQ(host.reader->GetValue(0), 5 * c.factor);
    }
}

TEST(BinReader, DataPathRelativeToTheDescriptor)
{
    const TempFolder folder("dsktest");
    folder.Write("data.bin", Doubles(2));
    wxFileName::Mkdir(folder.File("sub"));
    // The name "../data.bin" leads to the data only when it is resolved from the folder of the
    // descriptor, not from the working directory.
    const wxString path =
        folder.Write("sub/set.dsk", "[File]\nName=../data.bin\nFormat=DOUBLE\n[Chans]\nC=a\n");
    Reader host;
    EXPECT_TRUE(host.reader->Open(path)) << host.reader->GetError();
}

TEST(BinReader, RecordLengthBoundedByWhatARecordCanBe)
{
    // A sparse data file large enough for any ExtraBytes a descriptor names: no record is 64 GiB long.
    const TempFolder folder("dsktest");
    const wxString data = folder.Write("data.bin", "");
    // Extends the empty file to 128 GiB without writing data. Every record length tried here fits
    // into it, so a refusal must come from the bound on the record and not from the file size.
    ASSERT_EQ(truncate(data.fn_str(), 128LL << 30), 0);
    Reader host;
    // The first value is 2 to the power of 36, whose low 32 bits are zero, so cutting it to 32
    // bits would make it look like no extra bytes. The second is 16 MiB plus 1 byte.
    for (const char* extra : {"68719476736", "16777217"})
    {
        const wxString path =
            folder.Write("set.dsk", std::string("[File]\nName=data.bin\nFormat=DOUBLE\nExtraBytes=") + extra +
                                        "\n[Chans]\nC=a\n");
        EXPECT_FALSE(host.reader->Open(path)) << extra;
        EXPECT_EQ(host.reader->GetError(), "File DSK has invalid format") << extra;
    }
    // A record of 1 MiB plus the 8 bytes of its double has to be accepted, so the bound may not be
    // set too low.
    const wxString path =
        folder.Write("set.dsk", "[File]\nName=data.bin\nFormat=DOUBLE\nExtraBytes=1048576\n[Chans]\nC=a\n");
    EXPECT_TRUE(host.reader->Open(path)) << host.reader->GetError();
}

TEST(BinReader, DataFileThatIsNoRegularFileIsRefused)
{
    const TempFolder folder("dsktest");
    const wxString fifo = folder.File("data.fifo");
    // Opening a FIFO for reading normally blocks until someone opens it for writing, which would
    // hang a host that opens such a descriptor.
    ASSERT_EQ(mkfifo(fifo.fn_str(), 0600), 0);
    const wxString path = folder.Write("set.dsk", "[File]\nName=data.fifo\nFormat=DOUBLE\n[Chans]\nC=a\n");
    Reader host;
    // Should Open wait for a writer, one comes after a while, so that the test ends and says so.
    std::atomic<bool> returned{false};
    // Tells afterwards whether the watchdog had to step in; both flags are atomic because two
    // threads use them.
    std::atomic<bool> released{false};
    std::thread watchdog(
        [&]
        {
            // Waits up to 100 * 100 ms, 10 seconds in all, and stops early once Open has returned.
            for (int i = 0; i < 100 && !returned; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (returned)
                return;
            released = true;
            // Opening the writing end lets a blocked reader go on. With O_NONBLOCK the call fails
            // at once if nobody is reading, so the watchdog can't get stuck itself.
            const int fd = open(fifo.fn_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                close(fd);
        });
    const bool opened = host.reader->Open(path);
    returned = true;
    // Joined before the checks, so that released has its final value and the thread has ended
    // before the objects it refers to go away.
    watchdog.join();
    EXPECT_FALSE(opened);
    EXPECT_FALSE(released) << "Open waited for a writer of the FIFO";
    EXPECT_TRUE(host.reader->GetError().StartsWith("Binary file \"")) << host.reader->GetError();
}
