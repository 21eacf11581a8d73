// The routes page over the private server: its grid and buttons, adding a measurement (one at an existing
// time updates it), changing one without touching the values left as shown, deleting with the refresh
// of the state, and a delete run that fails part-way storing nothing; the measurement dialog's refusals.

#include "RotorNode/tests/machine_views_case.h"
#include "RotorNode/views/matablepanel.h"
#include "RotorNode/views/mechmeasdlg.h"
#include "testsupport/modal_answers.h"
#include "testsupport/scoped_wx_locale.h"
#include "wxUtils/datetimepicker.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace
{
// Drives a MaTablePanel against the test database: a test stores measurements, sends the page a
// button event, then compares the grid, the machine's state and the database rows. The dialogs
// that a button opens run inside that event, so their answers must be queued in a ModalAnswers
// before Press is called. The refresh event the page sends to its parent is counted in refreshes,
// which shows whether an action reported a change. Two tests at the end open the measurement
// dialog directly, without the page, to check what it takes and refuses.
class RoutesPage : public MachineViewsCase
{
protected:
    void SetUp() override
    {
        MachineViewsCase::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // code below would go on with a setup that is only half done.
        if (HasFatalFailure())
            return;
        parent->Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { ++refreshes; }, ID_ROUTES_REFRESH);
    }

    // The panel is created as a child of parent, which destroys it with its other children, so
    // tests hold a plain pointer and never delete it.
    MaTablePanel* Page() { return new MaTablePanel(parent, &Node()); }

    // The event goes straight to the page, so a disabled button would still be acted on; whether a
    // button can be pressed is checked separately through Enabled.
    void Press(MaTablePanel& page, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(page.FindWindow(id));
        page.ProcessWindowEvent(click);
        // Events queued during the click are run now, so refreshes is up to date when Press
        // returns.
        wxTheApp->ProcessPendingEvents();
    }

    bool Enabled(MaTablePanel& page, int id) { return page.FindWindow(id)->IsEnabled(); }

    // The archived values of the machine's point tags, by time then point.
    std::vector<double> ArchivedValues()
    {
        std::vector<double> values;
        EXPECT_TRUE(
            db->ExecSql("SELECT Value FROM archivescalar WHERE TAGID IN (SELECT tag_id FROM mechpoints "
                        "WHERE mech_id = ?) ORDER BY Time, TAGID",
                        wxDbParams().AddULong(machineId)));
        while (db->GetNext())
        {
            // Set anew for each row, so that a read that writes nothing cannot repeat the value of
            // the row before.
            double value = 0;
            SQLLEN length = 0;
            db->GetData(1, SQL_C_DOUBLE, &value, sizeof(value), &length);
            values.push_back(value);
        }
        return values;
    }

    // Dialog answers that fill the new or changed measurement: the time (when valid), hours, comment and,
    // for each point, a value text (an empty text leaves the cell as shown).
    static std::function<void(wxDbMechMeasDlg&)> Fill(const wxDateTime& time, const wxString& hours,
                                                      const wxString& comment,
                                                      const std::vector<wxString>& values)
    {
        // Captured by copy because the function runs later, when the dialog opens, and the
        // arguments may be temporaries that are gone by then.
        return [=](wxDbMechMeasDlg& dialog)
        {
            if (time.IsValid())
                dialog.GetDatePicker()->SetValue(time);
            // ChangeValue sets the text without sending a text event, unlike SetValue.
            dialog.GetHoursCtrl()->ChangeValue(hours);
            dialog.GetCommentCtrl()->ChangeValue(comment);
            for (size_t i = 0; i < values.size(); ++i)
            {
                // Grid row i is point i and column 2 holds its value: {"", "2.5"} leaves the first
                // point alone and changes the second.
                if (!values[i].empty())
                    dialog.GetValuesGrid()->SetCellValue(static_cast<int>(i), 2, values[i]);
            }
            // A refused entry fails the test here, so Fill suits only input the dialog must
            // accept; refusals are tested by calling TakeEntries directly.
            EXPECT_TRUE(dialog.TakeEntries());
        };
    }

    int refreshes = 0;
};
} // namespace

TEST_F(RoutesPage, GridListsTheMeasurementsByTimeWithStateColourAndStartInBold)
{
    MaTablePanel* empty = Page();
    EXPECT_EQ(empty->GetGrid()->GetNumberRows(), 0);
    for (const int id :
         {ID_ROUTES_REPORT, ID_ROUTES_CHART, ID_ROUTES_TREND, ID_ROUTES_DELETE, ID_ROUTES_CHANGE})
        EXPECT_FALSE(Enabled(*empty, id)) << id;
    EXPECT_TRUE(Enabled(*empty, ID_ROUTES_ADD));

    // Stored with the later day first, so the row order checked below can only come from sorting
    // by time.
    Measure(Day(2), {8.0, 1.0}, "second", 1);
    Measure(Day(1), {5.0, 1.0}, "first");
    EXPECT_EQ(empty->FillGrid(), 2);
    EXPECT_TRUE(Enabled(*empty, ID_ROUTES_DELETE)) << "a refill that finds rows enables the buttons";
    wxGrid* grid = empty->GetGrid();
    EXPECT_EQ(grid->GetColLabelValue(2), "Max V, " + Machine().GetUnit());
    EXPECT_EQ(grid->GetCellValue(0, 0), Day(1).FormatDate());
    // The column shows the largest value of the points: {5.0, 1.0} gives 5.0, which is also what
    // colours the cell yellow, while the 8.0 of the second row gives red.
    EXPECT_EQ(grid->GetCellValue(0, 2), "5.0");
    EXPECT_EQ(grid->GetCellValue(1, 3), "second");
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 2), wxColour(255, 255, 0)) << "warning";
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 2), wxColour(255, 0, 0)) << "alarm";
    EXPECT_EQ(grid->GetCellFont(1, 0).GetWeight(), wxFONTWEIGHT_BOLD) << "set as start";
    EXPECT_EQ(grid->GetCellFont(0, 0).GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_NE(empty->GetRowId(0), 0u);
    EXPECT_TRUE(grid->IsReadOnly(0, 3));
    EXPECT_TRUE(empty->PositionOnRow(1));
    EXPECT_EQ(empty->GetTable()->GetComment(), "second");

    // The hidden ID is read as a number: other text positions on nothing and never reaches a statement.
    grid->SetCellValue(1, 4, wxString::Format("%u OR 1=1", empty->GetRowId(0)));
    // The whole text must be a number: a leading valid ID followed by other text gives 0, the
    // value that stands for no row, and not the ID in front.
    EXPECT_EQ(empty->GetRowId(1), 0u);
    EXPECT_FALSE(empty->PositionOnRow(1));
}

TEST_F(RoutesPage, AddAtAnExistingTimeLeavesOneRow)
{
    MaTablePanel* page = Page();
    {
        ModalAnswers answers;
        // This one answer serves both presses below, so the second add has the same time as the
        // first.
        answers.Answer<wxDbMechMeasDlg>(wxID_OK, Fill(Day(1), "120", "first", {"2.5", "1.0"}));
        Press(*page, ID_ROUTES_ADD);
        EXPECT_EQ(page->GetGrid()->GetNumberRows(), 1);
        EXPECT_EQ(refreshes, 1);
        EXPECT_TRUE(Enabled(*page, ID_ROUTES_CHANGE)) << "the first add enables the buttons";
        EXPECT_EQ(Machine().GetLastTime(), Day(1));

        Press(*page, ID_ROUTES_ADD);
        EXPECT_EQ(page->GetGrid()->GetNumberRows(), 2) << "the page appends first";
        EXPECT_EQ(refreshes, 2);
        EXPECT_EQ(page->FillGrid(), 1) << "the refresh that follows leaves one row";
        EXPECT_EQ(Count("mechmeasures", "MechID = ?", wxDbParams().AddULong(machineId)), 1);
        EXPECT_EQ(page->GetGrid()->GetCellValue(0, 1), "120");
        // Two values and not four: the second add replaced the values of the two points at that
        // time.
        EXPECT_EQ(ArchivedValues(), (std::vector<double>{2.5, 1.0}));
    }
    {
        // Cancel stores nothing.
        ModalAnswers cancel;
        cancel.Answer<wxDbMechMeasDlg>(wxID_CANCEL);
        Press(*page, ID_ROUTES_ADD);
        EXPECT_EQ(refreshes, 2);
    }
    // A refused store rolls back and says so.
    Sql("CREATE TRIGGER refuse_measure BEFORE INSERT ON mechmeasures FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    ModalAnswers refused;
    refused.Answer<wxDbMechMeasDlg>(wxID_OK, Fill(Day(3), "130", "", {"3", "3"}));
    refused.Answer<wxMessageDialog>(wxID_OK);
    Press(*page, ID_ROUTES_ADD);
    db->ExecSql("DROP TRIGGER refuse_measure");
    EXPECT_EQ(refused.Messages(), std::vector<wxString>{"Can not add the measurement"});
    // The condition "1" holds for every row, so this counts the whole table: the two values of the
    // first add. Values left behind by the refused one would raise it.
    EXPECT_EQ(Count("archivescalar", "1"), 2) << "the values of the refused measurement are rolled back";
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 1);
}

TEST_F(RoutesPage, CommentChangeLeavesTheArchivedValuesBitIdentical)
{
    Measure(Day(1), {1.23456789, 7.77777777}, "before");
    Measure(Day(2), {3.0, 3.0});
    Reload();
    // Read back from the database instead of repeated as literals, so the exact comparison below
    // does not depend on how the column stores a double.
    const std::vector<double> before = ArchivedValues();
    MaTablePanel* page = Page();
    // The change button works on the row of the grid cursor, here the older measurement.
    page->GetGrid()->SetGridCursor(0, 0);
    {
        ModalAnswers answers;
        wxString shown;
        answers.Answer<wxDbMechMeasDlg>(wxID_OK,
                                        [&](wxDbMechMeasDlg& dialog)
                                        {
                                            shown = dialog.GetValuesGrid()->GetCellValue(0, 2);
                                            // Runs after the cell is read, and the empty list
                                            // leaves all values as shown. Storing the shown text
                                            // would turn 1.23456789 into 1.2.
                                            Fill(wxDefaultDateTime, "10", "after", {})(dialog);
                                        });
        Press(*page, ID_ROUTES_CHANGE);
        EXPECT_EQ(shown, "1.2");
        EXPECT_EQ(ArchivedValues(), before);
        EXPECT_EQ(page->GetGrid()->GetCellValue(0, 3), "after");
        EXPECT_EQ(refreshes, 0) << "not the latest measurement";
    }
    // A value typed anew is stored as typed.
    ModalAnswers typed;
    typed.Answer<wxDbMechMeasDlg>(wxID_OK, Fill(wxDefaultDateTime, "10", "after", {"", "2.5"}));
    page->GetGrid()->SetGridCursor(0, 0);
    Press(*page, ID_ROUTES_CHANGE);
    // Only the second point of the first day differs: its 7.77777777 became 2.5, while the first
    // keeps its full precision although its cell showed a rounded text.
    EXPECT_EQ(ArchivedValues(), (std::vector<double>{before[0], 2.5, 3.0, 3.0}));
}

TEST_F(RoutesPage, DeletingTheLatestRefreshesTheState)
{
    const SQLUINTEGER older = Measure(Day(1), {1, 1});
    Measure(Day(2), {8, 1});
    Reload();
    MaTablePanel* page = Page();
    // No row is selected, so the delete takes the row of the cursor, the latest measurement.
    page->GetGrid()->SetGridCursor(1, 0);
    ModalAnswers answers;
    answers.Answer<wxMessageDialog>(wxID_YES);
    Press(*page, ID_ROUTES_DELETE);
    EXPECT_EQ(answers.Messages(),
              std::vector<wxString>{"This will delete selected measurements!\nAre You sure?"});
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 1);
    EXPECT_EQ(refreshes, 1);
    // With the 8 gone, the machine falls back to the older measurement, whose values of 1 give the
    // normal state.
    EXPECT_EQ(Machine().GetLastMeasureId(), older);
    EXPECT_EQ(Machine().GetMeasureState(), MECH_STATE_NORMAL);
    EXPECT_EQ(Count("mechmeasures", "MechID = ?", wxDbParams().AddULong(machineId)), 1);

    // The last one leaves no row and disables the buttons.
    Press(*page, ID_ROUTES_DELETE);
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 0);
    EXPECT_FALSE(Enabled(*page, ID_ROUTES_DELETE));
    // An ID of 0 means the machine has no measurement.
    EXPECT_EQ(Machine().GetLastMeasureId(), 0u);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(RoutesPage, DeleteRunFailingAtItsSecondRowStoresNothing)
{
    const SQLUINTEGER first = Measure(Day(1), {1, 1});
    Measure(Day(2), {2, 2});
    Measure(Day(3), {3, 3});
    Reload();
    const std::vector<double> before = ArchivedValues();
    MaTablePanel* page = Page();
    wxGrid* grid = page->GetGrid();
    grid->SelectRow(0);
    // The second argument adds to the selection, so rows 0 and 2 are selected and row 1 is not.
    grid->SelectRow(2, true);
    // The run deletes from the bottom up: the third goes, then the first is refused.
    Sql("CREATE TRIGGER refuse_first BEFORE DELETE ON mechmeasures FOR EACH ROW "
        "BEGIN IF OLD.ID = " +
        wxString::Format("%u", first) +
        " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    ModalAnswers answers;
    answers.Answer<wxMessageDialog>(wxID_YES);
    Press(*page, ID_ROUTES_DELETE);
    // Dropped before the assertion below, which could leave the test early with the trigger still
    // in place.
    db->ExecSql("DROP TRIGGER refuse_first");
    // Fatal because the next line reads the second message: the first is the question, the second
    // the failure report.
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[1], "Can not del the measurement");
    EXPECT_EQ(Count("mechmeasures", "MechID = ?", wxDbParams().AddULong(machineId)), 3);
    // The third measurement was already deleted when the first was refused, so equal values show
    // that its delete was undone as well.
    EXPECT_EQ(ArchivedValues(), before);
    EXPECT_EQ(grid->GetNumberRows(), 3) << "the stored rows";
    EXPECT_EQ(Machine().GetLastTime(), Day(3)) << "the state read again";
    EXPECT_EQ(refreshes, 0);
}

TEST_F(RoutesPage, DialogRefusesHoursAndValuesThatAreNoNumbers)
{
    Measure(Day(1), {0, 2});
    Reload();
    // The dialog gets a pointer to this row, so the row must be positioned on the measurement
    // first and is declared before the dialog to outlive it.
    wxDbMechMeas row(db, false);
    row.SetWhereClause("MechID = ?", wxDbParams().AddULong(machineId));
    ASSERT_TRUE(row.Query() && row.GetNext());
    wxDbMechMeasDlg dialog(parent, &Node(), &row, false);
    EXPECT_EQ(dialog.GetTitle(), "Edit measurement");
    EXPECT_EQ(dialog.GetValuesGrid()->GetCellValue(0, 2), "No") << "a value of 0 must be entered anew";
    const struct
    {
        const char* name;
        const char* hours;
        const char* value;
        bool taken;
    } cases[] = {
        {"hours no integer", "1.5", "1.0", false}, {"hours empty", "", "1.0", false},
        {"value left as No", "5", "No", false},    {"value empty", "5", "", false},
        {"value a number", "5", "1.0", true},
    };
    // One dialog takes all cases in turn, so a refusal must not spoil later input. The accepted
    // case comes last because GetValues is checked after the loop.
    for (const auto& c : cases)
    {
        dialog.GetHoursCtrl()->ChangeValue(c.hours);
        dialog.GetValuesGrid()->SetCellValue(0, 2, c.value);
        EXPECT_EQ(dialog.TakeEntries(), c.taken) << c.name;
    }
    // The 1.0 was typed in the last case; the 2.0 is the stored value of the second point, whose
    // cell was never touched.
    EXPECT_EQ(dialog.GetValues(), (std::vector<double>{1.0, 2.0}));
}

TEST_F(RoutesPage, DialogShowsAndReadsValuesInTheLocalesNotation)
{
    Measure(Day(1), {1.25, 2});
    Reload();
    // The last case types a decimal point under a locale that writes a comma: "2.5" must still be
    // read as 2.5, and not as 25 with the point taken for a group separator.
    const struct
    {
        const char* locale;
        const char* shown;
        const char* typed;
    } cases[] = {{"de_DE.UTF-8", "1,2", "2,5"}, {"ru_RU.UTF-8", "1,2", "2,5"}, {"de_DE.UTF-8", "1,2", "2.5"}};
    for (const auto& c : cases)
    {
        const ScopedWxLocale locale(c.locale);
        // Without this check, a host that lacks the locale would run the case in another notation
        // and fail with misleading values.
        ASSERT_TRUE(locale.Active());
        wxDbMechMeas row(db, false);
        row.SetWhereClause("MechID = ?", wxDbParams().AddULong(machineId));
        ASSERT_TRUE(row.Query() && row.GetNext());
        wxDbMechMeasDlg dialog(parent, &Node(), &row, false);
        EXPECT_EQ(dialog.GetValuesGrid()->GetCellValue(0, 2), c.shown) << c.locale;
        dialog.GetValuesGrid()->SetCellValue(1, 2, c.typed);
        ASSERT_TRUE(dialog.TakeEntries()) << c.locale << " " << c.typed;
        // The cell left as shown keeps the stored value, not the rounded text.
        EXPECT_EQ(dialog.GetValues(), (std::vector<double>{1.25, 2.5})) << c.locale << " " << c.typed;
    }
}
