// The machine's off-route, balancing and alignment pages over the private server, with the fixture reader
// module as their instruments: adding chosen reports (one refused by the server), the buttons of an empty
// machine, deleting (a refused delete leaves grid and table alike), the row selection, the chart of a
// waveform, and the reports from test templates with their converted values and train pictures.

#include "RotorNode/records/mabalancetablepanel.h"
#include "RotorNode/records/macenttablepanel.h"
#include "RotorNode/records/maoffroutetablepanel.h"
#include "RotorNode/records/offroute_load_dlg.h"
#include "RotorNode/tests/machine_views_case.h"
#include "RotorNode/vectors/multivectpanel.h"
#include "RotorNode/vectors/vectframes.h"
#include "testsupport/demo_plant.h"
#include "testsupport/dialogs.h"
#include "testsupport/fixture_reader.h"
#include "testsupport/log_capture.h"
#include "testsupport/modal_answers.h"
#include "testsupport/scoped_locale.h"
#include "testsupport/temp_folder.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxUtils/report_header.h"
#include "wxUtils/reportview.h"

#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// Drives the three report pages through the same steps by way of a table of page kinds, and checks
// the outcome in the grid, in the database and in the written report files. Records are stored and
// committed before a page is made, because the page lists what it finds in its table. ReadRow()
// then loads one row, which ShowChart() and WriteReport() work from. The tests share the report
// tables, the program folder and the names of the refusing triggers, so setup and teardown bring
// these back to a known state.
const char* const kReportTables[] = {"offroutedata", "balancingdata", "centeringdata"};

// What the tests need to know of a page.
struct PageKind
{
    const char* name;
    const char* table;
    // Passed to the test plant when a device is made for the page, so that the page's load dialog
    // finds an instrument of its kind.
    int deviceType;
    // The one error expected in the log when the server refuses an insert.
    const char* insertError;
    // Makes the page as a child of the given window, which then owns it; a test that makes several
    // destroys them itself.
    std::function<MaReportTablePanel*(wxWindow*, wxRotorNode*)> make;
};

// The order matters: tests pick a page by its index, 0 for off-route, 1 for balancing and 2 for
// alignment, and the expected values of the demo reports are listed in the same order.
const PageKind kPages[] = {
    {"off-route", "offroutedata", 4, "Can not add the Off-route",
     [](wxWindow* parent, wxRotorNode* node) { return new MaOffrouteTablePanel(parent, node); }},
    {"balancing", "balancingdata", 1, "Can not add the balancing",
     [](wxWindow* parent, wxRotorNode* node) { return new MaBalanceTablePanel(parent, node); }},
    {"alignment", "centeringdata", 2, "Can not add the centering",
     [](wxWindow* parent, wxRotorNode* node) { return new MaCentTablePanel(parent, node); }},
};

class ReportPages : public MachineViewsCase
{
protected:
    // The photos and charts decode as in the program.
    static void SetUpTestSuite()
    {
        // This static function hides the one of the base class, so the base has to be called here
        // or its shared setup would not run.
        MachineViewsCase::SetUpTestSuite();
        wxInitAllImageHandlers();
    }

    void SetUp() override
    {
        MachineViewsCase::SetUp();
        // A failed ASSERT in the base leaves only the base's SetUp(); without this check the code
        // below would go on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        for (const char* table : kReportTables)
            Sql(wxString("DELETE FROM ") + table);
        // Committed, so that a rollback within a test cannot bring old rows back.
        ASSERT_TRUE(db->CommitTrans());
        // Counts the refresh commands that reach the parent window, by which the delete test tells
        // a completed delete from a refused one.
        parent->Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { ++refreshes; }, ID_REPORTS_REFRESH);
    }

    void TearDown() override
    {
        // There may be no connection if the setup failed; the program folder and the base still
        // have to be put right then.
        if (db)
        {
            // The triggers go first: a refuse_delete left by a failed test would block the DELETE
            // below. IF EXISTS covers the tests that made none.
            for (const char* trigger : {"refuse_report", "refuse_delete"})
                db->ExecSql(wxString("DROP TRIGGER IF EXISTS ") + trigger);
            for (const char* table : kReportTables)
                db->ExecSql(wxString("DELETE FROM ") + table);
            db->CommitTrans();
        }
        // The program folder is a global setting that several tests change, so it is put back for
        // whatever runs next.
        SetProgramFolder(KESTRON_PROGRAM_DIR);
        MachineViewsCase::TearDown();
    }

    // Runs the queued events after the click, so that work the button's handler has put off is
    // finished before the test looks at the result.
    void Press(wxWindow& page, int id)
    {
        ClickButton(page, id);
        wxTheApp->ProcessPendingEvents();
    }

    // A report row of the machine stored through its table, committed; its ID.
    template <class Table, class Raw>
    SQLUINTEGER Store(Raw record, const wxString& master = "Stored master")
    {
        Table table(db, true);
        // Starts from blank fields, so that the row holds nothing but what is set here.
        table.ClearMemberVars();
        table.MechID = Machine().ID;
        table.SetMaster(master);
        table.SetTime(record.time);
        // The name columns are missing in an older table layout, so the report id and comment are
        // set only where the table has them.
        if (table.HasNames())
        {
            table.SetReportId(record.reportId);
            table.SetComment(record.comment);
        }
        // Assigns just the raw part of the table's report object; the cast keeps the derived
        // object in place.
        static_cast<Raw&>(table.GetReport()) = record;
        EXPECT_EQ(table.Insert(), wxDB_SUCCESS);
        // Asked for straight after the insert, because it is the id of the latest one.
        const SQLUINTEGER id = GetLastInsertedId(&table);
        EXPECT_TRUE(db->CommitTrans());
        return id;
    }

    // Builds a waveform of 8 points for each input, with the values 0 to 7 repeating, and names it
    // after its day: day 3 gives W3.
    static sOffrouteData Waveform(int inputs, int day)
    {
        sOffrouteData record;
        record.time = Day(day);
        record.reportId = wxString::Format("W%d", day);
        record.kind = OFFROUTE_WAVEFORM;
        record.recordType = 2;
        // One bit for each input: three inputs give (1 << 3) - 1 = 7, and data below then holds 24
        // values.
        record.channelMask = static_cast<std::uint8_t>((1 << inputs) - 1);
        record.points = 8;
        record.sampleRate = 1000;
        record.data = new double[8 * inputs];
        for (int i = 0; i < 8 * inputs; ++i)
            record.data[i] = i % 8;
        return record;
    }

    void SelectRows(wxGrid& grid, std::initializer_list<int> rows)
    {
        // Each SelectRow() below adds to the selection, so rows left from before have to be
        // cleared first.
        grid.ClearSelection();
        for (int row : rows)
            grid.SelectRow(row, true);
    }

    std::vector<int> SelectedRows(wxGrid& grid)
    {
        std::vector<int> rows;
        for (int row : grid.GetSelectedRows())
            rows.push_back(row);
        // The grid promises no order for its selected rows, and the tests compare with ascending
        // lists.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // A left click on cell (row, 1) of the page's grid with the keys given.
    void Click(wxGrid& grid, int row, bool shift, bool control)
    {
        // wxKeyboardState takes control before shift, the reverse of this function's parameters;
        // the last two are alt and meta.
        wxKeyboardState keys(control, shift, false, false);
        wxGridEvent click(grid.GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &grid, row, 1, -1, -1, true, keys);
        // The event is handed to the grid's handlers directly, so no real mouse position is needed
        // and the coordinates stay at -1.
        grid.GetEventHandler()->ProcessEvent(click);
    }

    static std::string Read(const wxString& file)
    {
        // A missing file gives an empty string, so a report that was not written shows up as a
        // failed text comparison.
        std::ifstream in(file.ToStdString());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Table table with only its first six columns while the object lives: the full one set aside.
    struct NarrowedTable
    {
        NarrowedTable(ReportPages& pages, const wxString& table) : pages(pages), table(table)
        {
            pages.Sql("RENAME TABLE " + table + " TO " + table + "_full");
            // LIKE copies the columns and indexes but no rows, so the page sees just what the test
            // inserts.
            pages.Sql("CREATE TABLE " + table + " LIKE " + table + "_full");
            pages.Sql(
                "ALTER TABLE " + table +
                " DROP COLUMN image_size, DROP COLUMN image, DROP COLUMN ShortName, DROP COLUMN LongName");
        }
        ~NarrowedTable()
        {
            // The narrow table has to go first, because its name must be free before the full one
            // can take it back.
            pages.db->ExecSql("DROP TABLE " + table);
            pages.db->ExecSql("RENAME TABLE " + table + "_full TO " + table);
        }
        ReportPages& pages;
        const wxString table;
    };

    // The messages of every progress dialog shown while the object lives, in their order, each once.
    struct ProgressMessages : wxEventFilter
    {
        // The filter is registered for the whole application by its address, so the destructor has
        // to remove it before the object is gone.
        ProgressMessages() { wxEvtHandler::AddFilter(this); }
        ~ProgressMessages() override { wxEvtHandler::RemoveFilter(this); }
        // Called ahead of each event's normal handling and used here only as a regular chance to
        // look at the open dialogs; returning Event_Skip lets the event go on unchanged.
        int FilterEvent(wxEvent&) override
        {
            for (wxWindow* window : wxTopLevelWindows)
            {
                // A dialog being made has no message yet: it is read from when it was first shown on,
                // hidden again by its last step as it may be.
                auto* dialog = dynamic_cast<wxGenericProgressDialog*>(window);
                if (dialog && dialog->IsShown())
                    shown.insert(dialog);
                if (dialog && shown.count(dialog))
                {
                    const wxString message = dialog->GetMessage();
                    // The same text is seen again at many events; only a change from the last one
                    // recorded is kept.
                    if (messages.empty() || messages.back() != message)
                        messages.push_back(message);
                }
            }
            return Event_Skip;
        }
        std::vector<wxString> messages;
        // Dialogs seen visible at least once. They are still read after hiding, or the last
        // message could be lost.
        std::set<const wxWindow*> shown;
    };

    int refreshes = 0;
};

// Walks through each page without any reports: what needs a row is disabled, adding is possible,
// and a size change moves the comment column.
TEST_F(ReportPages, EmptyMachineAndItsLayout)
{
    for (const PageKind& kind : kPages)
    {
        SCOPED_TRACE(kind.name);
        MaReportTablePanel* page = kind.make(parent, &Node());
        wxGrid* grid = page->GetGrid();
        EXPECT_EQ(grid->GetNumberRows(), 0);
        // The off-route page has one column more, the last, which names a chart where there is
        // one.
        EXPECT_EQ(grid->GetNumberCols(), std::string(kind.name) == "off-route" ? 7 : 6);
        for (const int id :
             {int(ID_REPORTS_REPORT), int(ID_REPORTS_PHOTO), int(wxID_REMOVE), int(wxID_SETUP)})
            EXPECT_FALSE(page->FindWindow(id)->IsEnabled()) << id;
        EXPECT_TRUE(page->FindWindow(wxID_ADD)->IsEnabled());
        EXPECT_TRUE(page->FindWindow(ID_REPORTS_PHOTO)->IsShown()) << "the tables have the photo columns";
        // The chart button is not just hidden on the other two pages but absent, so searching for
        // it gives null.
        EXPECT_EQ(page->FindWindow(ID_REPORTS_CHART) != nullptr, std::string(kind.name) == "off-route");

        // Delete and Report without a row do nothing.
        ModalAnswers none;
        Press(*page, wxID_REMOVE);
        Press(*page, ID_REPORTS_REPORT);
        // No answers were prepared, so a confirmation question from either button would be listed
        // here.
        EXPECT_TRUE(none.Questions().empty());

        // The comment column takes the width but 342 pixels, from 317 pixels on.
        const int before = grid->GetColSize(3);
        page->SetSize(300, 400);
        // The size event is sent by hand, so that the page lays itself out at once instead of when
        // the toolkit gets round to it. At 300 pixels the column keeps its width; at 1000 it gets
        // 1000 - 342 = 658.
        page->ProcessWindowEvent(*std::make_unique<wxSizeEvent>(wxSize(300, 400)));
        EXPECT_EQ(grid->GetColSize(3), before);
        page->SetSize(1000, 400);
        page->ProcessWindowEvent(*std::make_unique<wxSizeEvent>(wxSize(1000, 400)));
        EXPECT_EQ(grid->GetColSize(3), 658);
        page->Destroy();
    }
}

// The fixture reader offers three reports and a trigger refuses the second. One refusal must not
// stop the run: R1 and R3 are stored, and the log holds a single error.
TEST_F(ReportPages, AddStoresTheChosenReportsAndLogsTheRefusedOne)
{
    // The instrument modules are looked for in the program folder, so this has to point at the
    // test modules before the dialog opens.
    SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
    for (const PageKind& kind : kPages)
        plant.Device(static_cast<unsigned>(kind.deviceType), kind.name, kFixtureReaderBase, kind.deviceType);
    StorePlant();
    // Tells the fixture reader how many reports to offer.
    wxConfigBase::Get()->Write("/FixtureReader/Reports", 3);
    for (const PageKind& kind : kPages)
    {
        SCOPED_TRACE(kind.name);
        Sql(wxString("CREATE TRIGGER refuse_report BEFORE INSERT ON ") + kind.table +
            " FOR EACH ROW BEGIN IF NEW.ShortName = 'R2' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
            "'refused'; END IF; END");
        MaReportTablePanel* page = kind.make(parent, &Node());
        ModalAnswers answers;
        // The function runs while the dialog is open. Apply has to be clicked first, since it
        // fills the dialog's grid with the reports whose rows are then selected.
        answers.Answer<wxReportLoadDlg>(wxID_OK,
                                        [this](wxReportLoadDlg& dialog)
                                        {
                                            ClickButton(dialog, wxID_APPLY);
                                            SelectRows(*FindControl<wxGrid>(dialog), {0, 1, 2});
                                        });
        LogCapture log;
        Press(*page, wxID_ADD);
        EXPECT_EQ(log.Errors(), std::vector<wxString>{kind.insertError});
        wxGrid* grid = page->GetGrid();
        ASSERT_EQ(grid->GetNumberRows(), 2);
        EXPECT_EQ(grid->GetCellValue(0, 1), "R1");
        EXPECT_EQ(grid->GetCellValue(1, 1), "R3");
        EXPECT_EQ(grid->GetCellValue(1, 3), "Fixture record");
        EXPECT_NE(page->GetRowId(0), 0u);
        // Each grid row has to carry the id of its own record; a repeated id would make a later
        // read or delete hit the wrong one.
        EXPECT_NE(page->GetRowId(0), page->GetRowId(1));
        EXPECT_TRUE(page->FindWindow(wxID_REMOVE)->IsEnabled());
        // Both stored rows were committed: a rollback keeps them.
        db->RollbackTrans();
        EXPECT_EQ(Count(kind.table, "MechID = ?", wxDbParams().AddULong(Machine().ID)), 2);
        EXPECT_TRUE(page->ReadRow(1));
        // The next page kind creates a trigger of the same name, which the server would refuse
        // while this one exists.
        Sql("DROP TRIGGER refuse_report");
        page->Destroy();
    }
}

// Stores W1 to W4 and deletes in two ways: by the cursor when nothing is selected, then by a
// selection in which one row is refused.
TEST_F(ReportPages, DeleteTakesTheCurrentRowOrTheSelectionAndARefusalKeepsAll)
{
    for (int day = 1; day <= 4; ++day)
        Store<OffrouteDbOff>(Waveform(1, day));
    MaReportTablePanel* page = kPages[0].make(parent, &Node());
    wxGrid* grid = page->GetGrid();
    ASSERT_EQ(grid->GetNumberRows(), 4);
    ModalAnswers answers;
    // Yes is the answer to the confirmation and also closes the error message of the refused
    // delete.
    answers.Answer<wxMessageDialog>(wxID_YES);

    // Without a selection: the current row.
    grid->ClearSelection();
    grid->SetGridCursor(1, 0);
    Press(*page, wxID_REMOVE);
    ASSERT_EQ(grid->GetNumberRows(), 3);
    // The cursor was on W2, so W3 has moved up to row 1.
    EXPECT_EQ(grid->GetCellValue(1, 1), "W3");
    EXPECT_EQ(refreshes, 1);

    // The second delete of a run is refused: nothing of the run stays deleted, the grid shows it.
    const SQLUINTEGER refused = page->GetRowId(0);
    Sql(wxString::Format("CREATE TRIGGER refuse_delete BEFORE DELETE ON offroutedata FOR EACH ROW BEGIN IF "
                         "OLD.ID = %u THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END",
                         refused));
    // Drops the messages recorded so far, so that the comparison below holds just those of the
    // second delete.
    answers.Forget();
    SelectRows(*grid, {0, 2});
    Press(*page, wxID_REMOVE);
    EXPECT_EQ(answers.Messages(),
              (std::vector<wxString>{"This will delete selected Off-route reports!\nAre You sure?",
                                     "Can not del the measurement"}));
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetCellValue(2, 1), "W4");
    EXPECT_EQ(Count("offroutedata", "MechID = ?", wxDbParams().AddULong(Machine().ID)), 3);
    // Still the one refresh of the first delete: a refused run announces no change.
    EXPECT_EQ(refreshes, 1);
}

// Rows 4 to 7 come from a plain click on 4 and a shift click on 7. Control then takes out row 5
// and adds row 1, each time leaving the rest as it was.
TEST_F(ReportPages, ShiftSelectsARangeAndControlToggles)
{
    for (int day = 1; day <= 8; ++day)
    {
        sBalancingData record;
        record.time = Day(day);
        record.kind = BALANCING_GENERAL;
        Store<OffrouteDbBal>(record);
    }
    MaReportTablePanel* page = kPages[1].make(parent, &Node());
    wxGrid& grid = *page->GetGrid();
    ASSERT_EQ(grid.GetNumberRows(), 8);
    Click(grid, 4, false, false);
    EXPECT_EQ(SelectedRows(grid), (std::vector<int>{4}));
    Click(grid, 7, true, false);
    EXPECT_EQ(SelectedRows(grid), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(grid.GetGridCursorRow(), 7);
    Click(grid, 5, false, true);
    EXPECT_EQ(SelectedRows(grid), (std::vector<int>{4, 6, 7}));
    Click(grid, 1, false, true);
    EXPECT_EQ(SelectedRows(grid), (std::vector<int>{1, 4, 6, 7}));
    grid.ClearSelection();
    // With nothing selected there is no start for a range, so shift selects the clicked row alone,
    // although the cursor stands elsewhere.
    Click(grid, 2, true, false);
    EXPECT_EQ(SelectedRows(grid), (std::vector<int>{2}));
}

// A record with three inputs yields two charted vectors and one with a single input yields one;
// other kinds of record give no chart at all.
TEST_F(ReportPages, ChartShowsTheFirstTwoInputsOfAWaveform)
{
    const struct
    {
        const char* name;
        int inputs;
        size_t charted;
    } cases[] = {{"one input", 1, 1}, {"three inputs", 3, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Store<OffrouteDbOff>(Waveform(c.inputs, 1));
        // The cast holds because the first page kind makes this very class; ShowChart() is called
        // through it.
        auto* page = static_cast<MaOffrouteTablePanel*>(kPages[0].make(parent, &Node()));
        EXPECT_EQ(page->GetGrid()->GetCellValue(0, 6), "Vector");
        ASSERT_TRUE(page->ReadRow(0));
        // The test takes over the returned frame, and lets it go before the page is destroyed.
        std::unique_ptr<wxMultiVectFrame> frame(page->ShowChart());
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetPanel()->GetVectors().size(), c.charted);
        frame.reset();
        page->Destroy();
        // The next case reads row 0 again, which has to be its own record.
        Sql("DELETE FROM offroutedata");
        ASSERT_TRUE(db->CommitTrans());
    }
    // An overall report has no chart.
    sOffrouteData overall;
    overall.time = Day(2);
    overall.kind = OFFROUTE_OVERALL;
    overall.channelMask = 1;
    overall.data = new double[2]{1, 2};
    Store<OffrouteDbOff>(overall);
    auto* page = static_cast<MaOffrouteTablePanel*>(kPages[0].make(parent, &Node()));
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, 6), "");
    ASSERT_TRUE(page->ReadRow(0));
    EXPECT_EQ(page->ShowChart(), nullptr);
}

// Tries the same photo delete twice, first refused by a trigger and then allowed, and finally
// opens the report. A refused update has to leave the stored picture alone.
TEST_F(ReportPages, RefusedPhotoDeleteKeepsThePhotoAndReportOpensTheViewer)
{
    TempFolder folder{"kestron-photo"};
    // The handler may have been registered already, so it is added only when it is missing.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    ASSERT_TRUE(wxImage(8, 6).SaveFile(folder.File("photo.png"), wxBITMAP_TYPE_PNG));
    {
        // Stored by hand instead of through Store(), because the photo has to be set on the table
        // before the insert. The block ends the table's life before the page reads the row.
        OffrouteDbOff table(db, true);
        table.ClearMemberVars();
        table.MechID = Machine().ID;
        sOffrouteData record = Waveform(2, 1);
        table.SetTime(record.time);
        static_cast<sOffrouteData&>(table.GetReport()) = record;
        ASSERT_TRUE(table.SetPhoto(folder.File("photo.png")));
        ASSERT_EQ(table.Insert(), wxDB_SUCCESS);
        ASSERT_TRUE(db->CommitTrans());
    }
    MaReportTablePanel* page = kPages[0].make(parent, &Node());
    page->GetGrid()->SetGridCursor(0, 0);
    // Sends the photo menu's command directly, so that no popup menu has to be opened and
    // answered.
    const auto photoCommand = [page](int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        page->ProcessWindowEvent(command);
    };
    Sql("CREATE TRIGGER refuse_report BEFORE UPDATE ON offroutedata FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
        "MESSAGE_TEXT = 'refused'");
    {
        ModalAnswers answers;
        answers.Answer<wxMessageDialog>(wxID_OK);
        photoCommand(ID_PHOTO_DELETE);
        // The failed update is reported to the user in a single message, with no question before
        // it.
        EXPECT_EQ(answers.Messages(), std::vector<wxString>{"Can not update the photo!"});
    }
    Sql("DROP TRIGGER refuse_report");
    // An image_size above zero is taken as the sign of a stored photo; it is still there after the
    // refusal.
    EXPECT_EQ(Count("offroutedata", "image_size > 0"), 1);
    {
        ModalAnswers answers;
        photoCommand(ID_PHOTO_DELETE);
        // Once the update is allowed, the photo goes without a question or message.
        EXPECT_TRUE(answers.Questions().empty());
    }
    EXPECT_EQ(Count("offroutedata", "image_size > 0"), 0);

    // The program's own template, into the user's report folder, in the viewer.
    Press(*page, ID_REPORTS_REPORT);
    size_t viewers = 0;
    // Each viewer frame counts, so a second one opened by the same click would fail the test.
    for (wxWindow* window : wxTopLevelWindows)
        viewers += dynamic_cast<wxHTMLFrame*>(window) ? 1 : 0;
    EXPECT_EQ(viewers, 1u);
}

// The alignment page counts the reports it stores in a progress dialog, from two reports on.
TEST_F(ReportPages, AlignmentProgressCountsTheStoredReports)
{
    SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
    plant.Device(2, "alignment", kFixtureReaderBase, 2);
    StorePlant();
    wxConfigBase::Get()->Write("/FixtureReader/Reports", 3);
    const struct
    {
        const char* name;
        std::initializer_list<int> rows;
        // The expected texts in order. The count begins at 0 before the first report is stored, so
        // three reports make four messages; a single report shows no dialog and the list is empty.
        std::vector<wxString> messages;
    } cases[] = {
        {"three reports", {0, 1, 2}, {"Done 0 from 3", "Done 1 from 3", "Done 2 from 3", "Done 3 from 3"}},
        {"one report", {1}, {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The grid check at the end expects just this case's rows.
        Sql("DELETE FROM centeringdata");
        ASSERT_TRUE(db->CommitTrans());
        MaReportTablePanel* page = kPages[2].make(parent, &Node());
        ModalAnswers answers;
        answers.Answer<wxReportLoadDlg>(wxID_OK,
                                        [this, &c](wxReportLoadDlg& dialog)
                                        {
                                            ClickButton(dialog, wxID_APPLY);
                                            SelectRows(*FindControl<wxGrid>(dialog), c.rows);
                                        });
        // Made right before the click, so that it watches this run alone; it is removed at the end
        // of each case.
        ProgressMessages progress;
        Press(*page, wxID_ADD);
        EXPECT_EQ(progress.messages, c.messages);
        EXPECT_EQ(page->GetGrid()->GetNumberRows(), static_cast<int>(c.rows.size()));
        page->Destroy();
    }
}

// A report table of an older schema, without the photo and name columns: the pages list its rows and hide
// "Photo".
TEST_F(ReportPages, PhotoHiddenOnATableWithoutPhotoColumns)
{
    for (const PageKind& kind : kPages)
    {
        SCOPED_TRACE(kind.name);
        // Lives to the end of the loop body, so the full table is back before the next kind is
        // tried and also if an ASSERT leaves the test early.
        const NarrowedTable narrowed(*this, kind.table);
        // The row is written in plain SQL with the columns the narrow table still has; master,
        // size and data are left blank.
        Sql(wxString("INSERT INTO ") + kind.table +
                " (MechID, Time, master, size, data) VALUES (?, NOW(), '', 0, '')",
            wxDbParams().AddULong(Machine().ID));
        ASSERT_TRUE(db->CommitTrans());
        MaReportTablePanel* page = kind.make(parent, &Node());
        EXPECT_FALSE(page->GetTable()->HasPhoto());
        EXPECT_FALSE(page->FindWindow(ID_REPORTS_PHOTO)->IsShown());
        EXPECT_EQ(page->GetGrid()->GetNumberRows(), 1);
        // Only the photo button depends on the missing columns; the report can still be asked for.
        EXPECT_TRUE(page->FindWindow(ID_REPORTS_REPORT)->IsShown());
        page->Destroy();
    }
}

// The demo plant's reports of the pump P-102 as the running program shows them: Report on each page writes
// the report from the program's own template, the logo beside it, and opens it in a viewer.
TEST_F(ReportPages, DemoReportsOpenInTheViewer)
{
    for (const wxString& statement : Demo().statements)
    {
        for (const char* table : kReportTables)
        {
            // Takes just the inserts into the three report tables from the demo data. The space
            // after the name keeps out tables whose name merely begins the same way.
            if (statement.StartsWith(wxString("INSERT INTO ") + table + " "))
                Sql(statement);
        }
    }
    for (const char* table : kReportTables)
    {
        // Keeps the rows of demo machine 4 and then gives them to the fixture's machine. The
        // delete has to come first: after the update the old number could no longer tell the
        // wanted rows apart.
        Sql(wxString("DELETE FROM ") + table + " WHERE MechID <> 4");
        Sql(wxString("UPDATE ") + table + " SET MechID = ?", wxDbParams().AddULong(Machine().ID));
    }
    ASSERT_TRUE(db->CommitTrans());
    // Each page's report id, and a value of its report: the off-route's length, the balancing's first
    // trial weight, the alignment's vertical move at the second foot pair.
    const char* const reportIds[] = {"WAV-0002", "BAL-0001", "ALN-0007"};
    const char* const shown[] = {"1024 Sampling length", "M=12.00", " -0.52</td>"};
    // Each report brings the logo beside it.
    const wxString logo = GetReportDir(kProductName) + "/kestron.png";
    LogCapture log;
    for (size_t k = 0; k < std::size(kPages); ++k)
    {
        SCOPED_TRACE(kPages[k].name);
        MaReportTablePanel* page = kPages[k].make(parent, &Node());
        ASSERT_EQ(page->GetGrid()->GetNumberRows(), 1);
        EXPECT_EQ(page->GetGrid()->GetCellValue(0, 1), reportIds[k]);
        page->GetGrid()->SetGridCursor(0, 0);
        // A logo from the page before would satisfy the check below, so it is removed and has to
        // be written anew.
        wxRemoveFile(logo);
        {
            ModalAnswers none;
            // Cancels a dialog that opens unexpectedly, so that the test does not hang on it; the
            // loop below then turns each into a failure with its text.
            none.Answer<wxDialog>(wxID_CANCEL);
            Press(*page, ID_REPORTS_REPORT);
            for (const ModalAnswers::Question& question : none.Questions())
                ADD_FAILURE() << question.title << ": " << question.message;
        }
        wxHTMLFrame* viewer = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
        {
            // The viewer of the page before may still be waiting for its deletion and must not be
            // taken for the new one.
            if (auto* frame = dynamic_cast<wxHTMLFrame*>(window); frame && !frame->IsBeingDeleted())
                viewer = frame;
        }
        ASSERT_NE(viewer, nullptr);
        const wxString report = viewer->GetReportWindow()->GetReportFile();
        const std::string text = Read(report);
        EXPECT_NE(text.find(reportIds[k]), std::string::npos) << report;
        EXPECT_NE(text.find(shown[k]), std::string::npos) << text;
        // The report refers to the logo by its place beside it, so both have to be in the same
        // folder.
        EXPECT_EQ(wxFileName(report).GetPath(), wxFileName(logo).GetPath());
        EXPECT_TRUE(wxFileName::FileExists(logo));
        viewer->Destroy();
        wxTheApp->ProcessPendingEvents();
        page->Destroy();
    }
    // Collected over all three pages; a warning on the way fails the test as well, even if the
    // report was written.
    EXPECT_EQ(log.Errors(), std::vector<wxString>{});
    EXPECT_EQ(log.Warnings(), std::vector<wxString>{});
}

// The reports, from test templates in a program folder of the test's own, into a report folder of its own.
class PageReports : public ReportPages
{
protected:
    // The base comes first, as it clears the tables; afterwards the program folder is pointed at
    // this test's own. The base's TearDown() sets it back.
    void SetUp() override
    {
        ReportPages::SetUp();
        if (HasFatalFailure())
            return;
        // Templates are read from the Report folder inside the program folder, so it has to exist
        // before Template() writes there.
        wxFileName::Mkdir(program.File("Report"));
        SetProgramFolder(program.Path());
    }

    void Template(const std::string& name, const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a page reads it.
        std::ofstream(program.File("Report/" + name + ".html")) << text;
    }

    // Members outlive TearDown(), so the program folder no longer points here when the directory
    // is removed.
    TempFolder program{"kestron-pages"};
    TempFolder reports{"kestron-pages-out"};
};

// The report shows decibels while the record holds plain values. Against 1e-6 the amplitude 1
// gives 20 * log10(1e6) = 120 and 10 gives 140; the shaft frequency of 1500 is written as stored.
TEST_F(PageReports, PeakAndPhaseInDecibelsKeepTheStoredValues)
{
    Template("Offroute_Template_Report", "$(MACHINE)|$(FROT)|$(BEGIN 1)$(AMP);$(END)|$(EXECUTOR)|$(VERSION)");
    sOffrouteData record;
    record.time = Day(1);
    record.kind = OFFROUTE_PEAK_PHASE;
    record.quantity = 'V';
    record.units = 'D';
    // Two bits set, so two inputs: data begins with their two amplitudes, and its fifth value
    // comes out as $(FROT).
    record.channelMask = 3;
    // Against the default zero level of 1e-6: 120 and 140 dB.
    record.data = new double[5]{1, 10, 0.5, 1, 1500};
    Store<OffrouteDbOff>(record, "<b>Tester</b>");
    MaReportTablePanel* page = kPages[0].make(parent, &Node());
    std::string first;
    // Writes the report twice. Had the first run left its 120 in the record, the second would
    // convert that again, to about 161.6.
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        ASSERT_TRUE(page->ReadRow(0));
        wxArrayString files;
        const wxString report = page->WriteReport(files, reports.Path());
        ASSERT_FALSE(report.empty());
        EXPECT_EQ(wxFileName(report).GetFullName(), "Offroute_" + Day(1).Format("%d%m%Y_%H%M%S") + ".html");
        const std::string text = Read(report);
        // The name was stored with markup and has to appear escaped, or it would become part of
        // the page.
        EXPECT_NE(text.find("|1500|120.0;140.0;|&lt;b&gt;Tester&lt;/b&gt;|"), std::string::npos) << text;
        if (run == 0)
            first = text;
        else
            EXPECT_EQ(text, first);
    }
    // The reference is bound to the page's own record and shows the fresh contents after the read
    // below.
    const cOffrouteData& stored = static_cast<const cOffrouteData&>(page->GetTable()->GetRecord());
    ASSERT_TRUE(page->ReadRow(0));
    EXPECT_DOUBLE_EQ(stored.data[1], 10);
}

// The same check for g: 9.81 and 19.62 are divided by 9.81 and give 1 and 2. A value converted
// twice would be about 0.1 in the second run.
TEST_F(PageReports, BalancingInGTwiceAlike)
{
    Template("Balancing_Template_Report", "$(BEGIN 1)$(AMP);$(END)|$(OPER_TECH)");
    sBalancingData record;
    record.time = Day(1);
    record.kind = BALANCING_GENERAL;
    record.units = 'G';
    record.planeCount = 1;
    record.pointCount = 2;
    record.pointAmplitude[0] = 9.81;
    record.pointAmplitude[1] = 19.62;
    Store<OffrouteDbBal>(record);
    MaReportTablePanel* page = kPages[1].make(parent, &Node());
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        ASSERT_TRUE(page->ReadRow(0));
        wxArrayString files;
        const std::string text = Read(page->WriteReport(files, reports.Path()));
        // Compares the amplitudes alone; the technician's field after the bar is left out.
        EXPECT_EQ(text.substr(0, 5), "1;2;|") << text;
    }
}

// Each template starts with its own letter, so the first character of the report tells which one
// was chosen for the mounting: 0 takes L, 1 F, 2 T and 3 S.
TEST_F(PageReports, AlignmentTemplateByMountingWithTheTrainPictures)
{
    // The text after the equals sign stands in for a picture that was not made, so the reports
    // without pictures read none twice.
    for (const char letter : std::string("LFTS"))
        Template(std::string("Centering_Template_Report_") + letter,
                 std::string(1, letter) + "|$(H_PLAIN_IMAGE=none)|$(V_PLAIN_IMAGE=none)");
    const struct
    {
        const char* name;
        int mounting;
        const char* start;
        size_t pictures;
    } cases[] = {{"foot", 0, "L|none|none", 0},
                 {"flange", 1, "F|none|none", 0},
                 {"train", 2, "T|", 2},
                 {"soft foot", 3, "S|none|none", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        sCenteringData record;
        record.time = Day(1);
        record.mounting = c.mounting;
        record.recordType = 2;
        // The same geometry is stored in each case, so the pictures depend on the mounting alone.
        record.train.couplingCount = 1;
        record.train.referenceFootB = 1;
        record.train.sizes[0].a = 200;
        record.train.sizes[1].a = 200;
        record.train.couplings[0].hOffset = 0.5;
        Store<OffrouteDbCent>(record);
        MaReportTablePanel* page = kPages[2].make(parent, &Node());
        ASSERT_TRUE(page->ReadRow(0));
        wxArrayString files;
        const wxString report = page->WriteReport(files, reports.Path());
        {
            const std::string text = Read(report);
            EXPECT_EQ(text.substr(0, std::string(c.start).size()), c.start) << text;
            // The list receives the pictures drawn for this report. It has to have the right size
            // before the names below are compared by position, horizontal first and vertical
            // second.
            ASSERT_EQ(files.size(), c.pictures);
            const wxString base = "Centering_" + Day(1).Format("%d%m%Y_%H%M%S");
            for (size_t i = 0; i < files.size(); ++i)
            {
                const wxString name = wxFileName(files[i]).GetFullName();
                EXPECT_EQ(name, base + (i == 0 ? "_H_Plain.png" : "_V_Plain.png"));
                // The file alone is not enough: the report has to name it as well.
                EXPECT_NE(text.find(name.ToStdString()), std::string::npos);
                wxImage picture(files[i], wxBITMAP_TYPE_PNG);
                ASSERT_TRUE(picture.IsOk());
                EXPECT_EQ(picture.GetSize(), wxSize(640, 160));
            }
        }
        page->Destroy();
        // The next case reads row 0, so this record has to be gone.
        Sql("DELETE FROM centeringdata");
        ASSERT_TRUE(db->CommitTrans());
    }
}

// Every scheme an alignment report can name is a picture of the program's report folder, and the report
// written from the program's own templates has it beside it.
TEST_F(ReportPages, AlignmentReportsHaveTheirSchemeBesideThem)
{
    LogCapture log;
    // The record keeps its instrument's name in the user's character set, which holds the Cyrillic one.
    const ScopedLocale russian("ru_RU.UTF-8", LC_CTYPE);
    const wxString lumeq = wxString::FromUTF8("Люмек-СМ");
    // The mounting picks the middle of the name, with 0 and 3 both giving lug. Method 0 gives
    // radial, while 1 and 2 give reverse. The ending _s depends on the device name. So mounting 3
    // with method 1 leads to reverse_lug_s, and mounting 1 with method 2 to reverse_flange.
    const struct
    {
        const char* scheme;
        int mounting;
        int method;
        wxString device;
    } cases[] = {{"radial_lug", 0, 0, "MX-6400"},      {"reverse_lug", 0, 1, ""},
                 {"radial_lug_s", 0, 0, lumeq},        {"reverse_lug_s", 3, 1, "MX-6300"},
                 {"radial_flange", 1, 0, ""},          {"reverse_flange", 1, 2, "MX-6400"},
                 {"radial_flange_s", 1, 0, "MX-6300"}, {"reverse_flange_s", 1, 1, lumeq},
                 {"radial_train", 2, 0, ""},           {"reverse_train", 2, 1, ""},
                 {"radial_train_s", 2, 0, "MX-6300"},  {"reverse_train_s", 2, 1, lumeq}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scheme);
        const wxString picture = wxString(c.scheme) + ".png";
        EXPECT_TRUE(wxFileName::FileExists(wxString(KESTRON_PROGRAM_DIR) + "/Report/" + picture));
        sCenteringData record;
        record.time = Day(1);
        record.mounting = c.mounting;
        record.method = c.method;
        record.device = c.device;
        record.recordType = 2;
        record.train.couplingCount = 1;
        record.train.sizes[0].a = 200;
        record.train.sizes[1].a = 200;
        Store<OffrouteDbCent>(record);
        MaReportTablePanel* page = kPages[2].make(parent, &Node());
        ASSERT_TRUE(page->ReadRow(0));
        // A new folder for each case, so a picture found in it was put there by this very report.
        TempFolder reports{"kestron-schemes"};
        wxArrayString files;
        const wxString report = page->WriteReport(files, reports.Path());
        page->Destroy();
        // The cleanup comes before the checks on the report, so a failed ASSERT below does not
        // leave the record behind.
        Sql("DELETE FROM centeringdata");
        ASSERT_TRUE(db->CommitTrans());
        ASSERT_FALSE(report.empty());
        EXPECT_NE(Read(report).find("<img src=\"" + picture.ToStdString() + "\""), std::string::npos);
        // Loading the file and checking its size shows that a whole picture was copied, not just
        // that a file of that name exists.
        const wxImage shown(reports.File(picture.ToStdString()), wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(shown.IsOk());
        EXPECT_EQ(shown.GetSize(), wxSize(480, 200));
        // The list holds the pictures made for the report; a scheme copied from the program's
        // folder is not entered.
        EXPECT_EQ(files.Index(reports.File(picture.ToStdString())), wxNOT_FOUND);
    }
    EXPECT_EQ(log.Errors(), std::vector<wxString>{});
    EXPECT_EQ(log.Warnings(), std::vector<wxString>{});
}

// A path is accepted for a regular file with a picture in it. The other cases each break one
// condition: wrong content, a link, a folder, no file, and no path at all.
TEST(AlignmentPhoto, OnlyARegularPictureFileIsStored)
{
    TempFolder folder{"kestron-photo"};
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage picture(4, 4);
    ASSERT_TRUE(picture.SaveFile(folder.File("photo.png"), wxBITMAP_TYPE_PNG));
    std::ofstream(folder.File("notes.txt")) << "not a picture";
    // The result is checked because a link that was not created would be refused as a missing
    // file, and the case would pass without testing links. Its target is the valid picture, so the
    // link is the only ground for refusal.
    ASSERT_EQ(::symlink(folder.File("photo.png").c_str(), folder.File("link.png").c_str()), 0);
    const struct
    {
        const char* name;
        std::string path;
        bool stored;
    } cases[] = {
        {"picture", folder.File("photo.png"), true},           {"text", folder.File("notes.txt"), false},
        {"link to a picture", folder.File("link.png"), false}, {"folder", folder.Path(), false},
        {"missing", folder.File("gone.png"), false},           {"empty", "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsPictureFile(c.path), c.stored) << c.name;
}
} // namespace
