// The point frames over the private server: a point with a level set shows its spectrum in the masks' unit
// with its bearing and gear sets and keeps its settings, a changed rotation frequency is stored only with
// update rights, a point without masks takes dropped vectors, the newest or the dated vector of a tag opens,
// a damaged vector closes its frame, and the routes page's menus open its points' vectors and trends.

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/tests/machine_test_case.h"
#include "RotorNode/vectors/dndtext.h"
#include "RotorNode/vectors/tagvectpanel.h"
#include "RotorNode/vectors/trendchartframe.h"
#include "RotorNode/vectors/vectframes.h"
#include "RotorNode/views/matablepanel.h"
#include "RotorNode/views/pointvectors.h"
#include "platform/odbc/statement.h"
#include "testsupport/dialogs.h"
#include "testsupport/log_capture.h"
#include "testsupport/memory_config.h"
#include "testsupport/vector_blocks.h"
#include "wxCurva/objects/curvaline.h"
#include "wxCurva/windows/curvawindow.h"
#include "wxDbChart/dataviewchart.h"
#include "wxDbVibro/archive/comp_library.h"
#include "wxDbVibro/archive/db_vectlevels.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/dialogs/vector_comp_dlg.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/wxdbvector.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/zipstrm.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// The bearing row and the first point share this id; the ids 5 and 77 used by the first test must
// stay different from it.
constexpr SQLUINTEGER bearingId = 3;

// Whether a traced statement updated table.
bool UpdatedTable(const TraceCapture& statements, const wxString& table)
{
    // Upper case on both sides makes the letter case irrelevant, and the back quotes keep a longer
    // table name from matching. A statement written without the quotes would not be found, so a
    // test that expects no update needs a counterpart that expects one.
    for (const wxString& statement : statements.lines)
    {
        if (statement.Upper().Contains("UPDATE `" + table.Upper() + "`"))
            return true;
    }
    return false;
}

// Each test starts with machine P1, whose first point has a bearing and a gear factor and whose
// second has neither, and with level set 7 for the spectra. Tests store vectors for the tags of
// the first point, open frames under parent and leave what is still open to TearDown.
class VectorFrames : public MachineTestCase
{
protected:
    static void SetUpTestSuite() { SetProgramFolder(KESTRON_PROGRAM_DIR); }
    // The routes page tests cast node to wxRotorNode without a check, so this has to stay that
    // class.
    std::unique_ptr<wxTreeNodeBase> NewNode() override { return std::make_unique<wxRotorNode>(); }

    void SetUp() override
    {
        MachineTestCase::SetUp();
        // A failed ASSERT in the base SetUp returns only from there; without this check the lines
        // below would go on with a connection that may not exist.
        if (HasFatalFailure())
            return;
        // The spectra's level set: three bands in acceleration.
        wxDbVibroVL levels(db, true);
        levels.ID = 7;
        ASSERT_TRUE(levels.QueryOnKeyFields() && levels.GetNext());
        // Four edges bound three bands, 10 to 100, 100 to 400 and 400 to 1000 Hz, and the limits
        // are given per edge. The mask plots of the first test have these four points.
        const double edges[] = {10, 100, 400, 1000};
        const double warning[] = {3, 3, 3, 3};
        const double alarm[] = {5, 5, 5, 5};
        // The set's unit is what the spectrum frame opens in, here acceleration.
        std::strcpy(levels.AVS, "A");
        levels.SetLevels(4, edges, warning, alarm);
        ASSERT_TRUE(levels.Update());
        ASSERT_TRUE(db->CommitTrans());
        // Emptied first, so that the insert with a fixed id cannot meet a row already there.
        Sql("DELETE FROM bearnmarks");
        Sql("INSERT INTO bearnmarks (ID, NameP, Din, Dout, Angl, Drol, Nrol) VALUES (?, '6312', 20, 52, 0, "
            "8, 9)",
            wxDbParams().AddULong(bearingId));

        // The gear mesh set gets the factor 12 x 2 = 24, which is 600 Hz at a rotation of 25 Hz.
        sMechPoint motor = Point("1");
        motor.bearId = bearingId;
        motor.optFactor = 12;
        motor.rotFactor = 2;
        motor.optName = "Gear mesh";
        machineId = StoreMachine("P1", {motor, Point("2")});
        ASSERT_NE(machineId, 0u);
        node = MakeNode(machineId);
        ASSERT_TRUE(node);
        // The tag ids are read from the node loaded back from the database. Both must be set,
        // since the tests store vectors under them.
        spectrumTag = MachineOf(*node).GetPoints()[0].spTagId;
        waveformTag = MachineOf(*node).GetPoints()[0].trTagId;
        ASSERT_NE(spectrumTag, 0u);
        ASSERT_NE(waveformTag, 0u);
        parent = new wxFrame(nullptr, wxID_ANY, "Machine");
    }

    void TearDown() override
    {
        // Destroy only queues a top-level window, so the list can be walked meanwhile; ProcessIdle
        // then deletes the queued ones. This also takes parent and the pages on it.
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        wxTheApp->ProcessIdle();
        // Frames and pages were given the bare node pointer, so the node may go only after them.
        node.reset();
        if (db)
        {
            // Takes out the rows single tests insert, so that the next test does not find them. It
            // has to come before the base class ends its part of the set-up.
            for (const char* table : {"bearnmarks", "vibrodbell", "calctypes"})
                db->ExecSql(wxString("DELETE FROM ") + table);
        }
        MachineTestCase::TearDown();
        // The other account's connection ends with the test.
        otherAccount.reset();
    }

    // 400 lines 2.5 Hz apart with F0 = 25 Hz (or a waveform of 1000 samples), stored for tag at time.
    SQLUINTEGER StoreVector(SQLUINTEGER tag, char kind, const wxDateTime& time = wxDateTime::Now())
    {
        values.assign(kind == 'S' ? 400 : 1000, 0.01);
        values[10] = 2;
        sCompBlock block = AccelerationBlock(values, kind, 'R');
        block.DX = kind == 'S' ? 2.5 : 0.0005;
        block.F0 = 25;
        block.flags = 1;
        return StoreArchivedVector(db, block, tag, 0, time);
    }

    // Opens the frame as the program does, for the newest vector when no time is given, and
    // returns null when there is nothing to show. The archive row ends with this function while
    // the frame lives on.
    wxTagVectFrame* Open(SQLUINTEGER tag, const wxDateTime& time = wxDefaultDateTime)
    {
        wxDbVibroAv archive(db, false);
        wxTagVectFrame* frame = ShowPointVectors(parent, node.get(), &archive, static_cast<int>(tag), time);
        if (frame)
            frame->Show();
        // Events posted while the frame opened are handled here, so the caller sees the frame in
        // its final state.
        wxTheApp->ProcessPendingEvents();
        return frame;
    }

    // The bytes of the "Data" entry of an archived row.
    std::vector<unsigned char> StoredEntry(SQLUINTEGER id)
    {
        // Reads the row afresh from the database, so the result is what was stored and not what a
        // frame holds. The checks are EXPECT because ASSERT cannot be used in a function that
        // returns a value. Without an entry the result is empty, and the caller's size check
        // fails.
        wxDbVibroAv archive(db, false);
        archive.SetWhereClause("ID = ?", wxDbParams().AddULong(id));
        EXPECT_TRUE(archive.Query() && archive.GetNext());
        wxMemoryInputStream memory(archive.GetValue(), archive.Size);
        wxZipInputStream zip(memory);
        // GetNextEntry hands over the entry, and it also places the stream at the entry's data for
        // the Read below.
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        EXPECT_TRUE(entry && entry->GetName() == "Data");
        std::vector<unsigned char> bytes(entry ? static_cast<size_t>(entry->GetSize()) : 0);
        zip.Read(bytes.data(), bytes.size());
        return bytes;
    }

    // Sends a command to the panel as its button or menu entry does.
    static void Fire(wxWindow* panel, int id, wxEventType type = wxEVT_BUTTON, int checked = 1)
    {
        wxCommandEvent event(type, id);
        event.SetEventObject(panel);
        // A check item's handler reads its state from this number: 1 is checked, 0 unchecked.
        // Plain buttons can leave it at the default.
        event.SetInt(checked);
        panel->GetEventHandler()->ProcessEvent(event);
    }

    static double DoubleAt(const std::vector<unsigned char>& bytes, size_t offset)
    {
        // Copied byte by byte because the offset need not be aligned for a double. The caller has
        // to make sure that eight bytes follow it.
        double value = 0;
        std::memcpy(&value, bytes.data() + offset, sizeof(value));
        return value;
    }

    // Returns the positions of the lines with this id in the order FindLines gives them.
    // anyVisible becomes true when at least one is shown and is false when there are none.
    static std::vector<double> LinesOf(wxDataViewChartEx& chart, unsigned long id, bool& anyVisible)
    {
        std::vector<double> at;
        anyVisible = false;
        for (int line : chart.FindLines(id))
        {
            at.push_back(chart.Line(line).GetVal());
            anyVisible = anyVisible || chart.Line(line).GetVisible();
        }
        return at;
    }

    // As a member it outlives TearDown, where frames that are still open are closed.
    MemoryConfig config;
    // A member, so the samples outlive the block made from them.
    std::vector<double> values;
    SQLUINTEGER machineId = 0;
    SQLUINTEGER spectrumTag = 0;
    SQLUINTEGER waveformTag = 0;
    std::unique_ptr<wxTreeNodeBase> node;
    // Not owned here: the windows are deleted by wxWidgets, this one at the latest in TearDown.
    wxFrame* parent = nullptr;
    // A connection of another account, kept until the end of the test.
    std::unique_ptr<wxDbVibro> otherAccount;
};
} // namespace

TEST_F(VectorFrames, PointWithLevelsShowsItsSpectrumInTheMasksUnitAndKeepsItsSettings)
{
    const SQLUINTEGER id = StoreVector(spectrumTag, 'S');
    wxTagVectFrame* frame = Open(spectrumTag);
    ASSERT_NE(frame, nullptr);
    wxTagVectPanel* panel = frame->GetTagPanel();
    wxDataViewChartEx& chart = panel->Chart();
    EXPECT_EQ(frame->GetTitle(), "Spectrum");
    EXPECT_EQ(chart.Title().GetText(), "Machine P1 (P1) / Point 1 (1)\nSpectrum");
    EXPECT_EQ(chart.wxCurvaBase::Plot(0).GetName(), "1") << "named by the point's text id";

    // The masks' unit with three step plots over the level set's edges.
    ASSERT_EQ(chart.PlotNums(), 4u);
    // Plot 0 is the spectrum itself, so the masks start at 1.
    for (unsigned i = 1; i <= 3; ++i)
    {
        EXPECT_EQ(chart.wxCurvaBase::Plot(i).GetStyle(), 3) << i;
        EXPECT_EQ(chart.wxCurvaBase::Plot(i).Data().GetSize(), 4u) << i;
    }
    EXPECT_EQ(chart.wxCurvaBase::Plot(2).GetName(), "Warning");
    EXPECT_EQ(chart.AxisY(0).GetUnit(), "m/sec^2");
    EXPECT_EQ(chart.AxisY(0).GetName(), "Acceleration");
    EXPECT_TRUE(static_cast<wxRadioButton*>(panel->FindWindow(ID_VECTOR_UNIT_A))->GetValue());
    // 25 Hz x 60 = 1500 revolutions a minute, from the vector's own F0.
    EXPECT_TRUE(chart.Text(3).GetText().StartsWith("Rpm = 1500.0\n(25.00 Hz)\n")) << chart.Text(3).GetText();

    // The rotation, the bearing's four sets and the gear mesh at 12 x 2; the lines of the first hidden.
    const std::vector<FaultFreqSet>& sets = panel->GetFaultSets();
    // One set for the rotation, four for the bearing and one for the gear mesh. The order matters
    // as well: the stored check marks are one character a set, in this order.
    ASSERT_EQ(sets.size(), 6u);
    const char* names[] = {"RPM", "FTF", "BSF", "BPFO", "BPFI", "GMF"};
    for (size_t i = 0; i < sets.size(); ++i)
        EXPECT_EQ(sets[i].name, names[i]);
    EXPECT_EQ(sets[3].suffix, "6312");
    EXPECT_DOUBLE_EQ(sets[5].factor, 24);
    // A bearing row of a geometry no bearing has adds no set, and says why; a missing row adds none.
    Sql("INSERT INTO bearnmarks (ID, NameP, Din, Dout, Angl, Drol, Nrol) VALUES (5, 'BAD', 20, 52, 0, 0, 9)");
    {
        LogCapture log;
        // The return value is the number of sets after the call, so 6 says that nothing was added.
        // Row 5 has 0 where the valid 6312 has 8 for Drol.
        EXPECT_EQ(panel->AddBearingMarks(5), 6);
        EXPECT_TRUE(log.HasWarningContaining("BAD has no valid geometry"));
        EXPECT_EQ(panel->AddBearingMarks(77), 6);
    }
    bool visible = true;
    // Id 1 belongs to the first set, whose lines stand at multiples of F0: 1, 2 and 3 x 25 Hz.
    // More may follow.
    const std::vector<double> lines = LinesOf(chart, 1, visible);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], 25);
    EXPECT_EQ(lines[1], 50);
    EXPECT_EQ(lines[2], 75);
    EXPECT_FALSE(visible);

    // A point with masks takes no dropped vectors.
    EXPECT_FALSE(panel->CanAddVectors());
    auto* target = static_cast<wxDnDText*>(panel->GetChartWindow()->GetDropTarget());
    ASSERT_NE(target, nullptr);
    // The text is a valid id followed by a comma, the form the waveform panel below accepts, so
    // the refusal comes from the masks and not from the text.
    EXPECT_FALSE(target->OnDropText(0, 0, wxString::Format("%u,", id)));
    EXPECT_EQ(panel->GetVectors().size(), 1u);

    // Closed: only plot 0 of the chart is stored, and "A" as the preferred unit.
    delete frame; // closed now: its settings are written before they are read below
    wxConfigBase* stored = wxConfigBase::Get();
    EXPECT_TRUE(stored->HasGroup("/OffRtChartS/Plots/0"));
    EXPECT_FALSE(stored->HasGroup("/OffRtChartS/Plots/1"));
    EXPECT_TRUE(stored->HasEntry("/OffRtChartS/Position"));
    const wxString group = wxString::Format("/TagVectDataS/%u/", id);
    // 65 is the letter A. The default 0 is no unit letter, so a missing entry would fail here.
    EXPECT_EQ(stored->ReadLong(group + "PreferredAVS", 0), 65);
    // Six sets, none of them shown.
    EXPECT_EQ(stored->Read(group + "FaultsChck"), "000000");
    // -1 means no current set; with 0 as the default, a missing entry cannot pass for it.
    EXPECT_EQ(stored->ReadLong(group + "FaultCur", 0), -1);
}

TEST_F(VectorFrames, ChangedRotationFrequencyIsStoredOnlyWithUpdateRights)
{
    const SQLUINTEGER id = StoreVector(spectrumTag, 'S');
    const std::vector<unsigned char> before = StoredEntry(id);
    // A header of 28 bytes and 400 values of 8 bytes, 3228 in all. The step is the double at
    // offset 0, F0 the one at 8, and the values begin at 28; the checks below use these offsets.
    ASSERT_EQ(before.size(), 28u + 400 * 8);
    wxTagVectFrame* frame = Open(spectrumTag);
    ASSERT_NE(frame, nullptr);
    {
        const TraceCapture statements(kTraceSql);
        // The change is written during this call, not when the frame closes, as the trace ends
        // with this block.
        frame->GetTagPanel()->SetF0(24.5);
        EXPECT_TRUE(UpdatedTable(statements, "archivevector"));
    }
    const std::vector<unsigned char> after = StoredEntry(id);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(DoubleAt(after, 8), 24.5);
    // The step next to F0 in the header must come through the rewriting unchanged.
    EXPECT_EQ(DoubleAt(after, 0), 2.5);
    EXPECT_TRUE(std::equal(after.begin() + 28, after.end(), before.begin() + 28)) << "the values stay";
    delete frame; // closed now, before a frame of the other connection opens

    // Below update rights the change stays in memory.
    const wxString user = wxGetenv("KESTRON_DB_LEVEL1_USER");
    ASSERT_FALSE(user.empty()) << "scripts/dbserver writes the level accounts into its environment";
    // Held by the fixture and not by the test, so that it is still there while TearDown deletes
    // windows.
    otherAccount = std::make_unique<wxDbVibro>(wxString::FromUTF8(GetTestDatabase().dataSource), user,
                                               wxGetenv("KESTRON_DB_LEVEL1_PASSWORD"));
    ASSERT_EQ(otherAccount->GetAccessLevel(), 1);
    {
        wxDbVibroAv archive(otherAccount->GetDb(), false);
        archive.ID = id;
        // Declared after archive, so it goes first when the block ends. It is built from the row's
        // id, without the search by tag that Open does.
        wxTagVectFrame reader(&archive, parent, "Reader");
        ASSERT_NE(reader.GetPanel(), nullptr);
        // Tracing starts once the frame is open, so only the statements of SetF0 count. The first
        // half of the test shows that an update would be found this way.
        const TraceCapture statements(kTraceSql);
        reader.GetTagPanel()->SetF0(30);
        EXPECT_EQ(reader.GetTagPanel()->GetVector()->GetBlock().F0, 30);
        EXPECT_FALSE(UpdatedTable(statements, "archivevector")) << "no update is tried";
    }
    // Still the value stored by the first frame, not the 30 set here.
    EXPECT_EQ(DoubleAt(StoredEntry(id), 8), 24.5);
}

TEST_F(VectorFrames, PointWithoutLevelsTakesItsStoredStateAndDroppedVectors)
{
    const SQLUINTEGER id = StoreVector(waveformTag, 'T');
    const wxString group = wxString::Format("/TagVectDataT/%u/", id);
    // Written before the frame opens, since it takes them over on opening. The group is named by
    // the vector's kind and id, so other vectors have their own state.
    wxConfigBase::Get()->Write(group + "FaultsChck", "1");
    wxConfigBase::Get()->Write(group + "FaultCur", 9L);
    wxConfigBase::Get()->Write(group + "PreferredAVS", static_cast<long>('S'));
    wxTagVectFrame* frame = Open(waveformTag);
    ASSERT_NE(frame, nullptr);
    wxTagVectPanel* panel = frame->GetTagPanel();
    EXPECT_EQ(panel->GetCurrentFaultSet(), -1) << "a current set beyond the sets is none";
    // The single 1 marks the first set as shown; the broken current set beside it does not spoil
    // the rest of the state.
    EXPECT_TRUE(panel->GetFaultSets()[0].shown);
    bool visible = false;
    LinesOf(panel->Chart(), 1, visible);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(static_cast<wxRadioButton*>(panel->FindWindow(ID_VECTOR_UNIT_S))->GetValue());
    EXPECT_EQ(panel->Chart().AxisY(0).GetName(), "Displacement");

    // Dropped ids load; parts that are no ids are passed over.
    EXPECT_TRUE(panel->CanAddVectors());
    const SQLUINTEGER second = StoreVector(waveformTag, 'T');
    const SQLUINTEGER third = StoreVector(waveformTag, 'T');
    auto* target = static_cast<wxDnDText*>(panel->GetChartWindow()->GetDropTarget());
    // The commas part the text into two ids, an x and an empty end: 1 vector shown + 2 = 3.
    EXPECT_TRUE(target->OnDropText(0, 0, wxString::Format("%u,x,%u,", second, third)));
    EXPECT_EQ(panel->GetVectors().size(), 3u);
    // Without a single id the drop is refused and the panel stays as it was.
    EXPECT_FALSE(target->OnDropText(0, 0, "x,y,"));
    EXPECT_EQ(panel->GetVectors().size(), 3u);
    delete frame; // closed now: its settings are written before the next frame reads them

    // A stored unit that is no unit letter is ignored: the vector's own.
    wxConfigBase::Get()->Write(group + "PreferredAVS", static_cast<long>('X'));
    wxDbVibroAv archive(db, false);
    archive.ID = id;
    wxTagVectFrame again(&archive, parent, "Machine P1 (P1) / Point 1 (1)");
    ASSERT_NE(again.GetPanel(), nullptr);
    // The stored vector is in acceleration, so its own unit is A.
    EXPECT_TRUE(static_cast<wxRadioButton*>(again.GetPanel()->FindWindow(ID_VECTOR_UNIT_A))->GetValue());
}

TEST_F(VectorFrames, NewestOrDatedVectorOfAPointTag)
{
    const wxDateTime older(1, wxDateTime::Feb, 2026, 9, 10);
    const wxDateTime newer(1, wxDateTime::Mar, 2026, 9, 10);
    const SQLUINTEGER first = StoreVector(spectrumTag, 'S', older);
    const SQLUINTEGER second = StoreVector(spectrumTag, 'S', newer);
    wxTagVectFrame* frame = Open(spectrumTag);
    ASSERT_NE(frame, nullptr);
    // Without a date the later of the two is taken, though both belong to the same tag.
    EXPECT_EQ(frame->GetTagPanel()->GetTagVectorId(), static_cast<int>(second));
    frame = Open(spectrumTag, older);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTagPanel()->GetTagVectorId(), static_cast<int>(first));
    // A dated request takes no neighbour: one second off gives nothing, not the nearest vector.
    EXPECT_EQ(Open(spectrumTag, older + wxTimeSpan::Second()), nullptr) << "only that second";

    // The point's value tag is no vector tag; a tag without vectors has nothing to show.
    const SQLUINTEGER valueTag = MachineOf(*node).GetPoints()[0].tagId;
    // The value tag gets a vector, so the refusal below comes from the kind of tag and not from an
    // empty archive.
    StoreVector(valueTag, 'S');
    EXPECT_EQ(Open(valueTag), nullptr);
    EXPECT_EQ(Open(MachineOf(*node).GetPoints()[1].spTagId), nullptr);

    // A vector whose stored data is damaged: the reason is logged and the frame closes.
    Sql("UPDATE archivevector SET Value = 'damaged', Size = 7 WHERE ID = ?", wxDbParams().AddULong(second));
    LogCapture log;
    EXPECT_EQ(Open(spectrumTag), nullptr);
    EXPECT_TRUE(log.HasErrorContaining("cannot be shown"));
    // Deletes the closed frame while the log is still captured.
    wxTheApp->ProcessIdle();
}

TEST_F(VectorFrames, RoutesPageChartMenuListsThePointsByKindAndOpensTheMeasurementsVector)
{
    const wxDateTime measured(3, wxDateTime::Feb, 2026, 9, 30, 0);
    // The vector and the measurement row below carry the same second. That is how the page finds
    // the vector that belongs to a measurement.
    StoreVector(spectrumTag, 'S', measured);
    Sql("INSERT INTO mechmeasures (MechID, Time, MaxVal) VALUES (?, ?, 1.5)",
        wxDbParams().AddULong(machineId).AddText(measured.Format("%Y-%m-%d %H:%M:%S")));
    // Its parent deletes it, so the test does not.
    auto* page = new MaTablePanel(parent, static_cast<wxRotorNode*>(node.get()));
    ASSERT_EQ(page->GetGrid()->GetNumberRows(), 1);
    const std::unique_ptr<wxMenu> menu = page->BuildChartMenu();
    ASSERT_NE(menu, nullptr);
    const int spectra = menu->FindItem("Spectrum");
    const int waveforms = menu->FindItem("Waveform");
    ASSERT_NE(spectra, wxNOT_FOUND);
    ASSERT_NE(waveforms, wxNOT_FOUND);
    EXPECT_EQ(menu->FindItem("Envelope spectrum"), wxNOT_FOUND) << "no point has an envelope tag";
    wxMenu* spectrumMenu = menu->FindItem(spectra)->GetSubMenu();
    ASSERT_NE(spectrumMenu, nullptr);
    // Both points are listed although only the first has a vector: the menu goes by the tags, not
    // by what is archived.
    ASSERT_EQ(spectrumMenu->GetMenuItemCount(), 2u);
    // The ids count the points within a kind, spectra from 6200 and waveforms from 6000. The
    // second waveform entry is therefore 6001.
    EXPECT_EQ(spectrumMenu->FindItemByPosition(0)->GetId(), 6200);
    EXPECT_EQ(spectrumMenu->FindItemByPosition(0)->GetItemLabelText(), "Point 1");
    EXPECT_EQ(menu->FindItem(waveforms)->GetSubMenu()->FindItemByPosition(1)->GetId(), 6001);

    // The command goes straight to the page, so the menu need not be popped up.
    wxCommandEvent item(wxEVT_MENU, 6200);
    page->ProcessWindowEvent(item);
    wxTheApp->ProcessPendingEvents();
    wxTagVectFrame* opened = nullptr;
    // Keeps the first match; other top-level windows, such as parent, give null in the cast.
    for (wxWindow* window : wxTopLevelWindows)
        opened = opened ? opened : dynamic_cast<wxTagVectFrame*>(window);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->IsShown());
    EXPECT_EQ(opened->GetParent(), parent);
    EXPECT_EQ(opened->GetTitle(), "Spectrum");

    // Help in the frame asks the window above it for the vector frames' page.
    long topic = 0;
    parent->Bind(wxEVT_HELP, [&topic](wxHelpEvent& event) { topic = event.GetExtraLong(); });
    wxHelpEvent help(wxEVT_HELP, opened->GetId(), wxDefaultPosition, wxHelpEvent::Origin_Keyboard);
    opened->ProcessWindowEvent(help);
    EXPECT_EQ(topic, kVectorHelpTopic);
}

TEST_F(VectorFrames, RoutesPageTrendMenuOpensAPointTrendFromTheLatestStart)
{
    // Trends are of the scalar values, so this takes the point's value tag, not one of its vector
    // tags.
    const SQLUINTEGER valueTag = MachineOf(*node).GetPoints()[0].tagId;
    ASSERT_NE(valueTag, 0u);
    const wxDateTime first(1, wxDateTime::Feb, 2026, 8, 0, 0);
    // Five days from 1 February with the values 1 to 5, each with a measurement at the same time.
    for (int k = 0; k < 5; ++k)
    {
        const wxString time = (first + wxTimeSpan::Days(k)).Format("%Y-%m-%d %H:%M:%S");
        Sql("INSERT INTO archivescalar (Time, TAGID, Value, StateID) VALUES (?, ?, ?, 0)",
            wxDbParams().AddText(time).AddULong(valueTag).AddDouble(1 + k));
        // Starts at the first and the third measurement: the later one holds.
        Sql("INSERT INTO mechmeasures (MechID, Time, IsFirst) VALUES (?, ?, ?)",
            wxDbParams().AddULong(machineId).AddText(time).AddLong(k == 0 || k == 2 ? 1 : 0));
    }

    // Loaded again, because the node made in SetUp is older than these measurements.
    node = MakeNode(machineId);
    ASSERT_TRUE(node);
    auto* page = new MaTablePanel(parent, static_cast<wxRotorNode*>(node.get()));
    const std::unique_ptr<wxMenu> trendMenu = page->BuildTrendMenu();
    ASSERT_NE(trendMenu, nullptr);
    ASSERT_EQ(trendMenu->GetMenuItemCount(), 3u) << "two points and the trend of the max";
    EXPECT_EQ(trendMenu->FindItemByPosition(0)->GetItemLabelText(), "Point 1");
    // The ids count from 8000 by position, so the entry after the two points is 8002.
    EXPECT_EQ(trendMenu->FindItemByPosition(2)->GetId(), 8002);
    wxCommandEvent item(wxEVT_MENU, trendMenu->FindItemByPosition(0)->GetId());
    page->ProcessWindowEvent(item);
    wxTrendChartFrame* opened = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        opened = opened ? opened : dynamic_cast<wxTrendChartFrame*>(window);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->IsShown());
    EXPECT_EQ(opened->GetTitle(), "Archive graphics. Machine P1 (P1)");
    wxCurvaBase& chart = opened->Chart();
    EXPECT_EQ(chart.Plot(0).GetName(), "1") << "named by the point's text id";
    EXPECT_EQ(chart.Plot(0).Data().GetSize(), 5u);
    std::vector<double> starts;
    for (unsigned i = 0; i < chart.LineNums(); ++i)
    {
        // Axis -1 marks the lines of the starts; lines that belong to an axis are left out.
        if (chart.Line(i).GetAxis() == -1)
            starts.push_back(chart.Line(i).GetVal());
    }
    // Exactly one start line, at 3 February 8:00 in seconds, the scale of the time axis. The start
    // on the first day is not drawn.
    EXPECT_EQ(starts, std::vector<double>{static_cast<double>((first + wxTimeSpan::Days(2)).GetTicks())});
    EXPECT_EQ(chart.Plot(1).Data().GetSize(), 50u) << "three values from the start";

    wxDbVibroTg tags(db, false);
    EXPECT_EQ(ShowPointTrend(parent, node.get(), tags, 999999), nullptr) << "no such tag";
}

TEST_F(VectorFrames, CepstrumTakesTheSpectrumInDecibelsOverTheStoredZeroLevel)
{
    // Acceleration's zero level 0.02: the lines of 0.01 lie below it and read 0 dB, the line of 2 at 25 Hz
    // reads 40 dB. The cepstrum of that one line is 0.1 |cos(pi k / 40)| folded with its mirror image.
    Sql("INSERT INTO vibrodbell (ID, ZeroLevel) VALUES (1, 0.02), (2, 1), (3, 1)");
    StoreVector(spectrumTag, 'S');
    wxTagVectFrame* frame = Open(spectrumTag);
    ASSERT_NE(frame, nullptr);
    wxTagVectPanel* panel = frame->GetTagPanel();
    // The line's 40 dB over 400 lines give the 0.1, and its index 10 of 400 the k / 40. Each value
    // is the root of the squares at k and k + 1, the mirror's place. At 20 the first term is 0 and
    // the second 0.1 |cos(21 pi / 40)| = 0.00785; at 40 it is 0.1 and 0.0997, together 0.1412.
    const struct
    {
        int quefrency;
        double value;
    } expected[] = {{2, 0.13860128138807956}, {20, 0.007845909572784601}, {40, 0.14120354706230187}};
    // The same numbers are expected both times: the cepstrum does not depend on how the spectrum
    // is shown, so decibels are not taken twice.
    for (bool decibel : {false, true})
    {
        SCOPED_TRACE(decibel ? "shown in decibels" : "shown linear");
        Fire(panel, ID_VECTOR_DECIBEL, wxEVT_MENU, decibel);
        const size_t before = panel->GetChildren().size();
        Fire(panel, ID_VECTOR_CEPSTRUM, wxEVT_MENU);
        // A new frame is the last child. The count taken before proves that it is new and not the
        // one from the first round.
        auto* derived = dynamic_cast<wxMultiVectFrame*>(panel->GetChildren().back());
        ASSERT_TRUE(derived && panel->GetChildren().size() == before + 1);
        ASSERT_EQ(derived->GetPanel()->GetVectors().size(), 1u);
        const sCompBlock& cepstrum = derived->GetPanel()->GetVectors()[0].GetBlock();
        ASSERT_EQ(cepstrum.Len, 400);
        for (const auto& e : expected)
            EXPECT_NEAR(cepstrum.data[e.quefrency], e.value, 1e-12) << "at " << e.quefrency;
    }
}

TEST_F(VectorFrames, AdvancedComputingOfTheShownSpectrumByTheDatabasesTypes)
{
    // The first type is marked for spectra, the second for waveforms. The second is there to be
    // left out of the dialog's list.
    Sql("INSERT INTO CalcTypes (ShortName, LongName, DLL, Func, isT, isF, Param1Desc, Param2Desc) VALUES "
        "('Fmax', 'Peak frequency', 'comp_1', 'CompFmax_F1_F2', 0, 1, 'F1, Hz', 'F2, Hz'), "
        "('RMS', 'Waveform RMS', 'comp_1', 'CompRMS', 1, 0, '', '')");
    StoreVector(spectrumTag, 'S');
    wxTagVectFrame* frame = Open(spectrumTag);
    ASSERT_NE(frame, nullptr);
    std::vector<wxString> algorithms;
    wxString result;
    // Has to be set up before the command, because the dialog holds up Fire until it closes. The
    // lambda runs in that time and leaves its findings in the two variables above.
    WhenModal<wxVectorCompDlg>(
        [&](wxVectorCompDlg* dialog)
        {
            ASSERT_NE(dialog, nullptr);
            for (unsigned i = 0; i < dialog->GetAlgorithmControl()->GetCount(); ++i)
                algorithms.push_back(dialog->GetAlgorithmControl()->GetString(i));
            // Each parameter has a row, with its value in column 1: from 10 to 500 Hz.
            dialog->GetParameterGrid()->SetCellValue(0, 1, "10");
            dialog->GetParameterGrid()->SetCellValue(1, 1, "500");
            ClickButton(*dialog, ID_VECTORCOMP_APPLY);
            // Read while the dialog still exists; its controls are gone once Fire has returned.
            result = dialog->GetResultControl()->GetValue();
        });
    Fire(frame->GetTagPanel(), ID_VECTOR_COMPUTING);
    EXPECT_EQ(algorithms, std::vector<wxString>{"Peak frequency"}) << "the types for spectra only";
    EXPECT_EQ(result, "25") << "the peak of the shown spectrum between 10 and 500 Hz";
}
