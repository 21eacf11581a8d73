// The machine's tree menu: its items as the machine's points and measurements allow them, the chooser of a
// measurement date, the trend of the max, and the chart viewer's start on the machine's log-in with the
// password only in the viewer's environment.

#include "RotorNode/machine/chart_viewer.h"
#include "RotorNode/tests/machine_views_case.h"
#include "RotorNode/vectors/trendchartframe.h"
#include "RotorNode/views/selectmeasdatedlg.h"
#include "testsupport/modal_answers.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/objects/curvaplot.h"

#include <wx/choice.h>
#include <wx/menu.h>

namespace
{
// Fixture for the menu tests. MachineViewsCase brings the database, the parent window and the
// machine's node; this class adds the flattening of a menu, so that a test can compare it with a
// plain list.
class MachineMenu : public MachineViewsCase
{
protected:
    struct sItem
    {
        int id;
        bool enabled;
    };
    // The ids of menu and its submenus in order, with their enabled state.
    static std::vector<sItem> Items(wxMenu& menu)
    {
        std::vector<sItem> items;
        for (wxMenuItem* item : menu.GetMenuItems())
        {
            if (wxMenu* sub = item->GetSubMenu())
            {
                // The entry that opens a submenu is replaced by the submenu's own items, so its id
                // is absent from the list and the order is the one seen when reading from top to
                // bottom.
                for (const sItem& inner : Items(*sub))
                    items.push_back(inner);
            }
            else if (!item->IsSeparator())
                items.push_back({item->GetId(), item->IsEnabled()});
        }
        return items;
    }
};
} // namespace

TEST_F(MachineMenu, ItemsFollowTheMachinesPointsAndMeasurements)
{
    // An id missing from a row means that the item is not in the menu at all, while false means
    // that it is there but greyed. One point thus loses 10006 altogether, whereas two points
    // without a measurement keep it disabled.
    const struct
    {
        const char* name;
        std::vector<sMechPoint> points;
        bool measured;
        std::vector<std::pair<int, bool>> items;
    } cases[] = {
        {"two points with vectors, no measurement",
         {Point("1"), Point("2")},
         false,
         {{10001, false}, {10002, false}, {10003, false}, {10005, true}, {10006, false}, {10007, true}}},
        {"measured",
         {Point("1"), Point("2")},
         true,
         {{10001, true}, {10002, true}, {10003, true}, {10005, true}, {10006, true}, {10007, true}}},
        {"one point: no trend of the max",
         {Point("1")},
         true,
         {{10001, true}, {10002, true}, {10003, true}, {10005, true}, {10007, true}}},
        {"no point keeps vectors: no archive",
         {Point("1", 0, 0), Point("2", 0, 0)},
         true,
         {{10001, true}, {10002, true}, {10003, true}, {10005, true}, {10006, true}}},
    };
    for (const auto& c : cases)
    {
        // c must stay a reference into cases, as its distance from the array's start is the row's
        // index: the machines are named M0 to M3.
        machineId = StoreMachine(wxString::Format("M%zu", &c - cases), c.points);
        ASSERT_NE(machineId, 0u) << c.name;
        Reload();
        // Measure gets one value for each point of this row's machine, hence the size taken from
        // the points.
        if (c.measured)
            Measure(Day(1), std::vector<double>(c.points.size(), 1.0));
        wxMenu menu;
        EXPECT_TRUE(node->BuildContextMenu(&menu)) << c.name;
        std::vector<std::pair<int, bool>> items;
        // The items become pairs because a pair has the comparison that the check needs, which
        // sItem lacks.
        for (const sItem& item : Items(menu))
            items.emplace_back(item.id, item.enabled);
        EXPECT_EQ(items, c.items) << c.name;
        // The label is looked up separately: the ids say nothing of texts, and an entry that opens
        // a submenu is left out of them.
        EXPECT_NE(menu.FindItem("Custom reports"), wxNOT_FOUND) << c.name;
    }
}

TEST_F(MachineMenu, DateChooserListsTheMeasurementsAndGivesTheChosenTime)
{
    {
        // Without a measurement OK is disabled: only Cancel closes the chooser.
        ModalAnswers answers;
        // Starts as true so that a callback that never ran fails the check below.
        bool okEnabled = true;
        answers.Answer<SelectMeasDateDlg>(wxID_CANCEL, [&](SelectMeasDateDlg& dialog)
                                          { okEnabled = dialog.FindWindow(wxID_OK)->IsEnabled(); });
        // A cancelled chooser is told by an invalid time, which callers have to test for.
        EXPECT_FALSE(Node().SelectMeasDate(parent, "P1").IsValid());
        EXPECT_FALSE(okEnabled);
    }
    Measure(Day(1), {1, 2}, "first");
    Measure(Day(2, 14), {1, 2}, "second");
    {
        ModalAnswers answers;
        answers.Answer<SelectMeasDateDlg>(wxID_CANCEL);
        EXPECT_FALSE(Node().SelectMeasDate(parent, "P1").IsValid()) << "cancelled";
    }
    wxString title;
    std::vector<wxString> texts;
    ModalAnswers answers;
    answers.Answer<SelectMeasDateDlg>(wxID_OK,
                                      [&](SelectMeasDateDlg& dialog)
                                      {
                                          // The title and texts are copied out here, while the
                                          // dialog is open, and compared after the call has
                                          // returned.
                                          title = dialog.GetTitle();
                                          wxChoice* choice = dialog.GetChoice();
                                          for (unsigned i = 0; i < choice->GetCount(); ++i)
                                              texts.push_back(choice->GetString(i));
                                          // Of two entries the last is preselected, so the list
                                          // runs from the oldest to the latest.
                                          EXPECT_EQ(choice->GetSelection(), 1) << "the latest";
                                          // Selecting by code sends no event, so TakeSelection is
                                          // called by hand to take the new choice over. Index 0 is
                                          // the measurement of day 1, not the preselected one.
                                          choice->SetSelection(0);
                                          EXPECT_TRUE(dialog.TakeSelection());
                                      });
    EXPECT_EQ(Node().SelectMeasDate(parent, "P1"), Day(1));
    EXPECT_EQ(title, "P1");
    // The entry shows the date without the hour, so the 14 given for the second measurement does
    // not appear.
    EXPECT_EQ(texts,
              (std::vector<wxString>{Day(1).Format("%x") + " :  first", Day(2).Format("%x") + " :  second"}));
}

TEST_F(MachineMenu, TrendOfTheMaxOpensShown)
{
    // The second point stays at 0.5, below the first on each day, so the maxima are 1, 2 and 3.
    for (int day = 1; day <= 3; ++day)
        Measure(Day(day), {1.0 * day, 0.5});
    Node().OnContextMenuCommand(parent, ID_MACHINE_TREND_MAX);
    wxTrendChartFrame* opened = nullptr;
    // Keeps the first trend frame among the application's top-level windows; the command itself
    // returns none.
    for (wxWindow* window : wxTopLevelWindows)
        opened = opened ? opened : dynamic_cast<wxTrendChartFrame*>(window);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->IsShown());
    EXPECT_EQ(opened->GetParent(), parent);
    // One value for each of the three measurements, not one for each point.
    EXPECT_EQ(opened->Chart().Plot(0).Data().GetSize(), 3u);
}

TEST_F(MachineMenu, ViewerGetsThePasswordInItsEnvironmentOnly)
{
    const wxArrayString arguments = ChartViewerArguments(*db, "de_DE");
    ASSERT_FALSE(arguments.empty());
    EXPECT_TRUE(arguments[0].EndsWith("/wxCurvaView"));
    // The program's path depends on where it is installed, so just its ending is checked and the
    // exact comparison starts after it.
    const std::vector<wxString> rest(arguments.begin() + 1, arguments.end());
    EXPECT_EQ(rest, (std::vector<wxString>{"-u", db->GetUsername(), "-d", db->GetDatasourceName(), "-a", "-l",
                                           "de_DE"}));
    // An empty text is contained in every string, so without a password the search in the loop
    // below would fail for each argument.
    ASSERT_FALSE(db->GetPassword().empty()) << "the test account logs in with a password";
    for (const wxString& argument : arguments)
    {
        EXPECT_NE(argument, "-p");
        EXPECT_FALSE(argument.Contains(db->GetPassword()));
    }
    const auto environment = ChartViewerEnvironment(*db);
    ASSERT_EQ(environment.count(kViewerPasswordVariable), 1u);
    EXPECT_EQ(environment.at(kViewerPasswordVariable), db->GetPassword());
    // With a null target wxGetEnv just tells whether the variable exists. The viewer's environment
    // has PATH exactly when this process has it.
    EXPECT_EQ(environment.count("PATH"), wxGetEnv("PATH", nullptr) ? 1u : 0u);
    // The six are the program, -u with the user, -d with the data source, and -a; a language adds
    // two more.
    EXPECT_EQ(ChartViewerArguments(*db, wxString()).size(), 6u) << "no language, no -l";

    // A log-in without a password hands none on, not even one this process was given.
    wxSetEnv(kViewerPasswordVariable, "stale");
    // This connection was never opened, so it has no password to hand on.
    const wxDb withoutPassword(SQL_NULL_HENV);
    EXPECT_EQ(ChartViewerEnvironment(withoutPassword).count(kViewerPasswordVariable), 0u);
    // The variable belongs to the whole process and would otherwise reach the tests that run after
    // this one.
    wxUnsetEnv(kViewerPasswordVariable);
}
