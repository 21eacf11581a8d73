// The alarm set dialogs on the private server: the list of sets with its columns and buttons, and the set
// editor's controls from a stored set, its factors, its computation from ticked measurements, the grid's
// edge check and the levels shown in dB.
#include "main/alarms/leveldlg.h"
#include "main/alarms/levelsdlg.h"

#include "main/alarms/levels_store.h"
#include "main/tests/fixtures/archived_vectors.h"
#include "platform/odbc/connection.h"
#include "testsupport/dialogs.h"
#include "testsupport/log_capture.h"
#include "testsupport/memory_config.h"
#include "testsupport/scoped_wx_locale.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// Drives the set list and the set editor from code, on sets stored in a real database. A test
// first calls StoreSet, which fills the shared set and tagId; StoreMeasurement and OpenEditor
// build on these. The dialogs get a pointer to that same set, so what they select, compute or read
// from their grids is checked there. Most editor tests work on its controls without showing it,
// while the add and change buttons of the list run it modally. The last tests repeat the editor's
// number handling under several locales.
class AlarmSetDialogsTest : public VibroTestCase
{
protected:
    AlarmSetDialogsTest() : VibroTestCase({"archivevector", "taggroups", "tagvectorgroups", "vectlevels"}) {}

    void SetUp() override
    {
        VibroTestCase::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the code below would go on with a connection that may not be there.
        if (HasFatalFailure())
            return;
        SetProgramFolder(KESTRON_PROGRAM_DIR);
        set = std::make_unique<wxDbVibroVL>(db, true);
    }

    void TearDown() override
    {
        // Destroy only queues a top-level window for deletion. ProcessIdle carries it out here,
        // while the set and the connection that the editors use still exist.
        for (wxWindow* window : windows)
            window->Destroy();
        wxTheApp->ProcessIdle();
        VibroTestCase::TearDown();
    }

    // A stored set of edges with levels warning and alarm in every band, used by a group with one tag.
    void StoreSet(const wxString& name, const std::vector<double>& edges, double warning, double alarm,
                  const wxString& description)
    {
        // The one set object serves every stored set, so the values of the set before are cleared
        // first.
        set->ClearMemberVars();
        set->SetShortName(name);
        set->AVS[0] = 'A';
        // Levels are given per edge, so there is one more of each than there are bands.
        const std::vector<double> w(edges.size(), warning), a(edges.size(), alarm);
        set->SetLevels(static_cast<int>(edges.size()), edges.data(), w.data(), a.data());
        ASSERT_TRUE(AddLevelSet(*set, description));
        wxDbVibroGrEx group(db, false, TAG_GROUP_VECTOR, 1);
        // AddLevelSet has filled set->ID and stored a group that refers to it; the group is looked
        // up by that ID.
        ASSERT_TRUE(group.FindByLevel(static_cast<int>(set->ID)));
        Sql("INSERT INTO tags (GroupID, ShortName) VALUES (?, 'P1S')", wxDbParams().AddULong(group.ID));
        // Read directly after the insert, whose ID it is. A later StoreSet replaces it, so
        // measurements go to the tag of the set stored last.
        tagId = LastId();
    }

    // A spectrum of the set's tag offered to the editor (vector type 1).
    void StoreMeasurement(const std::vector<double>& bandLines)
    {
        const SQLUINTEGER id = StoreBandSpectrum(db, tagId, bandLines, 0);
        // A second apart in the order they were stored: the editor lists them by time.
        Sql("UPDATE archivevector SET Type = 1, Time = '2026-01-01 00:00:00' + INTERVAL ID SECOND WHERE ID = "
            "?",
            wxDbParams().AddULong(id));
    }

    // The editor is created on the heap and left to TearDown; a test must not destroy it itself.
    // It keeps working on the fixture's set, so edits show up there.
    wxLevelDlg* OpenEditor(const wxString& description = wxString())
    {
        auto* editor = new wxLevelDlg(nullptr, set.get(), description);
        windows.push_back(editor);
        return editor;
    }

    // The ID must belong to a text control of that window, since the result of the cast is
    // dereferenced unchecked.
    static wxTextCtrl& Field(wxWindow& window, int id)
    {
        return *wxDynamicCast(window.FindWindow(id), wxTextCtrl);
    }

    std::unique_ptr<wxDbVibroVL> set;
    // Tag of the set stored last; 0 until StoreSet has run.
    SQLUINTEGER tagId = 0;
    std::vector<wxWindow*> windows;
};
} // namespace

TEST_F(AlarmSetDialogsTest, TheListShowsEverySetAndItsGroupsDescription)
{
    {
        // The block ends this dialog before any set is stored. Without a row there is nothing to
        // change or delete, but adding needs no selection.
        wxLevelsDlg empty(nullptr, set.get());
        EXPECT_EQ(empty.GetList()->GetItemCount(), 0);
        EXPECT_FALSE(empty.FindWindow(ID_LEVELS_DELETE)->IsEnabled());
        EXPECT_FALSE(empty.FindWindow(ID_LEVELS_CHANGE)->IsEnabled());
        EXPECT_TRUE(empty.FindWindow(ID_LEVELS_ADD)->IsEnabled());
    }
    StoreSet("Pumps", {10, 20, 40, 80}, 1, 2, "Raw water pumps");
    const SQLUINTEGER pumps = set->ID;
    StoreSet("Fans", {5.25, 100}, 1, 2, "");
    // Storing Fans moved the shared set on to it. Putting the ID back makes Pumps the caller's set
    // again, which the dialog has to find among its rows.
    set->ID = pumps;
    wxLevelsDlg dialog(nullptr, set.get());
    wxListCtrl& list = *dialog.GetList();
    ASSERT_EQ(list.GetItemCount(), 2);
    // Four edges make 3 bands, and the frequency columns hold the first and the last edge with one
    // decimal.
    const std::vector<wxString> first = {"Pumps", "Acceleration", "3", "10.0", "80.0", "Raw water pumps"};
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(list.GetItemText(0, col), first[col]) << col;
    // 5.25 is exact in binary, so its tie at one decimal goes to the even digit, 5.2.
    EXPECT_EQ(list.GetItemText(1, 3), "5.2");
    // The caller's set is the selected row.
    EXPECT_EQ(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
    EXPECT_EQ(static_cast<SQLUINTEGER>(list.GetItemData(0)), pumps);

    // OK hands back the selected set.
    list.SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Registered before ShowModal, which does not return until the dialog is closed.
    WhenModal<wxLevelsDlg>([](wxLevelsDlg* open) { ClickButton(*open, ID_LEVELS_OK); });
    EXPECT_EQ(dialog.ShowModal(), ID_LEVELS_OK);
    EXPECT_EQ(set->GetShortName(), "Fans");
    // Picking another set is no change to the sets themselves.
    EXPECT_FALSE(dialog.levelsChanged);
}

TEST_F(AlarmSetDialogsTest, TheEditorOpensAStoredSetWithItsQuantizingAndFactors)
{
    // The factors 3 and 6 come from these settings, which therefore must be in place before the
    // editor opens.
    const MemoryConfig config("[Levels]\nPrev=3\nAlarm=6\n");
    StoreSet("Octaves", {10, 20, 40, 80, 160, 320, 640, 1000}, 1, 2, "");
    wxLevelDlg& editor = *OpenEditor("Seven octaves");
    // Only edges are stored, not how they were divided: the choices come from the guess, here
    // logarithmic with 1/1 octave. The band count is then locked, as it applies to linear
    // division.
    EXPECT_EQ(wxDynamicCast(editor.FindWindow(ID_LEVELDLG_QUANTIZING), wxChoice)->GetSelection(), 1);
    EXPECT_EQ(wxDynamicCast(editor.FindWindow(ID_LEVELDLG_OCTAVE), wxChoice)->GetSelection(), 0);
    EXPECT_FALSE(editor.FindWindow(ID_LEVELDLG_BANDS)->IsEnabled());
    EXPECT_EQ(Field(editor, ID_LEVELDLG_FMIN).GetValue(), "10.0");
    EXPECT_EQ(Field(editor, ID_LEVELDLG_FMAX).GetValue(), "1000.0");
    // The factor 3 of the settings, not the stored warning level 1.
    EXPECT_EQ(Field(editor, ID_LEVELDLG_WARNING_DB).GetValue(), "10");
    EXPECT_EQ(Field(editor, ID_LEVELDLG_WARNING_PERCENT).GetValue(), "200");
    EXPECT_EQ(editor.GetDescription(), "Seven octaves");
    // Seven bands: an edge row before each band row and one at the end.
    wxGrid& results = *editor.GetResults();
    // Seven bands and eight edges: edge i is in row 2 * i and band i in row 2 * i + 1, both
    // counted from 0. Row 2 is thus the edge 20 and row 3 the second band, with its alarm level in
    // column 2.
    ASSERT_EQ(results.GetNumberRows(), 15);
    EXPECT_EQ(results.GetCellValue(2, 0), "20.0");
    EXPECT_EQ(results.GetRowLabelValue(3), "2");
    EXPECT_EQ(results.GetCellValue(3, 2), "2");

    // Typing 6 dB makes the factor 1.995 and shows 100 %; a cleared field keeps the factor.
    Field(editor, ID_LEVELDLG_WARNING_DB).SetValue("6");
    EXPECT_NEAR(editor.GetWarningFactor(), 1.99526, 1e-5);
    // The rise is 99.526 %, shown rounded. The factor above is still 1.99526, so the text written
    // into this field must not be read back as a factor of 2.
    EXPECT_EQ(Field(editor, ID_LEVELDLG_WARNING_PERCENT).GetValue(), "100");
    // Started only now, so that the error found below can come from nothing but the cleared field.
    const LogCapture log;
    Field(editor, ID_LEVELDLG_WARNING_PERCENT).SetValue("");
    EXPECT_TRUE(log.HasErrorContaining("Invalid level value!"));
    EXPECT_NEAR(editor.GetWarningFactor(), 1.99526, 1e-5);
}

TEST_F(AlarmSetDialogsTest, RecalcTakesTheMeanBandValuesOfTickedMeasurements)
{
    const MemoryConfig config("[Levels]\nPrev=3\nAlarm=6\n");
    StoreSet("Bands", {0, 100, 200, 300, 400, 500}, 1, 2, "");
    // One value for each of the five bands.
    StoreMeasurement({1, 1, 1, 1, 1});
    StoreMeasurement({3, 3, 3, 3, 3});
    StoreMeasurement({100, 100, 100, 100, 100});
    wxLevelDlg& editor = *OpenEditor();
    wxGrid& measurements = *editor.GetMeasurements();
    ASSERT_EQ(measurements.GetNumberRows(), 3);
    EXPECT_EQ(measurements.GetCellValue(0, LEVELDLG_COL_TAG), "P1S");
    // The third is left out of the base level.
    measurements.SetCellValue(2, LEVELDLG_COL_USE, wxString());

    Field(editor, ID_LEVELDLG_FMIN).SetValue("0");
    Field(editor, ID_LEVELDLG_FMAX).SetValue("500");
    wxDynamicCast(editor.FindWindow(ID_LEVELDLG_QUANTIZING), wxChoice)->SetSelection(0);
    wxDynamicCast(editor.FindWindow(ID_LEVELDLG_BANDS), wxSpinCtrl)->SetValue(5);
    ASSERT_TRUE(editor.ComputeBaseLevel());
    const sLevelSet& levels = set->GetLevels();
    EXPECT_EQ(levels.edges, (std::vector<double>{0, 100, 200, 300, 400, 500}));
    // The mean 2 times the factors 3 and 6. The loop runs over six edges, so the entry after the
    // last band is checked as well.
    for (size_t i = 0; i < levels.edges.size(); ++i)
    {
        EXPECT_NEAR(levels.warning[i], 6, 1e-9) << i;
        EXPECT_NEAR(levels.alarm[i], 12, 1e-9) << i;
    }

    // Nothing ticked: the bare factors.
    for (int row = 0; row < 3; ++row)
        measurements.SetCellValue(row, LEVELDLG_COL_USE, wxString());
    ASSERT_TRUE(editor.ComputeBaseLevel());
    EXPECT_EQ(set->GetLevels().warning, std::vector<double>(6, 3.0));
    EXPECT_EQ(set->GetLevels().alarm, std::vector<double>(6, 6.0));

    // A range that makes no set changes nothing; a logarithmic one from 0 is refused the same way.
    Field(editor, ID_LEVELDLG_FMIN).SetValue("600");
    // 600 lies above the F max of 500.
    EXPECT_FALSE(editor.ComputeBaseLevel());
    Field(editor, ID_LEVELDLG_FMIN).SetValue("0");
    // SetSelection sends no event, so the refusal shows that ComputeBaseLevel reads the choice
    // itself; linear from 0 to 500 was accepted above.
    wxDynamicCast(editor.FindWindow(ID_LEVELDLG_QUANTIZING), wxChoice)->SetSelection(1);
    EXPECT_FALSE(editor.ComputeBaseLevel());
    // The six edges of the last successful computation are still in the set.
    EXPECT_EQ(set->GetLevels().edges.size(), 6u);
}

TEST_F(AlarmSetDialogsTest, OkRefusesEdgesBelowTheFirstAndTakesAppliedLevels)
{
    StoreSet("Three", {100, 150, 200, 300}, 1, 2, "");
    wxLevelDlg& editor = *OpenEditor();
    wxGrid& results = *editor.GetResults();
    const LogCapture log;
    // Row 2 holds the second edge; 50 is below the first edge, 100.
    results.SetCellValue(2, 0, "50");
    EXPECT_FALSE(editor.CheckEdges());
    results.SetCellValue(2, 0, "300");
    results.SetCellValue(4, 0, "200");
    // 300 before 200 is out of order but passes, because each edge is compared with the first
    // alone.
    EXPECT_TRUE(editor.CheckEdges());
    results.SetCellValue(1, 1, "0.5");
    // Copies the grid into the set, with the edges as typed and not sorted. Row 1, column 1 is the
    // warning level of the first band.
    editor.ReadResults();
    EXPECT_EQ(set->GetLevels().edges, (std::vector<double>{100, 300, 200, 300}));
    EXPECT_EQ(set->GetLevels().warning[0], 0.5);
    // This holds even after the refused 50: CheckEdges answers through its result and does not log
    // this message.
    EXPECT_FALSE(log.HasErrorContaining("Invalid frequency bounds value!"));
}

TEST_F(AlarmSetDialogsTest, LevelsInDecibelsBelowTheZeroLevelComeBackAsIt)
{
    StoreSet("Decibels", {10, 20, 30}, 1e-8, 1, "");
    // Set after StoreSet, which clears the object, and before the editor opens, which formats its
    // grid by it.
    set->InDb = 1;
    wxLevelDlg& editor = *OpenEditor();
    wxGrid& results = *editor.GetResults();
    // The zero level is 1e-6: a level of 1 is 20 * log10(1 / 1e-6) = 120 dB, while 1e-8 would be
    // -40 dB and is shown as 0.
    EXPECT_EQ(results.GetCellValue(1, 1), "0");
    EXPECT_EQ(results.GetCellValue(1, 2), "120");
    editor.ReadResults();
    // The shown 0 dB reads back as the zero level 1e-6, so the stored 1e-8 is not recovered.
    EXPECT_NEAR(set->GetLevels().warning[0], 1e-6, 1e-18);
    EXPECT_NEAR(set->GetLevels().alarm[0], 1, 1e-12);
}

TEST_F(AlarmSetDialogsTest, ChangeAddAndDeleteThroughTheList)
{
    const MemoryConfig config("[Levels]\nPrev=3\nAlarm=6\n");
    StoreSet("Bands", {0, 100, 200, 300, 400, 500}, 100, 200, "Five bands");
    // The 7 in the first band is below both stored levels, 100 and 200, but above the factors 3
    // and 6 that the change puts in their place.
    const SQLUINTEGER spectrum = StoreBandSpectrum(db, tagId, {7, 0, 0, 0, 0}, 0);
    wxLevelsDlg dialog(nullptr, set.get());
    // The answer is registered before the button is clicked, because that click opens the editor
    // modally and comes back only after the editor is closed. Each run ends with the editor's OK.
    const auto runEditor = [&dialog](int button, const std::function<void(wxLevelDlg*)>& edit)
    {
        WhenModal<wxLevelDlg>(
            [edit](wxLevelDlg* editor)
            {
                ASSERT_NE(editor, nullptr);
                edit(editor);
                ClickButton(*editor, ID_LEVELDLG_OK);
            });
        ClickButton(dialog, button);
    };

    // Nothing ticked: the levels become the bare factors 3 and 6, so the stored spectrum is in alarm.
    runEditor(ID_LEVELS_CHANGE, [](wxLevelDlg* editor) { ClickButton(*editor, ID_LEVELDLG_RECALC); });
    EXPECT_TRUE(dialog.levelsChanged);
    // A change left uncommitted on this connection would be undone here, so the state read next
    // was really committed.
    db->RollbackTrans();
    SQLUINTEGER state = 0;
    SQLLEN length = 0;
    ASSERT_TRUE(
        db->ExecSql("SELECT StateID FROM archivevector WHERE ID = ?", wxDbParams().AddULong(spectrum)) &&
        db->GetNext());
    db->GetData(1, SQL_C_ULONG, &state, sizeof(state), &length);
    EXPECT_EQ(state, 8u);

    // A copy of the selected set under a new name, then the original deleted.
    runEditor(ID_LEVELS_ADD, [](wxLevelDlg* editor) { Field(*editor, ID_LEVELDLG_NAME).SetValue("Copy"); });
    // Only the name was typed; the five bands and the description come from the set that was
    // selected.
    wxListCtrl& list = *dialog.GetList();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(1, 0), "Copy");
    EXPECT_EQ(list.GetItemText(1, 2), "5");
    EXPECT_EQ(list.GetItemText(1, 5), "Five bands");
    // Delete acts on the selected row, so the original is selected explicitly.
    list.SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ClickButton(dialog, ID_LEVELS_DELETE);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemText(0, 0), "Copy");
    // Each set was stored with a group of its own; deleting the set takes its group along and
    // leaves that of the copy. The count is read into state, which is reused here.
    ASSERT_TRUE(db->ExecSql("SELECT COUNT(*) FROM tagvectorgroups") && db->GetNext());
    db->GetData(1, SQL_C_ULONG, &state, sizeof(state), &length);
    EXPECT_EQ(state, 1u);
}

namespace
{
// The editor under the C locale and the decimal-comma locales, as the program sets them up.
struct sAlarmNotation
{
    const char* locale;
    // The decimal separator the locale writes, a point in the C locale.
    const char* comma;
};

class AlarmSetNumbers : public AlarmSetDialogsTest, public ::testing::WithParamInterface<sAlarmNotation>
{
};

TEST_P(AlarmSetNumbers, TheEditorShowsTheLocalesNotationAndTakesNumbersTypedInEither)
{
    // Active before the editor opens, because its fields are formatted then. The assertion below
    // fails where the locale is not installed.
    const ScopedWxLocale locale(GetParam().locale);
    ASSERT_TRUE(locale.Active());
    const std::string comma = GetParam().comma;
    const MemoryConfig config("[Levels]\nPrev=3\nAlarm=6\n");
    // Covers the whole test: a number refused in either notation would show up in the final check.
    const LogCapture log;
    StoreSet("Bands", {10, 20.5, 40}, 1.5, 3, "");
    wxLevelDlg& editor = *OpenEditor();
    wxGrid& results = *editor.GetResults();
    EXPECT_EQ(Field(editor, ID_LEVELDLG_FMIN).GetValue().ToStdString(), "10" + comma + "0");
    EXPECT_EQ(results.GetCellValue(2, 0).ToStdString(), "20" + comma + "5");
    EXPECT_EQ(results.GetCellValue(1, 1).ToStdString(), "1" + comma + "5");

    // As shown, the set comes back as stored.
    editor.ReadResults();
    // 20.5 survives the display with one decimal, so reading the untouched grid loses nothing.
    EXPECT_EQ(set->GetLevels().edges, (std::vector<double>{10, 20.5, 40}));
    EXPECT_EQ(set->GetLevels().warning[0], 1.5);

    // An edge typed in the C notation, a level in the locale's.
    results.SetCellValue(2, 0, "25.25");
    // Row 3 is the second band and column 2 its alarm level, hence alarm[1] below.
    results.SetCellValue(3, 2, "4" + comma + "75");
    editor.ReadResults();
    // The typed 25.25 keeps both decimals, though edges are displayed with one.
    EXPECT_EQ(set->GetLevels().edges, (std::vector<double>{10, 25.25, 40}));
    EXPECT_EQ(set->GetLevels().alarm[1], 4.75);

    Field(editor, ID_LEVELDLG_WARNING_DB).SetValue("6" + comma + "5");
    // 10^(6.5 / 20) = 2.11349; the 50.5 % below make 1 + 0.505.
    EXPECT_NEAR(editor.GetWarningFactor(), 2.11349, 1e-5);
    Field(editor, ID_LEVELDLG_WARNING_PERCENT).SetValue("50.5");
    EXPECT_NEAR(editor.GetWarningFactor(), 1.505, 1e-12);

    // A frequency range typed in the C notation divides as it says.
    Field(editor, ID_LEVELDLG_FMIN).SetValue("12.5");
    Field(editor, ID_LEVELDLG_FMAX).SetValue("40" + comma + "5");
    wxDynamicCast(editor.FindWindow(ID_LEVELDLG_QUANTIZING), wxChoice)->SetSelection(0);
    wxDynamicCast(editor.FindWindow(ID_LEVELDLG_BANDS), wxSpinCtrl)->SetValue(2);
    ASSERT_TRUE(editor.ComputeBaseLevel());
    // The two ends are typed in different notations under a comma locale, and (40.5 - 12.5) / 2 =
    // 14 gives the middle edge 26.5.
    EXPECT_EQ(set->GetLevels().edges, (std::vector<double>{12.5, 26.5, 40.5}));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

// The first two characters name each run: C, de and ru. The full names contain dots and hyphens,
// which test names may not, and a second locale of the same language would clash.
INSTANTIATE_TEST_SUITE_P(Locales, AlarmSetNumbers,
                         ::testing::Values(sAlarmNotation{"C", "."}, sAlarmNotation{"de_DE.UTF-8", ","},
                                           sAlarmNotation{"ru_RU.UTF-8", ","}),
                         [](const ::testing::TestParamInfo<sAlarmNotation>& info)
                         { return std::string(info.param.locale).substr(0, 2); });
} // namespace
