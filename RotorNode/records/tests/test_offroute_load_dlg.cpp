// Instrument bindings and the report load dialogs over the fixture reader module, loaded from the program
// folder as the machine node loads instrument plug-ins, with its devices rows on the private server.

#include "RotorNode/records/offroute_load_dlg.h"

#include "testsupport/fixture_reader.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include "testsupport/dialogs.h"
#include "testsupport/memory_config.h"
#include "testsupport/modal_answers.h"
#include "testsupport/vibro_test_case.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>

#include <memory>
#include <vector>

namespace
{
wxString FixtureFile()
{
    return wxString::FromUTF8(MakePluginFileName(kFixtureReaderBase));
}

// The fixture's log of the calls it saw, emptied.
wxString TakeCalls()
{
    // The log is kept in the current configuration, so a MemoryConfig must be in place when this
    // is called. Reading also clears it, and each expectation thus sees just the calls since the
    // last one.
    const wxString key = "/" + wxString(kFixtureReaderName) + "/Calls";
    const wxString calls = wxConfigBase::Get()->Read(key, wxString());
    wxConfigBase::Get()->Write(key, wxString());
    return calls;
}

TEST(InstrumentBinding, MissingModuleYieldsNoInstrumentAndLeavesTheConfigurationAlone)
{
    SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
    MemoryConfig config;
    {
        wxOffrouteClientData binding(wxString::FromUTF8(MakePluginFileName("no_such_reader")));
        EXPECT_EQ(binding.GetDevice(), nullptr);
        EXPECT_EQ(binding.GetLibraryPath(), "");
        // A module of another kind has no export of this one.
        wxOffrouteClientData other(wxString::FromUTF8(MakePluginFileName("fixture_collector")));
        EXPECT_EQ(other.GetDevice(), nullptr);
    }
    // The inner block ends the bindings before this check, because a binding saves its
    // instrument's settings when it goes. Without an instrument nothing may be written, not even
    // an empty group.
    EXPECT_EQ(config.Text(), "");
}

TEST(InstrumentBinding, TwoRowsOfOneModuleGiveTwoInstrumentsSavingOneGroup)
{
    SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
    MemoryConfig config("[FixtureReader]\nOptionsLocation=/media/REPORTS\n");
    auto first = std::make_unique<wxOffrouteClientData>(FixtureFile());
    auto second = std::make_unique<wxOffrouteClientData>(FixtureFile());
    ASSERT_NE(first->GetDevice(), nullptr);
    ASSERT_NE(second->GetDevice(), nullptr);
    // Both bindings use one module file, yet each gets an instrument of its own. Settings changed
    // in one are therefore unknown to the other until they are saved.
    EXPECT_NE(first->GetDevice(), second->GetDevice());
    EXPECT_EQ(first->GetLibraryPath(), FixtureFile());
    EXPECT_EQ(TakeCalls(), "LoadSettings();LoadSettings();");

    // Settings changed through the options of the first are saved when it goes; the one that goes last
    // saves last.
    ASSERT_TRUE(first->GetDevice()->ShowOptions(nullptr, "Configure"));
    // The second instrument still has the location it loaded, so its save writes memory. The first
    // then overwrites that with the /media/REPORTS it took from its options. Reset in the other
    // order, memory would remain.
    second.reset();
    EXPECT_EQ(wxConfigBase::Get()->Read("/FixtureReader/Location"), "memory");
    first.reset();
    EXPECT_EQ(wxConfigBase::Get()->Read("/FixtureReader/Location"), "/media/REPORTS");
    EXPECT_EQ(TakeCalls(), "ShowOptions(Configure);SaveSettings();SaveSettings();");
    // The settings live in the group of the instrument's name below the path the configuration had.
    EXPECT_EQ(wxConfigBase::Get()->GetPath(), "");
}

// Puts devices rows on the server and opens a dialog over them. The fixture reader is scripted
// through its configuration group and logs its calls there, so tests set keys first, click, and
// then compare the log and the grid.
class LoadDialog : public VibroTestCase
{
protected:
    LoadDialog() : VibroTestCase({}) {}

    void SetUp() override
    {
        VibroTestCase::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so without this check
        // the rows would be stored over a connection that may not be there.
        if (HasFatalFailure())
            return;
        SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
        // The last argument decides which dialog lists the row: 4 off-route, 1 balancing, 2
        // alignment. Row 2 names a module that does not exist, and rows 1 and 3 share one module.
        plant.Device(1, "Pump side", kFixtureReaderBase, 4);
        plant.Device(2, "Gone", "no_such_reader", 4);
        plant.Device(3, "Fan side", kFixtureReaderBase, 4);
        plant.Device(4, "Balancer", kFixtureReaderBase, 1);
        StorePlant();
    }

    void TearDown() override
    {
        // The order matters: closing the dialog makes its instruments save into the configuration,
        // and the dialog was given the database connection. Both must therefore still exist when
        // it goes.
        dialog.reset();
        config.reset();
        VibroTestCase::TearDown();
    }

    // Opens the off-route dialog with the fixture scripted by the keys of its group.
    void Open(const wxString& keys = wxString())
    {
        // The configuration comes before the dialog because the instruments load their settings
        // while the dialog is built. The log of that loading is then dropped, so tests start with
        // an empty one.
        config = std::make_unique<MemoryConfig>("[FixtureReader]\n" + keys);
        dialog = std::make_unique<wxOffrouteLoadDlg>(nullptr, db);
        TakeCalls();
    }

    // These helpers use the dialog without a check, so Open must have been called first.
    wxGrid& Grid() { return *FindControl<wxGrid>(*dialog); }
    wxChoice& Choice() { return *FindControl<wxChoice>(*dialog); }
    bool Enabled(int id) { return dialog->FindWindow(id)->IsEnabled(); }
    void Click(int id) { ClickButton(*dialog, id); }

    // The report ids of the listed rows.
    std::vector<wxString> Listed()
    {
        // Column 2 holds the report id. A row whose report could not be read gives an empty text
        // and still counts.
        std::vector<wxString> ids;
        for (int row = 0; row < Grid().GetNumberRows(); ++row)
            ids.push_back(Grid().GetCellValue(row, 2));
        return ids;
    }

    void SelectRows(std::initializer_list<int> rows)
    {
        // SelectRow with true adds to what is selected, so the old selection has to be cleared
        // first.
        Grid().ClearSelection();
        for (int row : rows)
            Grid().SelectRow(row, true);
    }

    // Declared before the dialog, so that it would also be destroyed after it.
    std::unique_ptr<MemoryConfig> config;
    std::unique_ptr<wxOffrouteLoadDlg> dialog;
    ModalAnswers answers;
};

TEST_F(LoadDialog, ListsTheRowsWhoseModuleYieldsAnInstrument)
{
    answers.Answer<wxMessageDialog>(wxID_OK);
    Open("Location=/media/OFFROUTE\n");
    EXPECT_EQ(dialog->GetTitle(), "Load Off-route reports");
    // Four rows are stored, but two are listed: Gone has no module and Balancer is of another
    // kind.
    ASSERT_EQ(Choice().GetCount(), 2u);
    EXPECT_EQ(Choice().GetString(0), "Pump side (/media/OFFROUTE)");
    EXPECT_EQ(Choice().GetString(1), "Fan side (/media/OFFROUTE)");
    EXPECT_EQ(Choice().GetSelection(), 0);
    EXPECT_TRUE(Enabled(wxID_APPLY));
    EXPECT_TRUE(Enabled(wxID_SETUP));
    // With nothing read yet there is nothing to choose, clear or delete. Reading and configuring
    // need just an instrument.
    for (int id : {wxID_OK, wxID_RESET, wxID_REMOVE})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(Grid().GetNumberCols(), 6);
    EXPECT_EQ(Grid().GetColLabelValue(3), "Report type");
    // The last column is in the grid but has no width, so the user does not see it.
    EXPECT_EQ(Grid().GetColSize(5), 0);

    // Cancel: the dialog goes, every instrument saves its settings.
    dialog.reset();
    EXPECT_EQ(TakeCalls(), "SaveSettings();SaveSettings();");
    // The row with the missing module is left out silently. The answer prepared above would have
    // let an unexpected message be recorded here.
    EXPECT_TRUE(answers.Questions().empty());
}

TEST_F(LoadDialog, ReadsDeletesFromTheHighestRowAndReadsAgain)
{
    // GetRecordFails takes an index counted from 0, so 2 makes the third report fail.
    Open("Reports=5\nGetRecordFails=2\n");
    Click(wxID_APPLY);
    EXPECT_EQ(TakeCalls(),
              "Load();GetRecord(0);GetRecord(1);GetRecord(2);GetRecord(3);GetRecord(4);Release();");
    // The failed report keeps an empty row. Grid rows and the instrument's report indexes thus
    // stay in step, which deleting relies on.
    EXPECT_EQ(Listed(), (std::vector<wxString>{"R1", "R2", "", "R4", "R5"}));
    EXPECT_EQ(Grid().GetCellValue(0, 0), "Fixture");
    EXPECT_EQ(Grid().GetCellValue(0, 1), "101");
    sOffrouteData waveform;
    waveform.kind = OFFROUTE_WAVEFORM;
    EXPECT_EQ(Grid().GetCellValue(0, 3), waveform.GetKindName());
    EXPECT_EQ(Grid().GetCellValue(0, 4), "Fixture record");
    // The report whose hand-over failed shows nothing of the one before.
    EXPECT_EQ(Grid().GetCellValue(2, 0), "");
    EXPECT_EQ(Grid().GetCellValue(2, 1), "0");
    for (int id : {wxID_OK, wxID_RESET, wxID_REMOVE})
        EXPECT_TRUE(Enabled(id)) << id;

    SelectRows({1, 3});
    Click(wxID_REMOVE);
    // Deleting from the highest row keeps the lower indexes valid. If 1 went first, the report at
    // 3 would move to 2, and DeleteRecord(3) would hit the one after it.
    EXPECT_EQ(TakeCalls(), "DeleteRecord(3);DeleteRecord(1);Release();");
    EXPECT_EQ(Listed(), (std::vector<wxString>{"R1", "", "R5"}));

    // Each report once, whatever was listed before.
    Click(wxID_APPLY);
    // The scripted instrument offers its five reports again. The list is replaced, so there are
    // five rows and not the three left plus five.
    EXPECT_EQ(Listed(), (std::vector<wxString>{"R1", "R2", "", "R4", "R5"}));

    // Another instrument: the list goes.
    Choice().SetSelection(1);
    // SetSelection sends no event by itself, so the test sends the one a user's choice would
    // cause.
    wxCommandEvent changed(wxEVT_CHOICE, Choice().GetId());
    changed.SetEventObject(&Choice());
    Choice().GetEventHandler()->ProcessEvent(changed);
    EXPECT_EQ(Grid().GetNumberRows(), 0);
    for (int id : {wxID_OK, wxID_RESET, wxID_REMOVE})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(LoadDialog, FailedDeletionIsReportedAndKeepsItsRow)
{
    answers.Answer<wxMessageDialog>(wxID_OK);
    Open("Reports=3\nDeleteFails=1\n");
    Click(wxID_APPLY);
    SelectRows({0, 1});
    TakeCalls();
    Click(wxID_REMOVE);
    // A failure at index 1 does not stop the run: index 0 is still deleted, and Release still
    // follows.
    EXPECT_EQ(TakeCalls(), "DeleteRecord(1);DeleteRecord(0);Release();");
    // The two deletions end in a single message for the one that failed.
    ASSERT_EQ(answers.Questions().size(), 1u);
    EXPECT_EQ(answers.Questions()[0].message, "Device reports deleting error!");
    EXPECT_EQ(answers.Questions()[0].title, "Error");
    // R1 is gone and R2, whose deletion failed, moves up to row 0 with R3 behind it.
    EXPECT_EQ(Listed(), (std::vector<wxString>{"R2", "R3"}));
    EXPECT_TRUE(Enabled(wxID_OK));

    // Deleting the last rows leaves nothing to choose.
    SelectRows({0, 1});
    Click(wxID_REMOVE);
    // Index 1 fails again in the round before, so R3 stays while R2 goes. R3 is then at row 0,
    // where this second round can delete it.
    SelectRows({0});
    Click(wxID_REMOVE);
    EXPECT_EQ(Grid().GetNumberRows(), 0);
    EXPECT_FALSE(Enabled(wxID_OK));
}

TEST_F(LoadDialog, ChosenRecordsTakeTheirValues)
{
    Open("Reports=5\n");
    Click(wxID_APPLY);
    std::vector<std::unique_ptr<sOffrouteData>> chosen;
    // The entry put in beforehand must not survive: GetChosen replaces the contents of the vector
    // and does not add to them.
    chosen.push_back(std::make_unique<sOffrouteData>());

    // Without a selection: the current row.
    Grid().ClearSelection();
    // With no row selected the grid cursor decides. Row 2 is the third report, R3.
    Grid().SetGridCursor(2, 0);
    ASSERT_EQ(dialog->GetChosen(chosen), 1);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]->reportId, "R3");
    ASSERT_NE(chosen[0]->data, nullptr);
    EXPECT_EQ(chosen[0]->data[0], 3);
    // The listed record kept its texts but gave its values away.
    ASSERT_EQ(dialog->GetChosen(chosen), 1);
    EXPECT_EQ(chosen[0]->reportId, "R3");
    // The values were handed over by the first call, so choosing the same row twice gives a record
    // without values the second time.
    EXPECT_EQ(chosen[0]->data, nullptr);

    SelectRows({0, 4});
    ASSERT_EQ(dialog->GetChosen(chosen), 2);
    EXPECT_EQ(chosen[0]->reportId, "R1");
    EXPECT_EQ(chosen[1]->reportId, "R5");
    // The fixture's values count up from the report's number: R3 starts with 3, and value 3 of R5
    // is 5 + 3 = 8.
    EXPECT_EQ(chosen[1]->data[3], 8);

    Click(wxID_RESET);
    // After the list is cleared there is no current row to fall back on, and the records chosen
    // earlier are dropped from the vector as well.
    EXPECT_EQ(dialog->GetChosen(chosen), 0);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(LoadDialog, InstrumentWithoutReportsOrThatCannotLoad)
{
    answers.Answer<wxMessageDialog>(wxID_OK);
    Open("Reports=0\n");
    Click(wxID_APPLY);
    // An instrument that loads but has no reports is still released, and no record is asked for.
    EXPECT_EQ(TakeCalls(), "Load();Release();");
    ASSERT_EQ(answers.Messages(), (std::vector<wxString>{"No reports in the device."}));
    EXPECT_EQ(answers.Questions()[0].title, "Information");
    EXPECT_EQ(Grid().GetNumberRows(), 0);
    EXPECT_FALSE(Enabled(wxID_OK));

    // An instrument that cannot load is asked nothing more.
    dialog.reset();
    // Written between the two dialogs: the old instruments have already saved, and the new ones
    // find the key in place when they are made.
    wxConfigBase::Get()->Write("/FixtureReader/LoadFails", true);
    dialog = std::make_unique<wxOffrouteLoadDlg>(nullptr, db);
    TakeCalls();
    Click(wxID_APPLY);
    // Release belongs to a successful Load, so it is missing here.
    EXPECT_EQ(TakeCalls(), "Load();");
    // Still the one question from before: the dialog adds no message of its own when loading
    // fails.
    EXPECT_EQ(answers.Questions().size(), 1u);
}

TEST_F(LoadDialog, ConfigureRenamesTheEntryWhenConfirmed)
{
    Open("Location=memory\n");
    Click(wxID_SETUP);
    EXPECT_EQ(TakeCalls(), "ShowOptions(Configure Fixture reader);");
    // No OptionsLocation is set, so the options bring no change and the entry keeps the name of
    // its row.
    EXPECT_EQ(Choice().GetString(0), "Pump side (memory)");

    dialog.reset();
    wxConfigBase::Get()->Write("/FixtureReader/OptionsLocation", "/media/disk");
    dialog = std::make_unique<wxOffrouteLoadDlg>(nullptr, db);
    Choice().SetSelection(1);
    Click(wxID_SETUP);
    // Once confirmed, the entry is rebuilt from the instrument's own name and new location, and
    // the row's name Fan side is gone from the list.
    EXPECT_EQ(Choice().GetString(1), "Fixture reader (/media/disk)");
    // The first entry uses the same module but another instrument, so it keeps its text.
    EXPECT_EQ(Choice().GetString(0), "Pump side (memory)");
    EXPECT_EQ(Choice().GetSelection(), 1);
}

TEST_F(LoadDialog, BalancingAndAlignmentDialogs)
{
    // Opens the off-route dialog as well, but is called here for the configuration that the
    // dialogs below need.
    Open();
    {
        wxBalanceLoadDlg balancing(nullptr, db);
        EXPECT_EQ(balancing.GetTitle(), "Load balancing reports");
        wxChoice& choice = *FindControl<wxChoice>(balancing);
        ASSERT_EQ(choice.GetCount(), 1u);
        EXPECT_EQ(choice.GetString(0), "Balancer (memory)");
        wxGrid& grid = *FindControl<wxGrid>(balancing);
        EXPECT_EQ(grid.GetNumberCols(), 6);
        EXPECT_EQ(grid.GetColLabelValue(3), "Balancing type");
        ClickButton(balancing, wxID_APPLY);
        // Without a Reports key the fixture offers two reports.
        ASSERT_EQ(grid.GetNumberRows(), 2);
        EXPECT_EQ(grid.GetCellValue(1, 2), "R2");
    }
    {
        // No alignment instrument yet: only Cancel does anything.
        wxCentLoadDlg alignment(nullptr, db);
        EXPECT_TRUE(FindControl<wxChoice>(alignment)->IsEmpty());
        EXPECT_FALSE(alignment.FindWindow(wxID_APPLY)->IsEnabled());
        EXPECT_FALSE(alignment.FindWindow(wxID_SETUP)->IsEnabled());
        EXPECT_FALSE(alignment.FindWindow(wxID_OK)->IsEnabled());
    }
    plant.Device(5, "Aligner", kFixtureReaderBase, 2);
    StorePlant();
    // The list of instruments is read while the dialog is built, so the row added above needs a
    // new dialog.
    wxCentLoadDlg alignment(nullptr, db);
    EXPECT_EQ(alignment.GetTitle(), "Load alignment reports");
    wxGrid& grid = *FindControl<wxGrid>(alignment);
    ASSERT_EQ(grid.GetNumberCols(), 7);
    EXPECT_EQ(grid.GetColLabelValue(3), "Mounting");
    // Alignment has one column more than the other two dialogs, and the hidden one is now column
    // 6. It carries the instrument's text for the row.
    EXPECT_EQ(grid.GetColSize(6), 0);
    ClickButton(alignment, wxID_APPLY);
    ASSERT_EQ(grid.GetNumberRows(), 2);
    EXPECT_EQ(grid.GetCellValue(0, 6), "Text 1");
    EXPECT_EQ(grid.GetCellValue(1, 6), "Text 2");

    // Each chosen record with its instrument's text.
    std::vector<std::unique_ptr<sCenteringData>> chosen;
    wxArrayString texts;
    // A leftover entry shows that GetChosen replaces the texts too, so that they keep matching the
    // records by index.
    texts.Add("stale");
    grid.SelectRow(1);
    ASSERT_EQ(alignment.GetChosen(chosen, texts), 1);
    EXPECT_EQ(chosen[0]->reportId, "R2");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Text 2");
    // The second argument adds row 0 to the selected row 1, which gives two chosen rows.
    grid.SelectRow(0, true);
    ASSERT_EQ(alignment.GetChosen(chosen, texts), 2);
    ASSERT_EQ(texts.size(), 2u);
    // Checks the pairing and not the order of the two records. Mid(1) drops the R, so R2 must go
    // with Text 2.
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(texts[i], "Text " + chosen[i]->reportId.Mid(1));
}

TEST_F(LoadDialog, AlignmentDialogSelectsTheDefaultInstrumentByItsId)
{
    plant.Device(6, "Aligner A", kFixtureReaderBase, 2);
    plant.Device(7, "Gone", "no_such_reader", 2);
    plant.Device(8, "Aligner B", kFixtureReaderBase, 2);
    plant.Device(9, "Aligner C", kFixtureReaderBase, 2);
    StorePlant();
    // The setting holds the id of a devices row and not a position. Listed are 6, 8 and 9, as 7
    // has no module, so id 9 is position 2 and id 8 is position 1. Whatever matches no listed row
    // falls back to position 0.
    const struct
    {
        const char* name;
        const char* setting;
        int selection;
    } cases[] = {
        {"third listed", "Default alignment=9\n", 2},
        {"second listed", "Default alignment=8\n", 1},
        {"row whose module is missing", "Default alignment=7\n", 0},
        {"no such row", "Default alignment=99\n", 0},
        {"an off-route row", "Default alignment=1\n", 0},
        {"empty", "Default alignment=\n", 0},
        {"not a number", "Default alignment=Aligner C\n", 0},
        {"no setting", "", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before the dialog, which looks up the default while it is
        // built. It also outlives the dialog, whose instruments save their settings when it goes.
        MemoryConfig settings(wxString("[SettingsUI]\n") + c.setting);
        wxCentLoadDlg alignment(nullptr, db);
        wxChoice& choice = *FindControl<wxChoice>(alignment);
        // The setting affects the selection alone: the same three instruments are listed in every
        // case.
        ASSERT_EQ(choice.GetCount(), 3u);
        EXPECT_EQ(choice.GetSelection(), c.selection);
    }
}
} // namespace
