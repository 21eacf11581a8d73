// The machine node as the main program meets it: RotorNodeu loaded from the program folder by the node
// type's DllName, its node dialog and properties panel, pasting a machine, and the archived vectors that
// a changed turning speed rewrites.

#include "RotorNode/nodebase/nodedlg.h"
#include "RotorNode/tests/machine_test_case.h"
#include "platform/odbc/statement_cache.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/vector_zip.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include "testsupport/dialogs.h"
#include "testsupport/memory_config.h"
#include "testsupport/scoped_wx_locale.h"
#include "testsupport/vector_blocks.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/cshelp.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <memory>

namespace
{
// Creates machine nodes through the plug-in's factory and drives their windows as a user would,
// then checks the controls and the database. MachineModule opens the module in SetUp, and
// OpenPanel fills node, frame and panel, which Field and Grid then search. A change travels from
// the controls through Validate into the node's machine, through Update into the tables, and
// becomes permanent with CommitTrans. Windows and nodes run module code, so they must be destroyed
// before the loader. MachineNumbers repeats the number handling under several locales.
class NodeLoader : public DLLFactory<FactoryBase<wxTreeNodeBase>>
{
public:
    explicit NodeLoader(const char* file) : DLLFactory(file, "wxTreeNodeBaseFactory") {}
    wxTreeNodeBase* CreateObject() { return CreateFromFactory(); }
};

// Points grid columns as the panel shows them.
enum
{
    // The numbers are positions in the grid and must follow its column order. The gaps are columns
    // that the tests do not address by name.
    COL_ID = 0,
    COL_FACTOR = 3,
    COL_WAVEFORM = 4,
    COL_SPECTRUM = 5,
    COL_OPT_FACTOR = 9,
    COL_RAW_SET = 11
};

class MachineModule : public MachineTestCase
{
protected:
    // Runs once before the first test of a suite, and so before SetUp opens the module.
    static void SetUpTestSuite() { SetProgramFolder(KESTRON_PROGRAM_DIR); }

    void SetUp() override
    {
        MachineTestCase::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this check
        // the lines below would go on with a fixture that is half set up.
        if (HasFatalFailure())
            return;
        PositionType();
        loader = std::make_unique<NodeLoader>(nodeTypes->GetDllFileName().utf8_str());
        ASSERT_TRUE(loader->IsOk()) << nodeTypes->GetDllFileName();
    }

    void TearDown() override
    {
        // Plug-in code: its windows and nodes go before its module.
        delete frame; // now: the panel in it is the module's code
        // Deleting a null pointer does nothing, so tests that opened no panel, or already deleted
        // it, pass through here too.
        frame = nullptr;
        node.reset();
        loader.reset();
        MachineTestCase::TearDown();
    }

    std::unique_ptr<wxTreeNodeBase> NewNode() override
    {
        // The factory returns a bare pointer. The unique_ptr takes ownership at once, and the node
        // must be released while the loader still exists.
        return std::unique_ptr<wxTreeNodeBase>(loader->CreateObject());
    }

    // The properties panel of node (the stored machine id, or a new one for 0) in a frame of its own.
    wxWindow& OpenPanel(SQLUINTEGER id)
    {
        // This replaces the node and frame of an earlier call. A test that opens a second panel
        // has to delete the old frame first, because only the newest one is remembered for
        // TearDown.
        node = MakeNode(id);
        EXPECT_NE(node, nullptr);
        frame = new wxFrame(nullptr, wxID_ANY, "Machine");
        panel = node->CreatePropertiesPanel(frame);
        EXPECT_NE(panel, nullptr);
        frame->Show();
        return *panel;
    }

    template <class T>
    T& Field(const char* name)
    {
        // Controls are found by their window name among all descendants of the panel. T has to be
        // the control's real type, since the result of the cast is dereferenced.
        wxWindow* window = panel->FindWindow(name);
        EXPECT_NE(window, nullptr) << name;
        return *dynamic_cast<T*>(window);
    }

    // Looked up again on each call, so it also gives the right grid after the panel was reopened.
    wxGrid& Grid() { return Field<wxGrid>("Points"); }

    // The choice's item text selected as the user would, with its event.
    static void Choose(wxChoice& choice, const wxString& text)
    {
        // Selecting an item from code sends no event in wxWidgets, so the panel would not react.
        // The event is built by hand and handled before the function returns, which lets a test
        // check the result on its next line.
        ASSERT_TRUE(choice.SetStringSelection(text)) << text;
        wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
        event.SetEventObject(&choice);
        event.SetInt(choice.GetSelection());
        choice.GetEventHandler()->ProcessEvent(event);
    }

    void SetPointsCount(int count)
    {
        auto& spin = Field<wxSpinCtrl>("Number of points");
        // As with the choice, SetValue alone would change the number without adding or removing
        // grid rows. The event that follows is what the panel acts on.
        spin.SetValue(count);
        wxSpinEvent event(wxEVT_SPINCTRL, spin.GetId());
        event.SetEventObject(&spin);
        event.SetPosition(count);
        spin.GetEventHandler()->ProcessEvent(event);
    }

    // An archived spectrum of tag at 1000 rpm.
    void ArchiveVector(SQLUINTEGER tagId, int day)
    {
        std::vector<double> values = {0.1, 0.5, 0.2, 0.1};
        sCompBlock block{};
        // The block only points to the local values, so they must stay alive until the vector is
        // stored. Len has to match their number, 4.
        block.data = values.data();
        block.DX = 2.5;
        // The block holds the frequency in Hz: 1000 rpm is about 16.67. Tests compare against this
        // value to see whether a vector was rewritten.
        block.F0 = 1000.0 / 60;
        block.Len = 4;
        block.Navg = 1;
        block.unit = 'V';
        block.kind = 'S';
        ASSERT_NE(StoreArchivedVector(
                      db, block, tagId, 0,
                      wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Mar, 2026, 9)),
                  0u);
    }

    // The rotation frequencies of the archived vectors of tag, in ID order.
    std::vector<double> ArchivedFrequencies(SQLUINTEGER tagId)
    {
        std::vector<double> found;
        wxDbVibroAv archive(db, false);
        archive.SetWhereClause("TAGID=?", wxDbParams().AddULong(tagId));
        // ID order is the order of storing, so the result can be compared with a fixed list.
        archive.SetOrderByClause("ID");
        if (!archive.Query())
            return found;
        while (archive.GetNext())
        {
            wxVectorData vector;
            // A vector that cannot be unpacked is left out, and a comparison of the whole list
            // then fails by its length.
            if (UnzipVector(archive.GetValue(), archive.Size, vector))
                found.push_back(vector.GetBlock().F0);
        }
        return found;
    }

    // Declared before node, so it is destroyed after it even when TearDown did not reset them.
    std::unique_ptr<NodeLoader> loader;
    std::unique_ptr<wxTreeNodeBase> node;
    // Owned by the test and deleted by hand, because the panel inside has to go before the module
    // is unloaded.
    wxFrame* frame = nullptr;
    // Belongs to its parent window and is never deleted here. The dialog test points it at the
    // panel inside the dialog, so that Field works there as well.
    wxTreeNodePanelBase* panel = nullptr;
};

TEST_F(MachineModule, TheNodeDialogShowsTheMachinePagesAndKeepsTheSpeedThroughTheUnitSwitch)
{
    const SQLUINTEGER id = StoreMachine("P1", {Point("1")}, 1480);
    ASSERT_NE(id, 0u);
    node = MakeNode(id);
    ASSERT_NE(node, nullptr);
    // The handler has to be registered before ShowConfigDialog, which does not return until the
    // dialog is closed.
    WhenModal<wxDialog>(
        [&](wxDialog* dialog)
        {
            ASSERT_NE(dialog, nullptr);
            for (wxStaticText* label : FindControls<wxStaticText>(*dialog))
                EXPECT_NE(label->GetLabel(), "Image:");
            wxNotebook* book = FindControl<wxNotebook>(*dialog);
            ASSERT_NE(book, nullptr);
            EXPECT_EQ(book->GetPageCount(), 7u);
            // The notebook's parent is the machine's own panel within the dialog.
            panel = dynamic_cast<wxTreeNodePanelBase*>(book->GetParent());
            ASSERT_NE(panel, nullptr);

            auto& warning = Field<wxTextCtrl>("Warning level");
            // Levels can be typed only when no standard supplies them. Choosing the ISO standard
            // locks both fields, and the machine class then fills them.
            Choose(Field<wxChoice>("Standard"), "By hand");
            EXPECT_TRUE(warning.IsEnabled());
            EXPECT_TRUE(Field<wxTextCtrl>("Alarm level").IsEnabled());
            Choose(Field<wxChoice>("Standard"), "ISO 10816");
            EXPECT_FALSE(warning.IsEnabled());
            EXPECT_FALSE(Field<wxTextCtrl>("Alarm level").IsEnabled());
            Choose(Field<wxChoice>("Machine class"), "2");
            EXPECT_EQ(warning.GetValue(), "2.8");
            EXPECT_EQ(Field<wxTextCtrl>("Alarm level").GetValue(), "7.1");

            auto& unit = Field<wxChoice>("Speed unit");
            auto& speed = Field<wxSpinCtrlDouble>("Turning speed");
            Choose(unit, "Hz");
            // 1480 / 60 is 24.667, which lies within the tolerance of the two decimals shown.
            EXPECT_NEAR(speed.GetValue(), 24.67, 0.005);
            Choose(unit, "Rpm");
            // The dialog is closed while it shows Hz. If the rounded 24.67 were converted back,
            // the stored speed would be 1480.2, so the exact 1480 checked below proves that
            // rounding does not get into the machine.
            Choose(unit, "Hz");
            ClickButton(*dialog, wxID_OK);
        });
    ASSERT_TRUE(node->ShowConfigDialog(nullptr, wxNullIcon));
    const wxDbMechanism& machine = MachineOf(*node);
    EXPECT_EQ(machine.rot_speed, 1480.0);
    EXPECT_EQ(machine.Class_ID, 12u);
    EXPECT_EQ(machine.Hi, 2.8);
    EXPECT_EQ(node->m_treeRow->ImageID, 0u);
}

// The module's statements run on the program's connection and go back to it when read: kept for the next
// machine's reads, not left prepared on the server for each machine.
TEST_F(MachineModule, MachinesReadThroughTheModuleLeaveNoStatementsOnTheServer)
{
    const SQLUINTEGER first = StoreMachine("P1", {Point("1"), Point("2")});
    ASSERT_NE(first, 0u);
    Sql("INSERT INTO mechmeasures (MechID, Time, MaxVal, StateID) VALUES (?, '2026-03-15 09:00:00', 5, 2)",
        wxDbParams().AddULong(first));
    // The count on the server includes statements from setting up the test, so only the growth
    // from here on is judged.
    const long long before = PreparedOnServer();
    // Twice the cache's capacity: even one statement left behind by each read would exceed the
    // limit checked at the end.
    const size_t reads = 2 * wxDbStatementCache::kCapacity;
    for (size_t i = 0; i < reads; ++i)
    {
        // The node is destroyed at the end of each pass, so statements cannot stay open merely
        // because a node still holds them.
        std::unique_ptr<wxTreeNodeBase> read = MakeNode(first);
        ASSERT_NE(read, nullptr);
        read->RefreshState();
        EXPECT_EQ(read->GetState(), 2);
    }
    EXPECT_LE(PreparedOnServer() - before, static_cast<long long>(wxDbStatementCache::kCapacity));
}

// F1 in the machine dialog asks the window above for the machine dialog's page of the help book.
TEST_F(MachineModule, HelpKeyInTheMachineDialogAsksForItsTopic)
{
    const SQLUINTEGER id = StoreMachine("P1", {Point("1")}, 1480);
    ASSERT_NE(id, 0u);
    node = MakeNode(id);
    ASSERT_NE(node, nullptr);
    auto* host = new wxFrame(nullptr, wxID_ANY, "Main");
    long topic = 0;
    // The frame stands in for the main window. It is passed as the dialog's parent below, and the
    // help request has to arrive here with the topic in its extra value.
    host->Bind(wxEVT_HELP, [&topic](wxHelpEvent& event) { topic = event.GetExtraLong(); });
    WhenModal<wxDialog>(
        [&](wxDialog* dialog)
        {
            ASSERT_NE(dialog, nullptr);
            PressHelpKey(*dialog);
        });
    node->ShowConfigDialog(host, wxNullIcon);
    EXPECT_EQ(topic, kMachineHelpTopic);
    // The number is pinned as well. A changed constant would still satisfy the comparison above,
    // but would no longer match this page.
    EXPECT_EQ(kMachineHelpTopic, 100300);
    host->Destroy();
}

// A date the database holds none for is shown empty, not as today; a stored one is shown.
TEST_F(MachineModule, DatesWithoutAStoredValueAreEmpty)
{
    const SQLUINTEGER id = StoreMachine("P1", {Point("1")}, 1480);
    ASSERT_NE(id, 0u);
    // One date is cleared and the other set, so both outcomes are seen in the same panel.
    Sql("UPDATE machinery SET date_output=NULL, date_last_repair='2024-03-05' WHERE ID=?",
        wxDbParams().AddULong(id));
    OpenPanel(id);
    EXPECT_FALSE(Field<wxDatePickerCtrl>("Output date").GetValue().IsValid());
    const wxDateTime repaired = Field<wxDatePickerCtrl>("Date last repair").GetValue();
    ASSERT_TRUE(repaired.IsValid());
    EXPECT_EQ(repaired.FormatISODate(), "2024-03-05");
}

TEST_F(MachineModule, ASpeedChangeRewritesEveryArchivedVectorOfTheStoredPoints)
{
    std::vector<sMechPoint> points = {Point("1"), Point("2", sharedLevelGroup), Point("3")};
    // The third point turns at twice the machine's speed, which tells a frequency computed per
    // point from one common to the machine.
    points[2].rotFactor = 2;
    const SQLUINTEGER id = StoreMachine("P1", points, 1000);
    ASSERT_NE(id, 0u);
    const wxString spectra[] = {wxString::Format("%u_V_0S", id), wxString::Format("%u_V_1S", id),
                                wxString::Format("%u_V_2S", id)};
    for (const wxString& tag : spectra)
    {
        ArchiveVector(TagId(tag), 1);
        ArchiveVector(TagId(tag), 2);
    }
    // A waveform of the first point too, so that the rewrite is not limited to spectra.
    ArchiveVector(TagId(wxString::Format("%u_V_0T", id)), 1);

    OpenPanel(id);
    // The second point's spectrum group shares its level set with the first one's and is listed too.
    EXPECT_EQ(Grid().GetCellValue(1, COL_SPECTRUM), "Spectra of pumps");
    Field<wxSpinCtrlDouble>("Turning speed").SetValue(3000);
    // Validate carries the typed speed into the node's machine and Update writes it, so the order
    // is fixed.
    ASSERT_TRUE(panel->Validate());
    ASSERT_TRUE(node->Update());
    ASSERT_TRUE(db->CommitTrans());

    // 3000 rpm is 50 Hz at factor 1 and 100 Hz at factor 2. All vectors started at 16.67 Hz, so
    // the third point's 100 shows that the frequency is set from speed and factor: scaling the old
    // one by 3 would give 50.
    EXPECT_EQ(ArchivedFrequencies(TagId(spectra[0])), (std::vector<double>{50, 50}));
    EXPECT_EQ(ArchivedFrequencies(TagId(spectra[1])), (std::vector<double>{50, 50}));
    EXPECT_EQ(ArchivedFrequencies(TagId(spectra[2])), (std::vector<double>{100, 100}));
    EXPECT_EQ(ArchivedFrequencies(TagId(wxString::Format("%u_V_0T", id))), (std::vector<double>{50}));
    // The tag has to stay in its own group, although another group shares the level set.
    EXPECT_EQ(Count("tags", "ShortName=? AND GroupID=?",
                    wxDbParams().AddText(spectra[1]).AddULong(sharedLevelGroup)),
              1);
    EXPECT_EQ(Count("machinery", "ID=? AND rot_speed=3000", wxDbParams().AddULong(id)), 1);
}

TEST_F(MachineModule, AKindWhoseGroupIsNotListedKeepsItsTagAndArchiveUntilChanged)
{
    // A spectrum kept in a waveform group: the spectrum list does not show that group.
    const SQLUINTEGER id = StoreMachine("P1", {Point("1", waveformGroup)});
    ASSERT_NE(id, 0u);
    const SQLUINTEGER spectrum = TagId(wxString::Format("%u_V_0S", id));
    ArchiveVector(spectrum, 1);
    OpenPanel(id);
    // The list has no entry for the group, so the cell looks as if no spectrum were used. Saving
    // that text as it stands would drop the tag along with its archive, which is what the checks
    // below exclude.
    EXPECT_EQ(Grid().GetCellValue(0, COL_SPECTRUM), "Not use");
    ASSERT_TRUE(panel->Validate());
    ASSERT_TRUE(node->Update());
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(Count("tags", "ID=? AND GroupID=?", wxDbParams().AddULong(spectrum).AddULong(waveformGroup)),
              1);
    EXPECT_EQ(ArchivedFrequencies(spectrum).size(), 1u);

    delete frame; // now: the panel in it is the module's code
    frame = nullptr;
    OpenPanel(id);
    Grid().SetCellValue(0, COL_SPECTRUM, "Spectra");
    ASSERT_TRUE(panel->Validate());
    ASSERT_TRUE(node->Update());
    ASSERT_TRUE(db->CommitTrans());
    // Searched by the old tag ID: choosing a group moves the existing tag instead of creating
    // another one.
    EXPECT_EQ(Count("tags", "ID=? AND GroupID=?", wxDbParams().AddULong(spectrum).AddULong(spectrumGroup)),
              1);
}

TEST_F(MachineModule, APointAddedThroughTheCountGetsItsTags)
{
    const SQLUINTEGER id = StoreMachine("P1", {Point("1"), Point("2")});
    ASSERT_NE(id, 0u);
    OpenPanel(id);
    // The template button is disabled here, for a stored machine that has points.
    EXPECT_FALSE(panel->FindWindow(3004)->IsEnabled());
    SetPointsCount(3);
    ASSERT_EQ(Grid().GetNumberRows(), 3);
    // The added row is the third, index 2, hence the _V_2 tag names below.
    Grid().SetCellValue(2, COL_ID, "3");
    Grid().SetCellValue(2, COL_WAVEFORM, "Waveforms");
    ASSERT_TRUE(panel->Validate());
    ASSERT_TRUE(node->Update());
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(Count("mechpoints", "mech_id=? AND TextID='3'", wxDbParams().AddULong(id)), 1);
    EXPECT_EQ(Count("tags", "ShortName=? AND GroupID=?",
                    wxDbParams().AddText(wxString::Format("%u_V_2T", id)).AddULong(waveformGroup)),
              1);
    // The tag for the point's value appears without being chosen in the grid, whereas the
    // spectrum, which was not chosen, gets none and TagId returns 0.
    EXPECT_EQ(Count("tags", "ShortName=?", wxDbParams().AddText(wxString::Format("%u_V_2", id))), 1);
    EXPECT_EQ(TagId(wxString::Format("%u_V_2S", id)), 0u);
}

TEST_F(MachineModule, PointTextIdsAreCheckedForLengthAndRepeats)
{
    struct sCase
    {
        const char* name;
        const char* settings;
        const char* first;
        const char* second;
        bool valid;
    };
    // The cases sit on both sides of each limit: 3 characters with no collector set, 7 with
    // collector 2. Repeats are compared with regard to case, so "a" and "A" may stand together,
    // and an empty text is refused.
    const sCase cases[] = {
        {"collector unset, 3 characters", "", "123", "A", true},
        {"collector unset, 4 characters", "", "1234", "A", false},
        {"collector 1, 4 characters", "[SettingsUI]\nDefault collector=1\n", "1234", "A", false},
        {"collector 2, 7 characters", "[SettingsUI]\nDefault collector=2\n", "1234567", "A", true},
        {"collector 2, 8 characters", "[SettingsUI]\nDefault collector=2\n", "12345678", "A", false},
        {"repeated", "", "A", "A", false},
        {"differing in case", "", "a", "A", true},
        {"empty", "", "1", "", false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The settings must be in place before the panel is opened and stay until the case is
        // over.
        MemoryConfig config(c.settings);
        OpenPanel(0);
        // The machine's own text id is filled in so that the points alone decide the result.
        Field<wxTextCtrl>("ID").ChangeValue("M1");
        SetPointsCount(2);
        Grid().SetCellValue(0, COL_ID, c.first);
        Grid().SetCellValue(1, COL_ID, c.second);
        EXPECT_EQ(panel->Validate(), c.valid);
        delete frame; // now: the panel in it is the module's code
        frame = nullptr;
        node.reset();
    }
}

TEST_F(MachineModule, CopyPointTakesTheCurrentRowsKindsAndSets)
{
    OpenPanel(0);
    wxGrid& grid = Grid();
    SetPointsCount(1);
    grid.SetCellValue(0, COL_SPECTRUM, "Spectra");
    // With a single row there is no other row to copy to, and the row must keep what it has.
    ClickButton(*panel, 3009);
    EXPECT_EQ(grid.GetCellValue(0, COL_SPECTRUM), "Spectra");

    SetPointsCount(3);
    grid.SetCellValue(1, COL_SPECTRUM, "Spectra of pumps");
    grid.SetCellValue(1, COL_WAVEFORM, "Waveforms");
    grid.SetCellValue(1, COL_RAW_SET, "1");
    grid.SetCellValue(1, COL_ID, "B");
    // The cursor's row is the source. It lies in the middle so that rows before and after it are
    // checked, and row 0 has to lose its earlier "Spectra".
    grid.SetGridCursor(1, 0);
    ClickButton(*panel, 3009);
    for (int row : {0, 2})
    {
        EXPECT_EQ(grid.GetCellValue(row, COL_SPECTRUM), "Spectra of pumps") << row;
        EXPECT_EQ(grid.GetCellValue(row, COL_WAVEFORM), "Waveforms") << row;
        EXPECT_EQ(grid.GetCellValue(row, COL_RAW_SET), "1") << row;
        // Text ids are not copied, since repeated ones would not pass validation.
        EXPECT_EQ(grid.GetCellValue(row, COL_ID), "") << row;
    }
}

TEST_F(MachineModule, ATemplateGivesANewMachineItsPoints)
{
    Sql("INSERT INTO mechtemplates (ID, ShortName, LongName) VALUES (1, 'Pump', 'Pump with motor')");
    Sql("INSERT INTO mechtemplatepoints (scheme_id, TextID, Name) VALUES (1, '1', 'Motor'), (1, '2', "
        "'Pump'), "
        "(1, '3', 'Pump end')");
    OpenPanel(0);
    // One row exists before the template is applied. Ending with 3 rows and not 4 shows that the
    // template replaces the points instead of adding to them.
    SetPointsCount(1);
    WhenModal<wxDialog>(
        [](wxDialog* dialog)
        {
            ASSERT_NE(dialog, nullptr);
            wxListCtrl* list = FindControl<wxListCtrl>(*dialog);
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetItemCount(), 1);
            // The second argument selects which state bits are changed, so both flags have to be
            // given twice.
            list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            ClickButton(*dialog, wxID_OK);
        });
    // The click opens the template dialog and comes back after the handler above has confirmed it.
    ClickButton(*panel, 3004);
    wxGrid& grid = Grid();
    ASSERT_EQ(grid.GetNumberRows(), 3);
    EXPECT_EQ(grid.GetCellValue(2, COL_ID), "3");
    EXPECT_EQ(grid.GetCellValue(1, 1), "Pump");
    // The count field has to follow the grid, or the next change of the count would start from the
    // old number.
    EXPECT_EQ(Field<wxSpinCtrl>("Number of points").GetValue(), 3);
    EXPECT_TRUE(panel->FindWindow(3009)->IsEnabled());
    Field<wxTextCtrl>("ID").ChangeValue("M1");
    ASSERT_TRUE(panel->Validate());
    // The node's machine has the three points right after Validate, before anything is written.
    EXPECT_EQ(MachineOf(*node).GetPointCount(), 3u);
}

TEST_F(MachineModule, APastedCopyTakesNewIdsPathsAndItsOwnTagsForItsLabels)
{
    const SQLUINTEGER source = StoreMachine("P1", {Point("1"), Point("2", sharedLevelGroup)});
    ASSERT_NE(source, 0u);
    // A computed parameter of point 2 and a manual parameter of the machine, and a label on each and on a
    // point value.
    Sql("INSERT INTO tags (EquipmentID, GroupID, ShortName, Path) VALUES (?, 0, 'Peak', ?), (?, 0, 'T', '')",
        wxDbParams().AddULong(source).AddText(wxString::Format("%u_V_1R", source)).AddULong(source));
    // Looked up now, while the name is unique. After the paste both machines have a tag called
    // "Peak".
    const SQLUINTEGER peak = TagId("Peak");
    // The three positions 10, 20 and 30 identify the labels later, when their tag IDs have
    // changed.
    Sql("INSERT INTO mnemo (ID, TagID, ShortName, PosX) VALUES (?, ?, 'Peak label', 10), (?, ?, 'T', 20), "
        "(?, ?, 'Point 2 value', 30)",
        wxDbParams()
            .AddULong(source)
            .AddULong(peak)
            .AddULong(source)
            .AddULong(TagId("T"))
            .AddULong(source)
            .AddULong(TagId(wxString::Format("%u_V_1", source))));
    // The copy's text id is taken by the source: the prompt asks for another one.
    WhenModal<wxTextEntryDialog>(
        [](wxTextEntryDialog* prompt)
        {
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->GetValue(), "P1");
            prompt->SetValue("P1c");
            prompt->EndModal(wxID_OK);
        });
    node = MakeNode(source);
    ASSERT_NE(node, nullptr);
    std::unique_ptr<wxTreeNodeBase> copy(node->Clone());
    // There is no parent node object, so the tree is given by its ID.
    copy->SetParent(nullptr, static_cast<int>(hostTreeId));
    ASSERT_EQ(copy->InsertCopy(node.get()), 1);
    ASSERT_TRUE(db->CommitTrans());

    const SQLUINTEGER pasted = copy->m_treeRow->ID;
    ASSERT_NE(pasted, source);
    const wxDbParams byPasted = wxDbParams().AddULong(pasted);
    EXPECT_EQ(Count("machinery", "ID=? AND TextID='P1c'", byPasted), 1);
    // The path held the source's ID inside the text. It must name the copy's own point now,
    // otherwise the parameter would still refer to the source machine.
    EXPECT_EQ(Count("tags", "EquipmentID=? AND ShortName='Peak' AND Path=?",
                    wxDbParams().AddULong(pasted).AddText(wxString::Format("%u_V_1R", pasted))),
              1);
    // The points' vector tags are in the groups of the source's.
    EXPECT_EQ(Count("tags", "ShortName=? AND GroupID=?",
                    wxDbParams().AddText(wxString::Format("%u_V_1S", pasted)).AddULong(sharedLevelGroup)),
              1);
    // Each label is expected on the copy's tag. The first two keep their tag names, while the
    // point value's name contains the machine ID and changes with it.
    const struct
    {
        int pos;
        wxString tag;
    } labels[] = {{10, "Peak"}, {20, "T"}, {30, wxString::Format("%u_V_1", pasted)}};
    for (const auto& label : labels)
    {
        SCOPED_TRACE(label.tag);
        // The join also checks the tag's owner, because a label still tied to the source's "Peak"
        // would match by name.
        EXPECT_EQ(Count("mnemo m JOIN tags t ON t.ID=m.TagID",
                        "m.ID=? AND m.PosX=? AND t.ShortName=? AND t.EquipmentID=?",
                        wxDbParams().AddULong(pasted).AddLong(label.pos).AddText(label.tag).AddULong(pasted)),
                  1);
    }
    // The source keeps what it had.
    EXPECT_EQ(Count("mnemo", "ID=?", wxDbParams().AddULong(source)), 3);
    // Three tags for each of the two points, for value, spectrum and waveform, plus "Peak" and
    // "T".
    EXPECT_EQ(Count("tags", "EquipmentID=?", wxDbParams().AddULong(source)), 8);
}

// The machine's numbers under the C locale and the decimal-comma locales, as the program sets them up: the
// panel and the point dialog show them in the locale's notation and store what was typed in it or in the C
// notation.
struct sNotation
{
    // Must be installed on the system, or SetUp fails. Its first two letters also become the
    // test's name suffix.
    const char* locale;
    // 2.5 with one and with three decimals, as the locale shows it.
    const char* oneDecimal;
    const char* threeDecimals;
    // The decimal separator, used to build other expected numbers such as 3.250.
    const char* comma;
};

class MachineNumbers : public MachineModule, public ::testing::WithParamInterface<sNotation>
{
protected:
    void SetUp() override
    {
        MachineModule::SetUp();
        if (HasFatalFailure())
            return;
        // Set after the base SetUp, so the machine tables and the module are prepared under the
        // surrounding locale and the tests themselves run under the chosen one.
        locale = std::make_unique<ScopedWxLocale>(GetParam().locale);
        ASSERT_TRUE(locale->Active());
    }

    // Types text into the cell through the cell's own editor, as the user does.
    void TypeIntoCell(int row, int col, const wxString& text)
    {
        wxGrid& grid = Grid();
        grid.SetGridCursor(row, col);
        grid.EnableCellEditControl();
        grid.ShowCellEditControl();
        // GetCellEditor hands out a counted reference, which the DecRef at the end gives back.
        wxGridCellEditor* editor = grid.GetCellEditor(row, col);
        auto* control = dynamic_cast<wxTextCtrl*>(editor->GetControl());
        ASSERT_NE(control, nullptr);
        control->SetValue(text);
        // Makes the editor pass its text to the cell, so the conversion of typed numbers is tested
        // too. SetCellValue would bypass the editor.
        grid.SaveEditControlValue();
        grid.DisableCellEditControl();
        editor->DecRef();
    }

    // A stored machine at 1000 rpm: warning 4.5, alarm 7.1; point 1 with factor 2, point 2 with factor 1 and
    // the optional factor 3.25 of a gear mesh; an archived spectrum of point 1.
    SQLUINTEGER StoreNumberedMachine()
    {
        std::vector<sMechPoint> points = {Point("1"), Point("2")};
        points[0].rotFactor = 2;
        points[1].rotFactor = 1;
        points[1].optFactor = 3.25;
        points[1].optName = "Gear mesh";
        const SQLUINTEGER id = StoreMachine("P1", points, 1000);
        // A failed store is passed on as 0 for the caller to assert, since the fatal assertions of
        // the test library work only in functions returning void.
        if (id != 0)
            ArchiveVector(TagId(wxString::Format("%u_V_0S", id)), 1);
        return id;
    }

    double PointNumber(SQLUINTEGER machine, const char* textId, const char* column)
    {
        // Stays -1 when the query fails or finds no row, a value that none of the stored factors
        // has.
        double value = -1;
        SQLLEN length = 0;
        // The column name cannot be bound as a parameter and is joined into the text, while the
        // machine and the point's text id are bound.
        if (db->ExecSql(wxString("SELECT ") + column + " FROM mechpoints WHERE mech_id=? AND TextID=?",
                        wxDbParams().AddULong(machine).AddText(textId)) &&
            db->GetNext())
            db->GetData(1, SQL_C_DOUBLE, &value, sizeof(value), &length);
        return value;
    }

    void Confirm()
    {
        // A failed step leaves only this function, so the caller continues and its own checks fail
        // as well.
        ASSERT_TRUE(panel->Validate());
        ASSERT_TRUE(node->Update());
        ASSERT_TRUE(db->CommitTrans());
    }

    // Under the test's locale, for the program's windows and the tests' checks alike.
    std::unique_ptr<ScopedWxLocale> locale;
    // A std::string rather than a plain pointer, so that "2" + comma + "000" joins the parts into
    // "2,000".
    const std::string comma = GetParam().comma;
};

TEST_P(MachineNumbers, ThePanelShowsTheLocalesNotationAndStoresWhatWasTypedInEither)
{
    const SQLUINTEGER id = StoreNumberedMachine();
    ASSERT_NE(id, 0u);
    OpenPanel(id);
    // Factors are shown with three decimals and levels with one.
    EXPECT_EQ(Grid().GetCellValue(0, COL_FACTOR).ToStdString(), "2" + comma + "000");
    EXPECT_EQ(Grid().GetCellValue(1, COL_OPT_FACTOR).ToStdString(), "3" + comma + "250");
    EXPECT_EQ(Field<wxTextCtrl>("Warning level").GetValue().ToStdString(), "4" + comma + "5");

    // Confirmed as shown, nothing changes, and no archived vector is re-rated.
    Confirm();
    EXPECT_EQ(PointNumber(id, "1", "rot_factor"), 2);
    EXPECT_EQ(PointNumber(id, "2", "opt_factor"), 3.25);
    EXPECT_EQ(Count("machinery", "ID=? AND Hi=4.5 AND HiHi=7.1", wxDbParams().AddULong(id)), 1);
    // Point 1 has factor 2 but its vector was archived at 16.67 Hz. A needless rewrite would make
    // it 33.33, so the unchanged value proves that there was none.
    EXPECT_EQ(ArchivedFrequencies(TagId(wxString::Format("%u_V_0S", id))),
              (std::vector<double>{1000.0 / 60}));

    // Typed in the locale's notation and in the C one.
    delete frame;
    frame = nullptr;
    OpenPanel(id);
    // Between them the four entries cover both notations in the level fields and in the grid's
    // cells. Under the C locale the two notations are the same.
    Field<wxTextCtrl>("Warning level").SetValue(GetParam().oneDecimal);
    Field<wxTextCtrl>("Alarm level").SetValue("8.25");
    TypeIntoCell(0, COL_FACTOR, GetParam().threeDecimals);
    TypeIntoCell(1, COL_FACTOR, "1.5");
    Confirm();
    EXPECT_EQ(Count("machinery", "ID=? AND Hi=2.5 AND HiHi=8.25", wxDbParams().AddULong(id)), 1);
    EXPECT_EQ(PointNumber(id, "1", "rot_factor"), 2.5);
    EXPECT_EQ(PointNumber(id, "2", "rot_factor"), 1.5);
    EXPECT_EQ(PointNumber(id, "2", "opt_factor"), 3.25);
    // 2.5 * 1000 / 60 is about 41.67 Hz, computed from the new factor and the unchanged speed.
    EXPECT_EQ(ArchivedFrequencies(TagId(wxString::Format("%u_V_0S", id))),
              (std::vector<double>{2.5 * 1000 / 60}));
}

TEST_P(MachineNumbers, ThePointDialogKeepsTheOptionalFactorAndTakesATypedFactor)
{
    const SQLUINTEGER id = StoreNumberedMachine();
    ASSERT_NE(id, 0u);
    OpenPanel(id);
    // The point dialog edits the cursor's row, here the second point.
    Grid().SetGridCursor(1, COL_ID);
    WhenModal<wxDialog>(
        [&](wxDialog* dialog)
        {
            ASSERT_NE(dialog, nullptr);
            // ID, description, factor, bearing, optional factor.
            const std::vector<wxTextCtrl*> texts = FindControls<wxTextCtrl>(*dialog);
            // The fields are addressed by their order in the dialog, so their number is checked
            // before indexes 2 and 4 are used.
            ASSERT_EQ(texts.size(), 5u);
            EXPECT_EQ(texts[2]->GetValue().ToStdString(), "1" + comma + "000");
            EXPECT_EQ(texts[4]->GetValue().ToStdString(), "3" + comma + "250");
            EXPECT_EQ(FindControl<wxComboBox>(*dialog)->GetValue().ToStdString(), "Gear mesh");
            // Only the factor is typed. The optional factor passes through the dialog as locale
            // text and must come back as 3.25.
            texts[2]->SetValue(GetParam().threeDecimals);
            ClickButton(*dialog, wxID_OK);
        });
    ClickButton(*panel, 3003);
    // The dialog writes into the grid first, and the database follows with Confirm.
    EXPECT_EQ(Grid().GetCellValue(1, COL_FACTOR).ToStdString(), GetParam().threeDecimals);
    EXPECT_EQ(Grid().GetCellValue(1, COL_OPT_FACTOR).ToStdString(), "3" + comma + "250");
    Confirm();
    EXPECT_EQ(PointNumber(id, "2", "rot_factor"), 2.5);
    EXPECT_EQ(PointNumber(id, "2", "opt_factor"), 3.25);
    EXPECT_EQ(
        Count("mechpoints", "mech_id=? AND TextID='2' AND opt_name='Gear mesh'", wxDbParams().AddULong(id)),
        1);
}

// Both comma locales expect the same texts. The suffixes become C, de and ru, because test names
// may not contain the dot and hyphen of a full locale name.
INSTANTIATE_TEST_SUITE_P(Locales, MachineNumbers,
                         ::testing::Values(sNotation{"C", "2.5", "2.500", "."},
                                           sNotation{"de_DE.UTF-8", "2,5", "2,500", ","},
                                           sNotation{"ru_RU.UTF-8", "2,5", "2,500", ","}),
                         [](const ::testing::TestParamInfo<sNotation>& info)
                         { return std::string(info.param.locale).substr(0, 2); });
} // namespace
