// The parameters page and its dialogs over the private server: parameters added plain and computed for
// chosen points, groups shared by unit and limits, a limit change re-rating the archive, measurements added
// and changed without touching the values left as shown, deletes that fail part-way storing nothing; the
// parameter dialog's refusals, its computation kept in the C notation, a typed quantity.

#include "RotorNode/tests/machine_views_case.h"
#include "RotorNode/views/maparpanel.h"
#include "RotorNode/views/mechparamsdlg.h"
#include "RotorNode/views/tagdlg.h"
#include "testsupport/log_capture.h"
#include "testsupport/modal_answers.h"
#include "testsupport/scoped_wx_locale.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxUtils/datetimepicker.h"

#include <wx/choicdlg.h>
#include <wx/choice.h>
#include <wx/collpane.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <cstring>

namespace
{
// Drives the page as a user would: a test presses a button by its ID, prepared answers fill in the
// dialogs that open, and the outcome is read back from the database by SQL and from the page's
// grid. The page, the dialogs' answers and the helpers share the one connection and the machine
// set up by the base fixture.
class ParametersPage : public MachineViewsCase
{
protected:
    void SetUp() override
    {
        MachineViewsCase::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here; without this the lines below would use a connection or a parent that may
        // not exist.
        if (HasFatalFailure())
            return;
        // With one calculation type in the table the formula a test expects is fixed: BandRMS of
        // comp_1, with the two parameters From and To that end the formula string.
        Sql("DELETE FROM CalcTypes");
        Sql("INSERT INTO CalcTypes (ShortName, LongName, DLL, Func, isT, isF, Param1Desc, Param2Desc) VALUES "
            "('band', 'Band RMS', 'comp_1', 'BandRMS', 0, 1, 'From', 'To')");
        // The handlers sit on the parent, where commands sent by the page arrive, and count them
        // by ID. They do not skip the event, so it goes no further.
        for (const int id : {3025, 10101})
            parent->Bind(
                wxEVT_MENU, [this, id](wxCommandEvent&) { ++posted[id]; }, id);
    }

    // The parent window owns the panel. A test that inserts archive rows by SQL destroys its page
    // and makes another, so that the new one reads them.
    MaParTablePanel* Page() { return new MaParTablePanel(parent, &Node()); }

    // The click goes straight to the page, so a disabled button would not hold it back. Dialogs
    // opened by the command are answered before ProcessWindowEvent returns; pending events are
    // then run so that commands queued by the page are already in the counts when the caller
    // looks.
    void Press(MaParTablePanel& page, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(page.FindWindow(id));
        page.ProcessWindowEvent(click);
        wxTheApp->ProcessPendingEvents();
    }

    // A dialog answer that names the parameter and, unless empty, types its limits (Max, HiHi, Hi, Lo,
    // LoLo, Min) and quantity.
    static std::function<void(wxDbTAGDlg&)> Name(const wxString& name,
                                                 const std::vector<wxString>& limits = {},
                                                 const wxString& quantity = wxString())
    {
        // Captured by copy: the answer runs when the dialog opens, long after Name has returned,
        // and references to its arguments would dangle by then.
        return [=](wxDbTAGDlg& dialog)
        {
            dialog.GetNameCtrl()->ChangeValue(name);
            // A shorter list leaves the remaining limits as the dialog shows them: {"100", "90",
            // "65"} types Max, HiHi and Hi and does not touch Lo, LoLo and Min.
            for (size_t i = 0; i < limits.size(); ++i)
                dialog.GetLimitCtrl(static_cast<int>(i))->ChangeValue(limits[i]);
            if (!quantity.empty())
                dialog.GetQuantityCtrl()->SetValue(quantity);
            // The entries are taken from the controls inside the answer, so a refusal is reported
            // here and not as a puzzling result in the database later.
            EXPECT_TRUE(dialog.TakeEntries());
        };
    }

    // Gives the first column of the first row. The value starts at 0, which callers can tell from
    // a real ID, and a missing row fails the expectation together with its SQL text.
    SQLUINTEGER Number(const wxString& sql, const wxDbParams& params = wxDbParams())
    {
        SQLUINTEGER value = 0;
        SQLLEN length = 0;
        EXPECT_TRUE(db->ExecSql(sql, params) && db->GetNext()) << sql;
        db->GetData(1, SQL_C_ULONG, &value, sizeof(value), &length);
        return value;
    }

    std::vector<wxString> Texts(const wxString& sql, const wxDbParams& params = wxDbParams())
    {
        std::vector<wxString> texts;
        EXPECT_TRUE(db->ExecSql(sql, params));
        while (db->GetNext())
        {
            // Cleared for each row, so a NULL column gives an empty text and not the text of the
            // row before. Up to 1099 bytes fit beside the terminator.
            char text[1100] = {};
            SQLLEN length = 0;
            db->GetData(1, SQL_C_CHAR, text, sizeof(text), &length);
            texts.push_back(wxString::FromUTF8(text));
        }
        return texts;
    }

    // A parameter of the machine stored as the page stores one; its tag ID.
    SQLUINTEGER AddParameter(MaParTablePanel& page, const wxString& name,
                             const std::vector<wxString>& limits = {})
    {
        ModalAnswers answers;
        answers.Answer<wxDbTAGDlg>(wxID_OK, Name(name, limits));
        Press(page, ID_PARAMS_ADD);
        return Number("SELECT ID FROM tags WHERE ShortName=?", wxDbParams().AddText(name));
    }

    // Values are fetched as binary doubles and not as text, which lets a caller compare them bit
    // for bit; ordering by time makes the indexes predictable.
    std::vector<double> Stored(SQLUINTEGER tag)
    {
        std::vector<double> values;
        EXPECT_TRUE(db->ExecSql("SELECT Value FROM archivescalar WHERE TAGID=? ORDER BY Time",
                                wxDbParams().AddULong(tag)));
        while (db->GetNext())
        {
            double value = 0;
            SQLLEN length = 0;
            db->GetData(1, SQL_C_DOUBLE, &value, sizeof(value), &length);
            values.push_back(value);
        }
        return values;
    }

    // Commands received by the parent, counted by ID. An ID that has not arrived reads as 0.
    std::map<int, int> posted;
};

TEST_F(ParametersPage, MachineWithoutParametersOffersOnlyTheirAdding)
{
    MaParTablePanel* page = Page();
    EXPECT_EQ(page->GetGrid()->GetNumberCols(), 2);
    EXPECT_EQ(page->GetGrid()->GetColLabelValue(0), "Date");
    EXPECT_EQ(page->GetGrid()->GetColLabelValue(1), "Comment");
    EXPECT_FALSE(page->GetGrid()->IsEditable()) << "no cell can be typed into";
    // Button states are set by update-UI events, which normally come in idle time. No event loop
    // runs here, so they are forced, recursively to reach the buttons inside the page.
    page->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    for (const int id : {ID_PARAMS_DELETE, ID_PARAMS_CHANGE, ID_PARAMS_ADD_MEASURE, ID_PARAMS_CHANGE_MEASURE,
                         ID_PARAMS_TREND})
        EXPECT_FALSE(page->FindWindow(id)->IsEnabled()) << id;
    EXPECT_TRUE(page->FindWindow(ID_PARAMS_ADD)->IsEnabled());
}

// Three names tell the rule apart: A_B_C has a letter enclosed by two underscores and is left out,
// while A_BC has one underscore and Temp has none, so both get a column.
TEST_F(ParametersPage, ListsOwnTagsButNotThoseOfTheForm_X_)
{
    for (const char* name : {"A_B_C", "A_BC", "Temp"})
        Sql("INSERT INTO tags (EquipmentID, GroupID, ShortName) VALUES (?, 0, ?)",
            wxDbParams().AddULong(machineId).AddText(name));
    MaParTablePanel* page = Page();
    std::vector<wxString> labels;
    // Column 0 is Date and the last one Comment, so the loop runs between them: with four columns
    // it visits 1 and 2. The label holds more lines below the name, which BeforeFirst cuts off.
    for (int col = 1; col + 1 < page->GetGrid()->GetNumberCols(); ++col)
        labels.push_back(page->GetGrid()->GetColLabelValue(col).BeforeFirst('\n'));
    // Sorted because the order of the columns is not what is checked here.
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<wxString>{"A_BC", "Temp"}));
}

TEST_F(ParametersPage, ComputedParameterBecomesOneTagPerChosenPoint)
{
    // The machine is replaced by one with four points, and the node has to be reloaded before the
    // page is made, as the page is built on the node.
    machineId = StoreMachine("P4", {Point("1"), Point("2"), Point("3"), Point("4")});
    Reload();
    MaParTablePanel* page = Page();
    ModalAnswers answers;
    answers.Answer<wxMultiChoiceDialog>(wxID_OK,
                                        [](wxMultiChoiceDialog& dialog)
                                        {
                                            wxArrayInt chosen;
                                            for (const int point : {0, 2, 3})
                                                chosen.Add(point);
                                            dialog.SetSelections(chosen);
                                            // The dialog hands out its selections from a member
                                            // filled by this transfer, which a real click on OK
                                            // would run; without it the chosen points would not
                                            // reach the caller.
                                            dialog.TransferDataFromWindow();
                                        });
    answers.Answer<wxDbTAGDlg>(wxID_OK,
                               [](wxDbTAGDlg& dialog)
                               {
                                   EXPECT_EQ(dialog.GetTitle(), "New parameter");
                                   wxChoice* point = dialog.GetPointCtrl();
                                   ASSERT_EQ(point->GetCount(), 6u) << "four points, all, custom";
                                   // The entries are the four points at 0 to 3, all points at 4
                                   // and the custom choice at 5.
                                   point->SetSelection(5);
                                   // SetSelection sends no event, so the choice event is made by
                                   // hand; otherwise the dialog would not learn that the custom
                                   // entry was picked.
                                   wxCommandEvent chosen(wxEVT_CHOICE, ID_TAGDLG_POINT);
                                   chosen.SetEventObject(point);
                                   chosen.SetInt(5);
                                   dialog.ProcessWindowEvent(chosen);
                                   // An expanded pane is what makes the parameter a computed one;
                                   // collapsed, it would be stored with an empty path and formula.
                                   dialog.GetPane()->Expand();
                                   dialog.GetNameCtrl()->ChangeValue("Band");
                                   EXPECT_TRUE(dialog.TakeEntries());
                               });
    Press(*page, ID_PARAMS_ADD);
    const std::vector<wxString> paths =
        Texts("SELECT Path FROM tags WHERE ShortName LIKE 'Band%' ORDER BY ShortName");
    const SQLUINTEGER id = machineId;
    // The path counts points from 0 and the name suffix from 1. For machine 7 the chosen points 0,
    // 2 and 3 give 7_V_0R, 7_V_2R and 7_V_3R, named Band_1, Band_3 and Band_4.
    EXPECT_EQ(paths, (std::vector<wxString>{wxString::Format("%u_V_0R", id), wxString::Format("%u_V_2R", id),
                                            wxString::Format("%u_V_3R", id)}));
    EXPECT_EQ(Texts("SELECT ShortName FROM tags WHERE ShortName LIKE 'Band%' ORDER BY ShortName"),
              (std::vector<wxString>{"Band_1", "Band_3", "Band_4"}));
    // DISTINCT folds the three tags into one row, which proves that they share the formula and
    // differ in name and path alone.
    EXPECT_EQ(Texts("SELECT DISTINCT Formula FROM tags WHERE ShortName LIKE 'Band%'"),
              (std::vector<wxString>{"comp_1,BandRMS,S,A,0,0"}));
    EXPECT_EQ(page->GetTagIds().size(), 3u);
    EXPECT_EQ(page->GetGrid()->GetNumberCols(), 5) << "three columns before Comment";
    EXPECT_EQ(posted[3025], 1);
}

// The unit is left alone throughout, so the limits decide whether a new parameter joins the first
// one's group or gets another.
TEST_F(ParametersPage, EqualUnitAndLimitsShareAGroup)
{
    MaParTablePanel* page = Page();
    const auto groupOf = [&](SQLUINTEGER tag)
    { return Number("SELECT GroupID FROM tags WHERE ID=?", wxDbParams().AddULong(tag)); };
    const SQLUINTEGER first = AddParameter(*page, "T1", {"100", "70", "50", "0", "0", "0.1234567"});
    // Min has seven digits on purpose: 0.1234567 and 0.12345671 both round to 0.123457, so they
    // count as equal, while HiHi 75 against 70 does not.
    const struct
    {
        const char* name;
        std::vector<wxString> limits;
        bool shared;
    } cases[] = {
        {"the same limits", {"100", "70", "50", "0", "0", "0.1234567"}, true},
        {"equal to six digits", {"100", "70", "50", "0", "0", "0.12345671"}, true},
        {"another HiHi", {"100", "75", "50", "0", "0", "0.1234567"}, false},
    };
    int index = 0;
    for (const auto& c : cases)
    {
        // The running index gives T2, T3 and T4, keeping the names distinct for the lookup by
        // name.
        const SQLUINTEGER tag = AddParameter(*page, wxString::Format("T%d", 2 + index++), c.limits);
        ASSERT_NE(tag, 0u) << c.name;
        EXPECT_EQ(groupOf(tag) == groupOf(first), c.shared) << c.name;
    }
}

TEST_F(ParametersPage, LimitChangeRatesTheArchiveAnew)
{
    MaParTablePanel* page = Page();
    const SQLUINTEGER tag = AddParameter(*page, "Temp");
    page->Destroy();
    // Both stored states are chosen to differ from what the new limits give, so a row that was not
    // rated again would show.
    Sql("INSERT INTO archivescalar (TAGID, Time, Value, StateID) VALUES (?, '2026-03-01 10:00:00', 60, 2), "
        "(?, '2026-03-02 10:00:00', 80, 8)",
        wxDbParams().AddULong(tag).AddULong(tag));
    page = Page();
    ASSERT_EQ(page->GetGrid()->GetNumberRows(), 2);
    // The cursor's column picks the parameter to change; column 1 is the first one after Date.
    page->GetGrid()->SetGridCursor(0, 1);
    ModalAnswers answers;
    answers.Answer<wxDbTAGDlg>(wxID_OK, Name("Temp", {"100", "90", "65"}));
    Press(*page, ID_PARAMS_CHANGE);
    // With Hi 65 and HiHi 90, the value 60 lies below Hi and gets state 0, and 80 lies between the
    // two and gets state 2.
    EXPECT_EQ(Texts("SELECT CAST(StateID AS CHAR) FROM archivescalar WHERE TAGID=? ORDER BY Time",
                    wxDbParams().AddULong(tag)),
              (std::vector<wxString>{"0", "2"}));
    EXPECT_EQ(page->GetMeasurements()[1].states[0], 2) << "the page shows the new states";
    EXPECT_EQ(posted[10101], 1);
}

// The grid shows 12.3 for a stored 12.3456789. Were the shown text of A written back along with
// the change to B, the digits after it would be lost.
TEST_F(ParametersPage, ChangingOneValueLeavesTheOthersBitIdentical)
{
    MaParTablePanel* page = Page();
    const SQLUINTEGER a = AddParameter(*page, "A");
    const SQLUINTEGER b = AddParameter(*page, "B");
    page->Destroy();
    Sql("INSERT INTO archivescalar (TAGID, Time, Value, StateID, Reason) VALUES "
        "(?, '2026-03-01 10:00:00', 12.3456789, 0, 'first'), (?, '2026-03-01 10:00:00', 7.77777777, 0, "
        "'first')",
        wxDbParams().AddULong(a).AddULong(b));
    page = Page();
    ASSERT_EQ(page->GetGrid()->GetNumberRows(), 1);
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, 1), "12.3");
    page->GetGrid()->SetGridCursor(0, 1);
    ModalAnswers answers;
    answers.Answer<wxDbMechParamsDlg>(wxID_OK,
                                      [](wxDbMechParamsDlg& dialog)
                                      {
                                          EXPECT_EQ(dialog.GetTitle(), "Edit measurement");
                                          EXPECT_EQ(dialog.GetCommentCtrl()->GetValue(), "first");
                                          // The dialog has a row for each parameter with its value
                                          // in column 1, so this types a new value for B and
                                          // leaves A as shown.
                                          dialog.GetGrid()->SetCellValue(1, 1, "8.5");
                                      });
    Press(*page, ID_PARAMS_CHANGE_MEASURE);
    const std::vector<double> values = Stored(a);
    ASSERT_EQ(values.size(), 1u);
    const double stored = 12.3456789;
    // Compared by bytes and not within a tolerance, since even a rounding in the last digit would
    // mean that the value had been rewritten.
    EXPECT_EQ(std::memcmp(&values[0], &stored, sizeof(double)), 0) << "untouched, unrounded";
    EXPECT_EQ(Stored(b), std::vector<double>{8.5});
}

TEST_F(ParametersPage, MeasurementsAreAddedInTimeOrderAndEmptyOnesIgnored)
{
    MaParTablePanel* page = Page();
    const SQLUINTEGER a = AddParameter(*page, "A");
    page->Destroy();
    Sql("INSERT INTO archivescalar (TAGID, Time, Value, StateID) VALUES (?, '2026-03-05 10:00:00', 1, 0)",
        wxDbParams().AddULong(a));
    page = Page();
    {
        // The scope ends the first set of answers before the second is made, so that the accepted
        // but empty dialog cannot answer for the later press.
        ModalAnswers empty;
        empty.Answer<wxDbMechParamsDlg>(wxID_OK);
        Press(*page, ID_PARAMS_ADD_MEASURE);
        EXPECT_EQ(page->GetGrid()->GetNumberRows(), 1) << "no value, nothing stored";
    }
    ModalAnswers answers;
    answers.Answer<wxDbMechParamsDlg>(wxID_OK,
                                      [&](wxDbMechParamsDlg& dialog)
                                      {
                                          EXPECT_EQ(dialog.GetTitle(), "New measurement");
                                          dialog.GetDatePicker()->SetValue(Day(2));
                                          // Row 0 is the sole parameter; the measurement is dated
                                          // before the stored one to show that the page sorts by
                                          // time and does not just append.
                                          dialog.GetGrid()->SetCellValue(0, 1, "60");
                                          dialog.GetCommentCtrl()->ChangeValue(wxString('c', 200));
                                      });
    Press(*page, ID_PARAMS_ADD_MEASURE);
    ASSERT_EQ(page->GetGrid()->GetNumberRows(), 2);
    EXPECT_EQ(page->GetMeasurements()[0].time, Day(2)) << "before the later one";
    EXPECT_EQ(page->GetMeasurements()[0].states[0], 2) << "60 is above Hi";
    // The comment of 200 characters is cut to 126 when stored. It is plain ASCII, so bytes and
    // characters give the same length.
    EXPECT_EQ(Texts("SELECT Reason FROM archivescalar WHERE TAGID=? ORDER BY Time", wxDbParams().AddULong(a))
                  .front()
                  .length(),
              126u);
    // One command over the whole test, the empty entry included: a measurement that is ignored
    // announces no change.
    EXPECT_EQ(posted[10101], 1);
}

TEST_F(ParametersPage, FailedDeleteStoresNothingOfTheRun)
{
    MaParTablePanel* page = Page();
    const SQLUINTEGER a = AddParameter(*page, "A");
    page->Destroy();
    Sql("INSERT INTO archivescalar (TAGID, Time, Value, StateID) VALUES (?, '2026-03-01 10:00:00', 1, 0), "
        "(?, '2026-03-02 10:00:00', 2, 0)",
        wxDbParams().AddULong(a).AddULong(a));
    page = Page();
    // The trigger refuses the row with value 1 alone, so the run gets through the delete of the
    // later row and then fails, which is the state that needs a rollback.
    Sql("CREATE TRIGGER refuse_first BEFORE DELETE ON archivescalar FOR EACH ROW BEGIN IF OLD.Value = 1 THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    page->GetGrid()->SelectRow(0);
    // The second argument adds to the selection; without it row 1 would replace row 0 and the run
    // would not reach the refused row.
    page->GetGrid()->SelectRow(1, true);
    ModalAnswers answers;
    answers.Answer<wxMessageDialog>(wxID_YES);
    Press(*page, ID_PARAMS_DELETE_MEASURE);
    // Dropped before anything is checked, so it cannot disturb what follows. In MySQL this
    // statement also commits the open transaction, so a delete left pending would become permanent
    // here and show in the next check.
    db->ExecSql("DROP TRIGGER refuse_first");
    // The question answered with Yes comes first among the messages, hence the last one is taken.
    EXPECT_EQ(answers.Messages().back(), "Can not del the measurement");
    EXPECT_EQ(Stored(a), (std::vector<double>{1, 2})) << "the later row's delete is rolled back";
    db->CommitTrans();
    EXPECT_EQ(Stored(a), (std::vector<double>{1, 2})) << "and not left pending for another commit";
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 2) << "the page shows what is stored";
}

// Here the dialog is built directly on a group and a tag and is not shown modally. TakeEntries is
// called by hand, and its result is read from the two objects, or from the database where it
// stores a row.
class ParameterDialog : public ParametersPage
{
};

TEST_F(ParameterDialog, RefusesWhatCannotBeStored)
{
    const struct
    {
        const char* name;
        const char* field; // the control that should get the focus
        std::function<void(wxDbTAGDlg&)> steps;
    } cases[] = {
        {"empty name", "name", [](wxDbTAGDlg&) {}},
        {"equal range", "max",
         [](wxDbTAGDlg& d)
         {
             d.GetLimitCtrl(0)->ChangeValue("10");
             d.GetLimitCtrl(5)->ChangeValue("10");
         }},
        {"min not finite", "min", [](wxDbTAGDlg& d) { d.GetLimitCtrl(5)->ChangeValue("inf"); }},
        {"max not finite", "max", [](wxDbTAGDlg& d) { d.GetLimitCtrl(0)->ChangeValue("nan"); }},
        {"a string format", "format", [](wxDbTAGDlg& d) { d.GetFormatCtrl()->ChangeValue("%s"); }},
        {"two conversions", "format", [](wxDbTAGDlg& d) { d.GetFormatCtrl()->ChangeValue("%f %f"); }},
    };
    for (const auto& c : cases)
    {
        // A new group, tag and dialog for each case, so that nothing typed in one case carries
        // over to the next.
        wxDbVibroGrEx group(db, true, 0, 0);
        wxDbVibroTgEx tag(db, true);
        tag.ClearMemberVars();
        wxDbTAGDlg dialog(parent, &group, &tag, &Machine());
        // The other cases get a name first; otherwise the empty name alone could cause the refusal
        // and hide a missing check.
        if (std::string(c.field) != "name")
            dialog.GetNameCtrl()->ChangeValue("P");
        c.steps(dialog);
        EXPECT_FALSE(dialog.TakeEntries()) << c.name;
    }
}

// Unlike an infinite range, a warning limit that is no number is not refused: an upper one takes
// Max and a lower one Min, so "high" in Hi becomes 100 and an empty LoLo becomes 0.
TEST_F(ParameterDialog, NotNumericLimitsFallBackToTheRange)
{
    wxDbVibroGrEx group(db, true, 0, 0);
    wxDbVibroTgEx tag(db, true);
    tag.ClearMemberVars();
    wxDbTAGDlg dialog(parent, &group, &tag, &Machine());
    dialog.GetNameCtrl()->ChangeValue("P");
    dialog.GetLimitCtrl(2)->ChangeValue("high");
    dialog.GetLimitCtrl(4)->ChangeValue("");
    ASSERT_TRUE(dialog.TakeEntries());
    EXPECT_EQ(group.Hi, 100) << "Max";
    EXPECT_EQ(group.LoLo, 0) << "Min";
    EXPECT_EQ(tag.GetPath(), "") << "collapsed: not computed";
    EXPECT_EQ(tag.GetFormula(), "");
}

TEST_F(ParameterDialog, ComputationIsKeptInTheCNotationUnderADecimalComma)
{
    // Set before the dialog is made, so that the fields are filled under the decimal comma.
    const ScopedWxLocale german("de_DE.UTF-8");
    wxDbVibroTgEx tag(db, true);
    Sql("INSERT INTO tags (EquipmentID, GroupID, ShortName, Path, Formula) VALUES (?, 0, 'Band', ?, "
        "'comp_1,BandRMS,S,V,1.5,10')",
        wxDbParams().AddULong(machineId).AddText(wxString::Format("%u_V_1R", machineId)));
    tag.SetWhereClause("ShortName='Band'");
    // The tag is loaded from its row, which makes the dialog edit an existing parameter and fill
    // the pane from the path and the formula.
    ASSERT_TRUE(tag.Query() && tag.GetNext());
    wxDbVibroGrEx group(db, true, 0, 0);
    wxDbTAGDlg dialog(parent, &group, &tag, &Machine());
    EXPECT_EQ(dialog.GetTitle(), "Edit parameter");
    EXPECT_TRUE(dialog.GetPane()->IsExpanded());
    EXPECT_EQ(dialog.GetAvsCtrl()->GetSelection(), 1) << "Velocity";
    EXPECT_EQ(dialog.GetPointCtrl()->GetSelection(), 1);
    EXPECT_EQ(dialog.GetParametersGrid()->GetCellValue(0, 0), "From");
    EXPECT_EQ(dialog.GetParametersGrid()->GetCellValue(0, 1), "1,5") << "shown in the locale's notation";
    ASSERT_TRUE(dialog.TakeEntries());
    // The comma separates the formula's fields. Written in the locale's notation, 1.5 would become
    // "1,5" and split into two fields, shifting the 10 behind it.
    EXPECT_EQ(tag.GetFormula(), "comp_1,BandRMS,S,V,1.5,10");
    EXPECT_EQ(tag.GetPath(), wxString::Format("%u_V_1R", machineId));
}

TEST_F(ParameterDialog, TypedQuantityAddsOneUnitsRow)
{
    // Counted beforehand because the table may already hold units; what matters is the growth by
    // one.
    const SQLUINTEGER before = Number("SELECT COUNT(*) FROM units");
    wxDbVibroGrEx group(db, true, 0, 0);
    wxDbVibroTgEx tag(db, true);
    tag.ClearMemberVars();
    wxDbTAGDlg dialog(parent, &group, &tag, &Machine());
    dialog.GetNameCtrl()->ChangeValue("Flow");
    dialog.GetQuantityCtrl()->SetValue("Flow rate");
    dialog.GetUnitCtrl()->ChangeValue("m3/h");
    ASSERT_TRUE(dialog.TakeEntries());
    EXPECT_EQ(Number("SELECT COUNT(*) FROM units"), before + 1);
    // The group has to refer to the very row just added, so the row is looked up by quantity and
    // unit and its ID compared.
    EXPECT_EQ(Number("SELECT ID FROM units WHERE Quantity='Flow rate' AND ShortName='m3/h'"), group.UnitID);
    EXPECT_EQ(group.GetLongName(), "Flow rate");
}

TEST_F(ParameterDialog, MachineWithoutPointsCannotCompute)
{
    // The node is replaced before the dialog is built, since the pane's state depends on the
    // points the machine has at that time.
    node = MakeNode(StoreMachine("P0", {}));
    wxDbVibroGrEx group(db, true, 0, 0);
    wxDbVibroTgEx tag(db, true);
    tag.ClearMemberVars();
    wxDbTAGDlg dialog(parent, &group, &tag, &Machine());
    EXPECT_FALSE(dialog.GetPane()->IsEnabled());
}

TEST_F(ParameterDialog, ValuesDialogOfANewMeasurementStartsEmpty)
{
    wxDbMechParamsDlg dialog(parent, db, {}, wxInvalidDateTime, {});
    // Starts with one value, so that an empty vector afterwards proves that GetValues cleared it
    // and did not just add nothing.
    std::vector<double> values{1.0};
    EXPECT_EQ(dialog.GetValues(values), 0);
    EXPECT_TRUE(values.empty());
    EXPECT_LE(dialog.GetDatePicker()->GetValue(), wxDateTime::Now());
}
} // namespace
