// The LUMEQ-L-II reader as the machine node meets it: devc_lumeql2u loaded through the plug-in loader, its
// port a pseudo-terminal with the simulated instrument on the other end (or nobody), its records compared
// field by field, its deletes seen in what the instrument keeps afterwards.

#include "RotorNode/records/centering_data.h"
#include "devices/devc_lumeql2/tests/lumeql2_slots.h"
#include "testsupport/reader_loader.h"
#include "testsupport/simulator_faults.h"
#include "testsupport/simulator_process.h"

#include "testsupport/memory_config.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{
// A foot report with every field set. 0x41 is bit 6 (rim and face) plus foot code 1. The floats
// are all different, so a swapped pair shows, and all exact in binary, so they can be compared for
// equality after widening to double.
LumeqLSlot FootSlot()
{
    LumeqLSlot slot;
    slot.flags = 0x41;
    // Fills all 8 bytes and leaves no zero byte, so the decoder has to stop at the field's width.
    slot.name = "ABCDEFGH";
    slot.sizeA = 310;
    slot.sizeB = 120;
    slot.sizeC = 95;
    slot.sizeD = 205;
    slot.result1 = {0.5f, -0.25f, 1.5f, -2.0f};
    slot.feet1 = {0.75f, 1.25f, -1.5f, 2.5f};
    slot.result2 = {0.125f, 0.375f, -0.5f, 0.625f};
    slot.feet2 = {3.0f, -3.0f, 4.0f, -4.0f};
    return slot;
}

// A flange report by the reverse method: bit 6 is clear and the low four bits are not 1. It
// announces three bolts but carries four values per row; the 9.0 must not reach the record.
LumeqLSlot FlangeSlot()
{
    LumeqLSlot slot;
    slot.flags = 0x02;
    slot.name = "F12";
    slot.sizeA = 400;
    slot.sizeB = 3;
    slot.sizeC = 80;
    slot.sizeD = 150;
    slot.result1 = {-0.5f, 0.25f, 2.0f, 1.0f};
    slot.result2 = {0.0625f, -0.125f, 0.75f, -1.75f};
    slot.bolts1 = {0.5f, 1.25f, -0.75f, 9.0f};
    slot.bolts2 = {2.0f, -2.5f, 0.25f, 9.0f};
    return slot;
}

// The bytes of a report of which only the name matters; the default flags 0x01 make it a foot
// report by the reverse method.
std::string Named(const char* name)
{
    LumeqLSlot slot;
    slot.name = name;
    return LumeqLRecordBytes(slot);
}

// Gives each test its own terminal, settings and freshly loaded reader. Nobody answers on the port
// until Simulate is called, so a test without that call sees a silent instrument.
class LumeqLReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(reader) << reader.loader->GetError();
        // As the host binds it: its settings read at its group.
        config = std::make_unique<MemoryConfig>("[LUMEQ-L-II]\nPort=" + wxString(pty.SlavePath()) + "\n",
                                                "/LUMEQ-L-II");
        // Only the port is stored, so rate, parity, bits and stop take their defaults.
        reader->LoadSettings();
    }

    // The instrument holding slots, answering with the options given.
    void Simulate(const std::string& slots, std::vector<std::string> options = {})
    {
        // The file has to be written before the process starts, because the simulator reads its
        // slots once, at startup.
        options.insert(options.end(), {"--slots", folder.Write("slots", slots)});
        simulator = std::make_unique<SimulatorProcess>(LUMEQL2_SIMULATOR, pty, options);
        ASSERT_TRUE(simulator->Running()) << "the simulator " << LUMEQL2_SIMULATOR << " did not start";
    }

    // Asks only the reader's list and not the instrument, so it also works after Release.
    std::vector<wxString> Names()
    {
        std::vector<wxString> names;
        for (int i = 0; i < reader->GetCount(); ++i)
        {
            wxString name;
            EXPECT_TRUE(reader->GetRecordName(i, name));
            names.push_back(name);
        }
        return names;
    }

    // Loads and releases, as the load dialog does.
    std::vector<wxString> Reload()
    {
        // Without this Release a connection still open would make Load answer with the old list,
        // and the names would say nothing about what the instrument holds.
        reader->Release();
        EXPECT_TRUE(reader->Load(nullptr));
        std::vector<wxString> names = Names();
        reader->Release();
        return names;
    }

    // A trace file for the port: the port writes its header line there as soon as it opens.
    std::string TracePort()
    {
        // Only the path is made here. The file appears when the port is next opened, so its
        // absence proves that no port was opened.
        const std::string trace = folder.File("port.log");
        wxConfigBase::Get()->Write("Log", wxString(trace));
        reader->LoadSettings();
        return trace;
    }

    TempFolder folder;
    PseudoTerminal pty;
    std::unique_ptr<SimulatorProcess> simulator;
    std::unique_ptr<MemoryConfig> config;
    // Declared last and so destroyed first, while the settings and the terminal it uses still
    // exist.
    LoadedCenteringReader reader{KESTRON_PROGRAM_DIR, "devc_lumeql2"};
};

// The values stand in the order in which the four floats lie in the record: both angles, then both
// offsets.
void ExpectEntry(const sAlignmentResult& entry, const std::array<double, 4>& values)
{
    EXPECT_EQ(entry.hAngle, values[0]);
    EXPECT_EQ(entry.vAngle, values[1]);
    EXPECT_EQ(entry.hOffset, values[2]);
    EXPECT_EQ(entry.vOffset, values[3]);
}

// Here the order is by foot, horizontal before vertical, again as the floats lie in the record.
void ExpectEntry(const sFootCorrection& entry, const std::array<double, 4>& values)
{
    EXPECT_EQ(entry.hFoot1, values[0]);
    EXPECT_EQ(entry.vFoot1, values[1]);
    EXPECT_EQ(entry.hFoot2, values[2]);
    EXPECT_EQ(entry.vFoot2, values[3]);
}

// What the instrument gives no value for: no speed, no tolerances, no clock positions, 100 as coupling.
void ExpectUnmeasured(const sCoupledPayload& payload)
{
    // These zeros come from the freshly made record, not from the bytes. The test slots fill
    // unused bytes with 0x55, so a decoder that read one of these fields from there would give
    // something other than zero.
    EXPECT_EQ(payload.frot, 0);
    EXPECT_EQ(payload.offsetGood, 0);
    EXPECT_EQ(payload.offsetBad, 0);
    EXPECT_EQ(payload.angleGood, 0);
    EXPECT_EQ(payload.angleBad, 0);
    EXPECT_EQ(payload.couplingSize, 100);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(payload.positions1[i].m1, 0);
        EXPECT_EQ(payload.positions1[i].a2, 0);
        EXPECT_EQ(payload.positions2[i].m1, 0);
        EXPECT_EQ(payload.positions2[i].a2, 0);
    }
}

// Runs without a simulator: the names and the location must not depend on an answer, and the text
// of a record that does not exist is empty.
TEST_F(LumeqLReader, NamesAndLocation)
{
    EXPECT_EQ(reader->GetName(), "LUMEQ-L-II");
    EXPECT_EQ(reader->GetTitle(), "KESTRON MX-L");
    EXPECT_EQ(reader->GetDescription(), "KESTRON MX-L - shaft alignment system");
    EXPECT_EQ(reader->GetLocation(), wxString(pty.SlavePath()) + ",19200,None,8,0");
    EXPECT_EQ(reader->GetRecordText(0), "");
}

TEST_F(LumeqLReader, RecordsFieldByFieldEmptySlotsSkipped)
{
    Simulate(EmptyLumeqLSlot() + LumeqLRecordBytes(FootSlot()) + EmptyLumeqLSlot() +
             LumeqLRecordBytes(FlangeSlot()));
    // The instrument keeps no time, so the reader stamps the records itself; the two readings of
    // the clock enclose the Load.
    const wxDateTime before = wxDateTime::Now();
    ASSERT_TRUE(reader->Load(nullptr));
    const wxDateTime after = wxDateTime::Now();
    ASSERT_EQ(reader->GetCount(), 2);
    // Slots 1 and 3 become records 0 and 1: the list follows the slot order and leaves no gaps for
    // empty slots.
    EXPECT_EQ(Names(), (std::vector<wxString>{"ABCDEFGH", "F12"}));

    sCenteringData foot;
    ASSERT_TRUE(reader->GetRecord(0, foot));
    EXPECT_EQ(foot.device, "KESTRON MX-L");
    // The simulator's default version word, which is also the lowest that gives "2.0".
    EXPECT_EQ(foot.deviceId, 216);
    EXPECT_EQ(foot.version, "2.0");
    EXPECT_EQ(foot.reportId, "ABCDEFGH");
    EXPECT_EQ(foot.comment, "");
    EXPECT_TRUE(foot.time.IsBetween(before.Subtract(wxTimeSpan::Second()), after));
    EXPECT_EQ(foot.method, CENTERING_RIM_FACE);
    EXPECT_EQ(foot.mounting, MOUNTING_FOOT);
    EXPECT_EQ(foot.recordType, 2);
    EXPECT_EQ(foot.foot.sizeA, 310);
    EXPECT_EQ(foot.foot.sizeB, 120);
    EXPECT_EQ(foot.foot.sizeC, 95);
    EXPECT_EQ(foot.foot.sizeD, 205);
    ExpectUnmeasured(foot.foot);
    ExpectEntry(foot.foot.result1, {0.5, -0.25, 1.5, -2.0});
    ExpectEntry(foot.foot.feet1, {0.75, 1.25, -1.5, 2.5});
    ExpectEntry(foot.foot.result2, {0.125, 0.375, -0.5, 0.625});
    ExpectEntry(foot.foot.feet2, {3, -3, 4, -4});

    sCenteringData flange;
    ASSERT_TRUE(reader->GetRecord(1, flange));
    EXPECT_EQ(flange.reportId, "F12");
    EXPECT_EQ(flange.method, CENTERING_REVERSE);
    EXPECT_EQ(flange.mounting, MOUNTING_FLANGE);
    EXPECT_EQ(flange.recordType, 2);
    EXPECT_EQ(flange.flange.sizeA, 400);
    EXPECT_EQ(flange.flange.sizeB, 3);
    EXPECT_EQ(flange.flange.sizeC, 80);
    EXPECT_EQ(flange.flange.sizeD, 150);
    ExpectUnmeasured(flange.flange);
    ExpectEntry(flange.flange.result1, {-0.5, 0.25, 2.0, 1.0});
    ExpectEntry(flange.flange.result2, {0.0625, -0.125, 0.75, -1.75});
    // The fourth values lie beyond the count of three.
    const double bolts1[9] = {0.5, 1.25, -0.75};
    const double bolts2[9] = {2.0, -2.5, 0.25};
    // Runs over all nine places, not just the three announced: the shorter initializers leave
    // zeros in the rest, and the record must have zeros there too.
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(flange.flange.bolts1[i], bolts1[i]) << i;
        EXPECT_EQ(flange.flange.bolts2[i], bolts2[i]) << i;
    }
    // A failed GetRecord must leave the caller's record as it was.
    sCenteringData untouched;
    untouched.reportId = "kept";
    EXPECT_FALSE(reader->GetRecord(2, untouched));
    EXPECT_EQ(untouched.reportId, "kept");
}

TEST_F(LumeqLReader, VersionWords)
{
    // The two words on either side of the limit of 216.
    for (const auto& [word, text] : {std::pair<int, const char*>{215, "1.8"}, {216, "2.0"}})
    {
        SCOPED_TRACE(word);
        Simulate(Named("V"), {"--version", std::to_string(word)});
        ASSERT_TRUE(reader->Load(nullptr));
        sCenteringData record;
        ASSERT_TRUE(reader->GetRecord(0, record));
        EXPECT_EQ(record.deviceId, word);
        EXPECT_EQ(record.version, text);
        reader->Release();
        // The old process must end before the next round: Simulate starts the new one before its
        // assignment drops the old, and both would be on the same terminal.
        simulator.reset();
    }
}

TEST_F(LumeqLReader, TenReportsAtMostEmptySlotsNotCounted)
{
    std::string slots = EmptyLumeqLSlot() + EmptyLumeqLSlot();
    // Eleven reports in slots 2 to 12, one more than the reader takes. If the two empty slots
    // counted towards the limit, the list would end at "R8" instead of "R10".
    for (int i = 1; i <= 11; ++i)
        slots += Named(("R" + std::to_string(i)).c_str());
    Simulate(slots);
    ASSERT_TRUE(reader->Load(nullptr));
    ASSERT_EQ(reader->GetCount(), 10);
    wxString last;
    ASSERT_TRUE(reader->GetRecordName(9, last));
    EXPECT_EQ(last, "R10");
}

TEST_F(LumeqLReader, SecondLoadWithoutReleaseKeepsTheList)
{
    Simulate(Named("A") + Named("B"));
    ASSERT_TRUE(reader->Load(nullptr));
    // The instrument is gone: a second Load does not ask it.
    simulator.reset();
    ASSERT_TRUE(reader->Load(nullptr));
    EXPECT_EQ(Names(), (std::vector<wxString>{"A", "B"}));
    EXPECT_TRUE(reader->Release());
    // Release ended the short cut, so this Load has to ask the instrument, and nobody answers.
    EXPECT_FALSE(reader->Load(nullptr));
}

TEST_F(LumeqLReader, SilentOrMissingPort)
{
    // The port itself opens here, as the terminal exists; the Load fails because no version word
    // comes. The second half of the test covers a port that cannot be opened.
    EXPECT_FALSE(reader->Load(nullptr));
    EXPECT_EQ(reader->GetCount(), 0);
    EXPECT_FALSE(reader->ClearDevice());
    wxConfigBase::Get()->Write("Port", "/dev/kestron-no-such-port");
    reader->LoadSettings();
    EXPECT_FALSE(reader->Load(nullptr));
}

// One way for the answer to "#9902" to arrive, and how many records must come out of it. The stall
// case sends 203 bytes before its pause: 3 of head and one record of 200. The 700 ms that follow
// exceed the 50 + 200 ms a record's read may take, so one record is left.
struct PiecesCase
{
    const char* name;
    SimulatorFaults faults;
    // What was sent: two whole records and, with cut, 120 bytes of a third.
    bool cut;
    // Counts whole records only; the cut third one never adds to it.
    int count;
};

class LumeqLReplies : public LumeqLReader, public ::testing::WithParamInterface<PiecesCase>
{
};

TEST_P(LumeqLReplies, RecordsThatCameWhole)
{
    const PiecesCase& c = GetParam();
    std::string slots = Named("A") + Named("B");
    if (c.cut)
        slots += Named("C").substr(0, 120);
    Simulate(slots, c.faults.Arguments());
    // True in every case, since the version word came: a list that ends early is not a failed
    // Load.
    ASSERT_TRUE(reader->Load(nullptr));
    EXPECT_EQ(reader->GetCount(), c.count);
}

// The read time-outs: 10 ms between bytes, 50 ms + 1 ms per byte asked for in all.
INSTANTIATE_TEST_SUITE_P(
    Faults, LumeqLReplies,
    ::testing::Values(PiecesCase{"Whole", {}, false, 2}, PiecesCase{"CutMidRecord", {}, true, 2},
                      // Gaps beyond the interval time-out, each piece asked for again.
                      PiecesCase{"InPieces", {"#9902", 0, 37, 30}, false, 2},
                      PiecesCase{"InPiecesAndCut", {"#9902", 0, 37, 30}, true, 2},
                      PiecesCase{"LateFirstByte", {"#9902", 20, 0, 0}, false, 2},
                      // A pause longer than a record's read ends the list after the first.
                      PiecesCase{"StallAfterARecord", {"#9902", 0, 203, 700}, false, 1}),
    [](const ::testing::TestParamInfo<PiecesCase>& info) { return std::string(info.param.name); });

TEST_F(LumeqLReader, DeleteSendsTheReportsSlot)
{
    // The reports lie in slots 1, 3 and 4, so no record's index equals its slot, and a delete sent
    // by index would empty the wrong one.
    Simulate(EmptyLumeqLSlot() + Named("A") + EmptyLumeqLSlot() + Named("B") + Named("C"));
    ASSERT_TRUE(reader->Load(nullptr));
    reader->Release();
    // "B" lies in slot 3, though it is listed second.
    ASSERT_TRUE(reader->DeleteRecord(1));
    EXPECT_EQ(Names(), (std::vector<wxString>{"A", "C"}));
    // "A" is in slot 1, so the command sent is "#9911".
    ASSERT_TRUE(reader->DeleteRecord(0));
    EXPECT_EQ(Names(), (std::vector<wxString>{"C"}));
    // The checks above see only the reader's own list; this one asks the instrument what it still
    // holds.
    EXPECT_EQ(Reload(), (std::vector<wxString>{"C"}));
}

// DeleteRecord must also work on the connection Load left open, not only on one it opens itself.
TEST_F(LumeqLReader, DeleteWithTheLoadsConnectionStillOpen)
{
    Simulate(Named("A") + Named("B"));
    ASSERT_TRUE(reader->Load(nullptr));
    ASSERT_TRUE(reader->DeleteRecord(1));
    EXPECT_EQ(Reload(), (std::vector<wxString>{"A"}));
}

// The simulator does empty the slot and only withholds its "OK". The reader goes by the answer, so
// the record stays in its list; a Reload here would show "B" alone.
TEST_F(LumeqLReader, UnansweredDeleteKeepsTheRecord)
{
    Simulate(Named("A") + Named("B"), {"--silent-deletes", "1"});
    ASSERT_TRUE(reader->Load(nullptr));
    reader->Release();
    EXPECT_FALSE(reader->DeleteRecord(0));
    EXPECT_EQ(Names(), (std::vector<wxString>{"A", "B"}));
    EXPECT_FALSE(reader->ClearDevice());
}

TEST_F(LumeqLReader, DeletesThatCannotBeSentOpenNoPort)
{
    // Three empty slots put record i in slot i + 3, so record 7 is the first whose slot, 10, has
    // two digits.
    std::string slots = EmptyLumeqLSlot() + EmptyLumeqLSlot() + EmptyLumeqLSlot();
    for (int i = 1; i <= 10; ++i)
        slots += Named(("R" + std::to_string(i)).c_str());
    Simulate(slots);
    ASSERT_TRUE(reader->Load(nullptr));
    reader->Release();
    // Set only after the Load's connection is closed, so that a delete which opened the port would
    // leave the file.
    const std::string trace = TracePort();
    // Out of range, and the reports from the eighth on, which lie in slots 10 to 12: no digit names them.
    for (int index : {-1, 10, 11, 7, 9})
        EXPECT_FALSE(reader->DeleteRecord(index)) << index;
    EXPECT_FALSE(std::filesystem::exists(trace));
    EXPECT_EQ(reader->GetCount(), 10);
    // The seventh, in slot 9.
    ASSERT_TRUE(reader->DeleteRecord(6));
    // Shows that the earlier absence of the file meant something: a delete that is sent does
    // create it.
    EXPECT_TRUE(std::filesystem::exists(trace));
    EXPECT_EQ(reader->GetCount(), 9);
}

// ClearDevice is called without a Load and has to open the port itself. The Load inside Reload
// must still succeed, since an instrument with only empty slots gives an empty list and not a
// failure.
TEST_F(LumeqLReader, ClearDeviceEmptiesEverySlot)
{
    Simulate(Named("A") + EmptyLumeqLSlot() + Named("B"));
    EXPECT_TRUE(reader->ClearDevice());
    EXPECT_TRUE(Reload().empty());
}

TEST_F(LumeqLReader, PictureOf3200Bytes)
{
    Simulate(Named("A"));
    ASSERT_TRUE(reader->Load(nullptr));
    void* buffer = nullptr;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(reader->GetImage(&buffer, &width, &height));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 160);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    int wrong = 0;
    // The step 37 is odd, so the pattern takes all 256 byte values before it repeats, and a lost
    // or shifted byte makes mismatches. They are counted, to give one failure instead of
    // thousands.
    for (int i = 0; i < 3200; ++i)
        wrong += bytes[i] != ((37 * i + 11) & 0xFF) ? 1 : 0;
    EXPECT_EQ(wrong, 0);
    std::free(buffer);
    // The picture closed the Load's connection: the next Load asks the instrument again.
    simulator.reset();
    // Had the connection stayed open, Load would have answered true at once from its list.
    EXPECT_FALSE(reader->Load(nullptr));
}

TEST_F(LumeqLReader, NoPictureFromASilentInstrument)
{
    void* buffer = nullptr;
    int width = 0;
    int height = 0;
    EXPECT_FALSE(reader->GetImage(&buffer, &width, &height));
    // The caller frees the buffer after a failure too; free accepts a null pointer.
    std::free(buffer);
}

TEST_F(LumeqLReader, SettingsAtTheCurrentPath)
{
    // Takes the place of the fixture's settings as the current configuration, with every value
    // different from its default.
    MemoryConfig other("[LUMEQ-L-II]\nPort=/dev/ttyUSB3\nRate=9600\nParity=2\nBits=7\nStop=2\n",
                       "/LUMEQ-L-II");
    reader->LoadSettings();
    EXPECT_EQ(reader->GetLocation(), "/dev/ttyUSB3,9600,Even,7,2");
    wxConfigBase::Get()->SetPath("/Copy"); // the host binds the reader under another group
    // Must write to the group that is current now, not to the one the settings were read from.
    reader->SaveSettings();
    const wxString text = other.Text();
    // The stored settings had no time-outs, trace or line flags, so those lines show the defaults
    // being written out. The line end added to each text keeps a longer value, such as "Ito=100",
    // from passing.
    for (const char* line :
         {"[Copy]", "Port=/dev/ttyUSB3", "Rate=9600", "Parity=2", "Bits=7", "Stop=2", "Ito=10", "Cto=50",
          "Mto=1", "Log=", "LogBin=0", "RtsCts=0", "XonXoff=0", "Dtr=0", "Rts=0"})
        EXPECT_TRUE(text.Contains(wxString(line) + "\n")) << line;

    // With nothing stored, LoadSettings must go back to the defaults and not keep what it read
    // before.
    MemoryConfig empty(wxString(), "/LUMEQ-L-II");
    reader->LoadSettings();
    EXPECT_EQ(reader->GetLocation(), "COM1,19200,None,8,0");
}
} // namespace
