// The machine's view notebook over the private server: the pages its settings switch on, the tab it
// remembers, the help topics of its pages, the refresh after a change of measurements reaching every page
// and the host, the edit mode passed to the scheme, and the reports of the routes page's measurement.

#include "RotorNode/tests/machine_views_case.h"
#include "RotorNode/views/mapanel.h"
#include "RotorNode/views/maparpanel.h"
#include "RotorNode/views/mapictwindow.h"
#include "RotorNode/views/matablepanel.h"
#include "RotorNode/views/selectmeasdatedlg.h"
#include "testsupport/log_capture.h"
#include "testsupport/modal_answers.h"
#include "wxDbVibro/ui/indicator_text.h"
#include "wxUtils/reportview.h"

#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

namespace
{
// Fixture for the notebook with the machine's pages. The settings are read when a view is made, so
// a test writes them first, calls View, then drives it by selections and commands as the main
// window would.
class MachineView : public MachineViewsCase
{
protected:
    // The pages of reports from instruments and of thermography have tests of their own: off unless a test
    // turns them on.
    void SetUp() override
    {
        // The base comes first, since it prepares the case that the settings are written into.
        // With the four pages off, a machine with points has three tabs: Scheme, Routes and
        // Others.
        MachineViewsCase::SetUp();
        for (const char* key : {"Offroute", "Balancing", "Alignment", "Thermography"})
            Setting(key, "0");
    }

    // Makes a new view on each call, as a child of parent. A test that needs several destroys the
    // old one first.
    MaPanel* View() { return static_cast<MaPanel*>(Node().CreateViewPanel(parent)); }

    static void Setting(const wxString& key, const wxString& value)
    {
        wxConfigBase::Get()->Write("SettingsUI/" + key, value);
    }

    static std::vector<wxString> Tabs(const MaPanel& view)
    {
        std::vector<wxString> titles;
        for (size_t i = 0; i < view.GetPageCount(); ++i)
            titles.push_back(view.GetPageText(i));
        return titles;
    }

    // The event is handled before ProcessWindowEvent returns, and the view leaves the topic in the
    // event itself, from where it is read back.
    static long HelpTopic(MaPanel& view)
    {
        wxHelpEvent help(wxEVT_HELP, view.GetId());
        help.SetEventObject(&view);
        view.ProcessWindowEvent(help);
        return help.GetExtraLong();
    }

    // Sends a menu command with an optional number to the view, then runs the events that its
    // handlers may have queued, so that a test can check the outcome at once.
    void Command(MaPanel& view, int id, int number = 0)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetInt(number);
        view.ProcessWindowEvent(command);
        wxTheApp->ProcessPendingEvents();
    }

    // The first report viewer among the top-level windows, or null when none is open, which lets a
    // test check that no report was shown.
    static wxHTMLFrame* Viewer()
    {
        for (wxWindow* window : wxTopLevelWindows)
        {
            if (auto* viewer = dynamic_cast<wxHTMLFrame*>(window))
                return viewer;
        }
        return nullptr;
    }
};

TEST_F(MachineView, SettingsAndPointsChooseThePages)
{
    const struct
    {
        const char* name;
        // The switches this row writes; one that is not named is absent, and absent means on. The
        // words are read without regard to capitals, and a text that is neither yes nor no counts
        // as off.
        std::vector<std::pair<wxString, wxString>> settings;
        // Without points there is no Routes page, even with Vibration on.
        bool points;
        std::vector<wxString> tabs;
    } cases[] = {
        {"every switch 0",
         {{"Vibration", "0"},
          {"Offroute", "0"},
          {"Balancing", "0"},
          {"Alignment", "0"},
          {"Thermography", "0"},
          {"Others", "0"}},
         true,
         {"Scheme"}},
        {"false and no",
         {{"Vibration", "false"}, {"Others", "No"}},
         true,
         {"Scheme", "Off-route", "Balancing", "Alignment", "Thermography"}},
        {"an unknown text is off",
         {{"Vibration", "maybe"}},
         true,
         {"Scheme", "Off-route", "Balancing", "Alignment", "Thermography", "Others"}},
        {"Vibration absent",
         {{"Others", "0"}},
         true,
         {"Scheme", "Routes", "Off-route", "Balancing", "Alignment", "Thermography"}},
        {"every switch absent",
         {},
         true,
         {"Scheme", "Routes", "Off-route", "Balancing", "Alignment", "Thermography", "Others"}},
        {"on in capitals",
         {{"Vibration", "YES"}, {"Others", "TRUE"}},
         true,
         {"Scheme", "Routes", "Off-route", "Balancing", "Alignment", "Thermography", "Others"}},
        {"no points, Vibration on",
         {{"Vibration", "1"}},
         false,
         {"Scheme", "Off-route", "Balancing", "Alignment", "Thermography", "Others"}},
        {"the report pages alone",
         {{"Vibration", "0"},
          {"Others", "0"},
          {"Offroute", "1"},
          {"Balancing", "no"},
          {"Alignment", "yes"},
          {"Thermography", "0"}},
         true,
         {"Scheme", "Off-route", "Alignment"}},
        {"thermography alone",
         {{"Vibration", "0"},
          {"Others", "0"},
          {"Offroute", "0"},
          {"Balancing", "0"},
          {"Alignment", "0"},
          {"Thermography", "1"}},
         true,
         {"Scheme", "Thermography"}},
    };
    // A machine without points, shared by the rows that need one.
    const SQLUINTEGER bare = StoreMachine("P0", {});
    ASSERT_NE(bare, 0u);
    for (const auto& c : cases)
    {
        // Removes the zeros written by SetUp too; otherwise an absent switch could not be tested.
        wxConfigBase::Get()->DeleteGroup("SettingsUI");
        for (const auto& [key, value] : c.settings)
            Setting(key, value);
        node = MakeNode(c.points ? machineId : bare);
        ASSERT_TRUE(node) << c.name;
        MaPanel* view = View();
        EXPECT_EQ(Tabs(*view), c.tabs) << c.name;
        // The getter has to agree with the tabs: null exactly when the page was not made, which
        // callers rely on.
        EXPECT_EQ(view->GetRoutesPage() != nullptr,
                  std::find(c.tabs.begin(), c.tabs.end(), "Routes") != c.tabs.end())
            << c.name;
        // Others is the last page whenever it exists, and Scheme is in every row, so back() has an
        // element to look at.
        EXPECT_EQ(view->GetOthersPage() != nullptr, c.tabs.back() == "Others") << c.name;
        // The view goes before the next round replaces the node that it was made from.
        view->Destroy();
        wxTheApp->ProcessIdle();
    }
}

TEST_F(MachineView, RememberedTabIsClampedToTheNextView)
{
    const SQLUINTEGER bare = StoreMachine("P0", {});
    MaPanel* view = View();
    ASSERT_EQ(view->GetPageCount(), 3u);
    // SetSelection reports the change of page as a click would, and that is when the tab is
    // remembered.
    view->SetSelection(2);
    EXPECT_EQ(MaPanel::GetRememberedPage(), 2);
    view->Destroy();

    view = View();
    EXPECT_EQ(view->GetSelection(), 2) << "the next view opens on the same tab";
    view->Destroy();

    node = MakeNode(bare);
    view = View();
    // Scheme and Others remain. The remembered index 2 is past the end, and the view falls back to
    // 0, not to the last page, which would be 1.
    ASSERT_EQ(view->GetPageCount(), 2u);
    EXPECT_EQ(view->GetSelection(), 0);
    EXPECT_EQ(MaPanel::GetRememberedPage(), 0) << "a tab beyond the pages falls back to the first";
    view->Destroy();
    wxTheApp->ProcessIdle();
}

TEST_F(MachineView, HelpTopicFollowsThePageShown)
{
    MaPanel* view = View();
    // The indices follow from SetUp: 0 is Scheme, 1 is Routes and 2 is Others.
    view->SetSelection(0);
    EXPECT_EQ(HelpTopic(*view), ID_HELP_SCHEME);
    view->SetSelection(1);
    EXPECT_EQ(HelpTopic(*view), ID_HELP_ROUTES);
    view->SetSelection(2);
    EXPECT_EQ(HelpTopic(*view), ID_HELP_OTHERS);
}

TEST_F(MachineView, SinglePageNeverChangesTheRememberedTab)
{
    const SQLUINTEGER bare = StoreMachine("P0", {});
    MaPanel* view = View();
    view->SetSelection(2);
    view->Destroy();
    // Together with the machine without points this leaves Scheme alone.
    Setting("Others", "0");
    node = MakeNode(bare);
    view = View();
    ASSERT_EQ(view->GetPageCount(), 1u);
    view->SetSelection(0);
    EXPECT_EQ(MaPanel::GetRememberedPage(), 0) << "clamped at construction";
    // The view that is open is not affected; the setting counts for the one made after it.
    Setting("Others", "1");
    view->Destroy();
    view = View();
    // Two pages again, but the earlier 2 is forgotten: clamping replaced the remembered tab
    // instead of hiding it for a while.
    EXPECT_EQ(view->GetSelection(), 0);
}

TEST_F(MachineView, FocusStaysWhereTheUserIs)
{
    // As in the main window, the tree keeps the focus while the selection makes the machine's view.
    auto* tree = new wxTextCtrl(parent, wxID_ANY);
    // Only a visible window can take the focus, and Yield then lets the change of focus be
    // processed.
    parent->Show();
    tree->SetFocus();
    wxTheApp->Yield();
    // Some displays never give the focus to a test window; the check would then say nothing, so
    // the test is skipped.
    if (wxWindow::FindFocus() != tree)
        GTEST_SKIP() << "the display gives no focus to the test's window";
    View();
    EXPECT_EQ(wxWindow::FindFocus(), tree);
}

TEST_F(MachineView, EditModeReachesTheScheme)
{
    MaPanel* view = View();
    // The command's number carries the mode, 1 for on and 0 for off, as a checked menu item sends
    // it.
    Command(*view, 20000, 1);
    EXPECT_TRUE(view->GetSchemePage()->IsEditMode());
    Command(*view, 20000, 0);
    EXPECT_FALSE(view->GetSchemePage()->IsEditMode());
}

TEST_F(MachineView, RefreshReadsStateSchemeRoutesAndParametersThenReachesTheHost)
{
    Sql("INSERT INTO taggroups (ShortName, LongName, Type, Format) VALUES ('T', 'Temperature', 0, '%.1f')");
    // The database gives the group its id, so MAX(ID) is used to find the group just inserted, and
    // likewise the tag further down.
    Sql("INSERT INTO taganaloggroups (GroupID, UnitID, MinV, MaxV, Hi, HiHi) SELECT MAX(ID), 2, 0, 100, 50, "
        "70 "
        "FROM taggroups");
    Sql("INSERT INTO tags (EquipmentID, GroupID, ShortName) SELECT ?, MAX(ID), 'Temp' FROM taggroups",
        wxDbParams().AddULong(machineId));
    // The node must know the new parameter before the view is made from it.
    Reload();
    int hostRefreshes = 0;
    // The host listens for the same command on the parent. It is reached only if the view lets the
    // event travel on after handling it.
    parent->Bind(
        wxEVT_MENU, [&](wxCommandEvent&) { ++hostRefreshes; }, 10101);
    MaPanel* view = View();
    ASSERT_NE(view->GetRoutesPage(), nullptr);
    ASSERT_NE(view->GetOthersPage(), nullptr);
    // Both tables start empty, so the single rows found later can only come from the refresh.
    EXPECT_EQ(view->GetRoutesPage()->GetGrid()->GetNumberRows(), 0);
    EXPECT_EQ(view->GetOthersPage()->GetGrid()->GetNumberRows(), 0);
    EXPECT_EQ(view->GetSchemePage()->GetLabel(0).GetValueText(), "");

    // Stored past the view, as another page stores a measurement.
    Measure(Day(4), {5.5, 8.25});
    Sql("INSERT INTO archivescalar (TAGID, Time, Value, StateID) SELECT MAX(ID), '2026-03-04 10:00:00', 20, "
        "0 "
        "FROM tags");
    // One command has to renew everything checked below, as nothing else tells the view about the
    // new rows.
    Command(*view, 10101);
    EXPECT_EQ(Node().GetState(), 8) << "the node's state is read again";
    EXPECT_EQ(view->GetSchemePage()->GetLabel(0).GetValueText(), "5.5");
    // The second point's 8.25 is above the alarm limit.
    EXPECT_EQ(view->GetSchemePage()->GetLabel(1).GetUnitText(), "Alarm");
    // The parameter's label comes after those of the two points and uses its group's format, so 20
    // is shown as 20.0.
    EXPECT_EQ(view->GetSchemePage()->GetLabel(2).GetValueText(), "20.0");
    EXPECT_EQ(view->GetRoutesPage()->GetGrid()->GetNumberRows(), 1);
    EXPECT_EQ(view->GetOthersPage()->GetGrid()->GetNumberRows(), 1) << "the parameters page read again";
    // Exactly once: the view neither keeps the command to itself nor sends it a second time.
    EXPECT_EQ(hostRefreshes, 1);
}

TEST_F(MachineView, DatedReportsTakeTheRoutesCursorMeasurementWithoutAChooser)
{
    Measure(Day(3), {1, 2});
    Measure(Day(5), {3, 4});
    Reload();
    const LogCapture log;
    for (const int id : {ID_MACHINE_REPORT_DATE, ID_MACHINE_REPORT_HISTORY})
    {
        MaPanel* view = View();
        // Row 0 is the older measurement, so a report that took the latest by default would be
        // noticed.
        view->GetRoutesPage()->GetGrid()->SetGridCursor(0, 0);
        ModalAnswers answers;
        // Should a chooser open after all, it is cancelled instead of waiting for a user, and the
        // check below reports it.
        answers.Answer<SelectMeasDateDlg>(wxID_CANCEL);
        Command(*view, id);
        EXPECT_TRUE(answers.Questions().empty()) << id << ": no date chooser";
        wxHTMLFrame* viewer = Viewer();
        ASSERT_NE(viewer, nullptr) << id;
        wxString text;
        ASSERT_TRUE(wxFFile(viewer->GetReportWindow()->GetReportFile()).ReadAll(&text, wxConvUTF8));
        EXPECT_NE(text.find(Day(3).Format("%x")), wxString::npos) << id << ": the cursor's measurement";
        // The history runs on to later measurements and may name day 5, so this check is for the
        // report of a single date.
        if (id == ID_MACHINE_REPORT_DATE)
        {
            EXPECT_EQ(text.find(Day(5).Format("%x")), wxString::npos) << "not the latest one";
        }
        // Viewer and view are removed in each round, or the next search would find the old report.
        viewer->Close(true);
        view->Destroy();
        wxTheApp->ProcessIdle();
    }
    // Errors that were logged without failing a check still fail the test, each with its own text.
    for (const wxString& error : log.Errors())
        ADD_FAILURE() << error;
}

TEST_F(MachineView, DatedReportWithoutRoutesPageAsksForTheDate)
{
    // With Vibration off there is no Routes page and so no cursor to take a date from.
    Setting("Vibration", "0");
    Measure(Day(3), {1, 2});
    Reload();
    MaPanel* view = View();
    ASSERT_EQ(view->GetRoutesPage(), nullptr);
    ModalAnswers answers;
    answers.Answer<SelectMeasDateDlg>(wxID_CANCEL);
    Command(*view, ID_MACHINE_REPORT_DATE);
    // The chooser was asked once and cancelled, and a cancelled date must not open a report.
    EXPECT_EQ(answers.Questions().size(), 1u);
    EXPECT_EQ(Viewer(), nullptr);
}
} // namespace
