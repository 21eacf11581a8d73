// The main window's routes over the private server: the list of the current tree's routes, the machines
// of the focused route in bold, machines added and removed within the limits of the fixture collector,
// drops and drags of machine IDs, the route dialog, and creating, editing and deleting routes.
#include "main/dbconfigframe.h"
#include "main/dnd_text.h"
#include "main/route_commands.h"
#include "main/route_dlg.h"

#include "platform/odbc/connection.h"
#include "testsupport/dialogs.h"
#include "testsupport/main_window_case.h"
#include "testsupport/temp_folder.h"
#include "wxMsrConfig/dbtree.h"
#include "wxMsrConfig/tree_lookup.h"
#include "wxUtils/reportview.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace
{
// Route rows: 1 without machines, 2 with Pump A, 3 with the store's spare (the other tree only), 4 on a
// device that is gone, 5 after it.
constexpr int emptyRoute = 1;
// The values here and in the machine constants below are repeated as plain numbers in the SQL
// texts and in the expected drag texts, so a changed one has to be changed there too.
constexpr int pumpsRoute = 2;
constexpr int afterRoute = 5;
constexpr int pumpA = 11;
constexpr int pumpB = 12;
constexpr int fan = 13;
constexpr int spare = 21;

// Two database connections are at work: the window writes through frameConnection, while Count
// reads through db. What the window has not committed therefore does not show in a count, and a
// passing count also proves the commit.
class RoutesTest : public MainWindowTestCase
{
protected:
    // These are the tables named in the SQL of the tests; the rows of the trees go in through
    // plant instead.
    RoutesTest() : MainWindowTestCase({"routs", "routmechs", "devices", "general"}) {}

    // The order matters: all rows have to be stored before OpenFrame, because the tests expect the
    // list to be filled as soon as the window is there.
    void SetUp() override
    {
        MainWindowTestCase::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so without this check
        // the code below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        plant.Tree(1, "Plant");
        plant.Tree(2, "Stores");
        plant.NodeType(1, 0, "Area", "container", "fixture_node");
        plant.NodeType(2, 1, "Machine", "machinery", "fixture_machine_node");
        plant.Node(10, 0, 1, "Plant");
        plant.Node(pumpA, 10, 2, "Pump A");
        plant.Node(pumpB, 10, 2, "Pump B");
        plant.Node(fan, 10, 2, "Fan");
        plant.Node(14, 10, 2, "Mute");
        plant.Node(20, 0, 1, "Store", 2);
        plant.Node(spare, 20, 2, "Spare", 2);
        // Records on a collector: Pump A 4 (one point has an envelope), Pump B 2, the fan none, Mute 1.
        plant.Machine(pumpA, "PA");
        plant.Machine(pumpB, "PB");
        // The fan gets a machine row but no point: it can be stored in a route, yet alone it gives
        // no drag text and its menu entry is off.
        plant.Machine(fan, "FN");
        plant.Machine(14, "MU");
        plant.Machine(spare, "SP");
        plant.Point(pumpA, "1");
        plant.Point(pumpA, "2");
        // This point counts twice, so Pump A comes to 1 + 1 + 2 = 4 records from three points. The
        // limit test depends on that difference.
        plant.Point(pumpA, "3").Set("esp_tag_id", 7);
        plant.Point(pumpB, "1");
        plant.Point(pumpB, "2");
        plant.Point(14, "1");
        plant.Point(spare, "1");
        StorePlant();
        // Of the three, device 1 alone may appear in the route dialog: device 2 names a module
        // that is absent, and device 3 has a working driver but Type 1.
        Sql("INSERT INTO devices (ID, ShortName, LongName, Driver, Type) VALUES "
            "(1, 'Fixture', 'Fixture collector', 'fixture_collector', 0), "
            "(2, 'Absent', 'Collector without module', 'absent_collector', 0), "
            "(3, 'Balancer', 'Not a collector', 'fixture_collector', 1)");
        // Route 4 stands before route 5 on purpose of the first test: a walk that stopped at the
        // missing device 99 would lose the last row.
        Sql("INSERT INTO routs (ID, dev_id, ShortName, LongName) VALUES (1, 1, 'Empty', 'No machines'), "
            "(2, 1, 'Pumps', 'Pump route'), (3, 1, 'Stores', 'Store route'), (4, 99, 'Orphan', ''), "
            "(5, 1, 'After', 'Listed after the orphan')");
        // A route is listed with the tree of its machines: route 2 with tree 1 through machine 11,
        // route 3 with tree 2 through machine 21. Routes without a row here are listed with both
        // trees.
        Sql("INSERT INTO routmechs (rout_id, mech_id) VALUES (2, 11), (3, 21)");
        // Fatal, so that neither the next line nor a test body runs without a window.
        ASSERT_NE(OpenFrame(), nullptr);
        list = frame->GetRoutesList();
    }

    // Runs a query that yields one number. When the query fails or has no row the result stays -1,
    // which no test expects, so a broken query cannot pass for a count of 0.
    int Count(const wxString& sql)
    {
        SQLINTEGER count = -1;
        SQLLEN length = 0;
        if (db->ExecSql(sql) && db->GetNext())
            db->GetData(1, SQL_C_SLONG, &count, sizeof(count), &length);
        // Ends the read transaction. By default InnoDB keeps the snapshot of a transaction's first
        // read, so without this a later count could miss what the window has committed since.
        db->CommitTrans();
        return count;
    }

    // The list row of a route; -1 when it is not listed.
    long RowOf(int routeId) const { return list->FindItem(-1, static_cast<wxUIntPtr>(routeId)); }

    // Sets focus and selection in one call. The tests look at the bold marks right afterwards, so
    // they rely on the window handling the list's events within the call.
    void Focus(long row)
    {
        list->SetItemState(row, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED,
                           wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
    }

    // Searches the tree of the current page only, so the spare can be asked for only after the
    // notebook has turned to the second tree.
    wxTreeItemId Item(int id) const { return FindItemById(*frame->GetCurrentTree(), id, wxTreeItemId()); }

    bool IsBold(int id) const { return frame->GetCurrentTree()->IsBold(Item(id)); }

    // The centre of row in the coordinates of the window that holds the rows below the header and takes
    // the list's drops.
    wxPoint RowCentre(long row) const
    {
        wxRect rect;
        EXPECT_TRUE(list->GetItemRect(row, rect));
        // The rectangle is in the list's coordinates, which include the header. Going through the
        // screen to the child's coordinates takes the header's height out. Half the row's height
        // keeps the point clear of the neighbouring rows.
        const wxPoint centre = list->ClientToScreen(rect.GetPosition() + wxPoint(10, rect.height / 2));
        for (wxWindow* child : list->GetChildren())
        {
            // The list answers with the drop target of its inner window, so the child with the
            // same pointer holds the rows. Null pointers would match as well, so a caller has to
            // make sure first that the list has a target.
            if (child->GetDropTarget() == list->GetDropTarget())
                return child->ScreenToClient(centre);
        }
        ADD_FAILURE() << "no window of the rows";
        return centre;
    }

    // Joins the list into one text, so a single comparison covers order, texts and IDs. In
    // "3|After|Fixture|Listed after the orphan (5);" the 3 is the row's running number and the 5
    // the route ID from the item data.
    wxString Rows() const
    {
        wxString rows;
        for (long row = 0; row < list->GetItemCount(); ++row)
        {
            for (int column = 0; column < 4; ++column)
                rows += list->GetItemText(row, column) + (column < 3 ? "|" : "");
            rows += wxString::Format(" (%ld);", static_cast<long>(list->GetItemData(row)));
        }
        return rows;
    }

    // The event is handled before this returns, and so is a modal dialog that the command opens.
    // Whatever is to answer the dialog has to be set up with WhenModal beforehand.
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }

    // Both limits are in records, not points. An addition made after the call already follows
    // them, with the window left open.
    void SetLimits(long perMachine, long perRoute)
    {
        wxConfigBase::Get()->Write("/FixtureCollector/MaxMachinePoints", perMachine);
        wxConfigBase::Get()->Write("/FixtureCollector/MaxPoints", perRoute);
    }

    // Belongs to the window and is set at the end of SetUp.
    wxListCtrl* list = nullptr;
};

// Each change of focus has to take away the marks of the route before as well as set its own,
// which is why a filled route is followed by an empty one.
TEST_F(RoutesTest, ListsTheRoutesOfTheCurrentTreeAndMarksTheFocusedRoutesMachines)
{
    // A route on a device that is gone is passed over; the walk goes on after it.
    EXPECT_EQ(Rows(), "1|Empty|Fixture|No machines (1);2|Pumps|Fixture|Pump route (2);"
                      "3|After|Fixture|Listed after the orphan (5);");
    // The window starts with the first route selected.
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
    // The result is the number of rows listed: 3 of the 5 stored routes, since route 3 belongs to
    // the other tree and route 4 has no device.
    EXPECT_EQ(frame->FillRoutes(), 3);
    EXPECT_TRUE(log.Errors().empty());

    Focus(RowOf(pumpsRoute));
    EXPECT_EQ(frame->GetRouteCommands().GetRouteMachines(), (std::set<int>{pumpA}));
    EXPECT_TRUE(IsBold(pumpA));
    EXPECT_FALSE(IsBold(pumpB));
    Focus(RowOf(emptyRoute));
    EXPECT_TRUE(frame->GetRouteCommands().GetRouteMachines().empty());
    EXPECT_FALSE(IsBold(pumpA));

    // The other tree lists the routes without machines and its own; the first row is focused.
    frame->GetNotebook()->SetSelection(1);
    EXPECT_EQ(Rows(), "1|Empty|Fixture|No machines (1);2|Stores|Fixture|Store route (3);"
                      "3|After|Fixture|Listed after the orphan (5);");
    // The argument is a row, not a route ID: row 1 of this tree is route 3, which holds the spare.
    Focus(1);
    EXPECT_TRUE(IsBold(spare));
}

// DoAdd_DelMechRoute takes a machine ID and a list row, so a route ID goes through RowOf first.
// The command, by contrast, works on the focused route and the machine selected in the tree.
TEST_F(RoutesTest, AddsAndRemovesMachinesOfTheCurrentTree)
{
    const long pumps = RowOf(pumpsRoute);
    Focus(pumps);
    ASSERT_TRUE(frame->DoAdd_DelMechRoute(pumpB, static_cast<int>(pumps), true));
    EXPECT_TRUE(IsBold(pumpB));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM routmechs WHERE rout_id=2 AND mech_id=12"), 1);

    // Already in the route, not in the current tree, not a machine row: nothing changes.
    EXPECT_FALSE(frame->DoAdd_DelMechRoute(pumpB, static_cast<int>(pumps), true));
    EXPECT_FALSE(frame->DoAdd_DelMechRoute(spare, static_cast<int>(pumps), true));
    EXPECT_FALSE(frame->DoAdd_DelMechRoute(10, static_cast<int>(pumps), true));
    // The two are Pump A from SetUp and Pump B added above.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM routmechs WHERE rout_id=2"), 2);

    // The selected machine's command removes a bold machine and adds any other.
    frame->GetCurrentTree()->SelectItem(Item(pumpA));
    Command(ID_MAIN_ROUTE_MACHINE);
    EXPECT_FALSE(IsBold(pumpA));
    EXPECT_EQ(frame->GetRouteCommands().GetRouteMachines(), (std::set<int>{pumpB}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM routmechs WHERE rout_id=2 AND mech_id=11"), 0);
    // Pump A is still selected but no longer bold, so the same command now puts it back.
    Command(ID_MAIN_ROUTE_MACHINE);
    EXPECT_TRUE(IsBold(pumpA));

    // Added to a row without the focus: stored, marked only once that row is focused.
    ASSERT_TRUE(frame->DoAdd_DelMechRoute(fan, static_cast<int>(RowOf(afterRoute)), true));
    EXPECT_FALSE(IsBold(fan));
    Focus(RowOf(afterRoute));
    EXPECT_TRUE(IsBold(fan));
    EXPECT_FALSE(IsBold(pumpA));
    EXPECT_TRUE(log.Errors().empty());
}

// Both limits are inclusive. Pump A's 4 records pass a machine limit of 4 and fail at 3; 4 records
// in the route plus Pump B's 2 make 6, which passes a route limit of 6 and fails at 5.
TEST_F(RoutesTest, AdditionsStayWithinTheCollectorsLimits)
{
    // The pumps route holds Pump A's 4 records; the machine added is Pump B (2) or Pump A to an empty route.
    struct Case
    {
        const char* name;
        long perMachine;
        long perRoute;
        int route;
        int machine;
        // The device the route is moved to for the case.
        int device;
        bool added;
        // Null when no error may be logged. That includes the refusal on device 2, which is
        // reported as a warning instead.
        const char* message;
    };
    // Where one limit is tested, the other is far too high to interfere: 100 for the route or 40
    // for the machine.
    const Case cases[] = {
        {"machine at its limit", 4, 100, emptyRoute, pumpA, 1, true, nullptr},
        {"machine past its limit", 3, 100, emptyRoute, pumpA, 1, false,
         "Too many points for the machine!!!\nMax available: 3\nAdding: 4"},
        {"route reaching its limit", 40, 6, pumpsRoute, pumpB, 1, true, nullptr},
        {"route past its limit", 40, 5, pumpsRoute, pumpB, 1, false,
         "Too many points for the route!!!\nMax available: 5\nExists: 4\nAdding: 2"},
        {"collector without module", 40, 100, pumpsRoute, pumpB, 2, false, nullptr},
    };
    for (const Case& c : cases)
    {
        // Leaves Pump A in route 2 as the one row, the state that the sums of the cases start
        // from. The store's route loses its spare too, which no case uses.
        Sql("DELETE FROM routmechs WHERE mech_id <> 11 OR rout_id <> 2");
        // The list is not filled again after this, so the refusal on device 2 shows that an
        // addition takes the route's device from the table.
        Sql(wxString::Format("UPDATE routs SET dev_id=%d WHERE ID=%d", c.device, c.route));
        SetLimits(c.perMachine, c.perRoute);
        // The log keeps the errors of earlier cases, so each case compares with the size it
        // started from.
        const size_t errors = log.Errors().size();
        EXPECT_EQ(frame->DoAdd_DelMechRoute(c.machine, static_cast<int>(RowOf(c.route)), true), c.added)
            << c.name;
        // Had a refused addition left its row in an open transaction, this commit would store it
        // and the count below would find it.
        frameConnection->GetDb()->CommitTrans();
        EXPECT_EQ(Count(wxString::Format("SELECT COUNT(*) FROM routmechs WHERE rout_id=%d AND mech_id=%d",
                                         c.route, c.machine)),
                  c.added ? 1 : 0)
            << c.name;
        if (c.message)
        {
            // Fatal, because back() must not be called on an empty list.
            ASSERT_EQ(log.Errors().size(), errors + 1) << c.name;
            EXPECT_EQ(log.Errors().back(), c.message) << c.name;
        }
        else
            EXPECT_EQ(log.Errors().size(), errors) << c.name;
        Sql(wxString::Format("UPDATE routs SET dev_id=1 WHERE ID=%d", c.route));
    }
    // The collector that did not load is named with its module and the reason.
    EXPECT_EQ(log.Warnings(),
              std::vector<wxString>{"The collector \"Collector without module\" is not loaded: "
                                    "\"absent_collectoru.so\": file not found"});
}

// The text is handed straight to the drop target, without a mouse. The points therefore have to be
// in the coordinates that RowCentre returns.
TEST_F(RoutesTest, DropsAddTheNumbersOfTheTextAndDragsOfferMachines)
{
    auto* target = dynamic_cast<wxDnDText*>(list->GetDropTarget());
    ASSERT_NE(target, nullptr);
    const wxPoint empty = RowCentre(RowOf(emptyRoute));
    // The x is no number and is passed over without ending the walk: 12 before it and 13 after it
    // are both added.
    EXPECT_TRUE(target->OnDropText(empty.x, empty.y, "12,x,13"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM routmechs WHERE rout_id=1 AND mech_id IN (12, 13)"), 2);
    // Counts the whole route, since the query above would not notice a third machine.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM routmechs WHERE rout_id=1"), 2);

    // Below the rows nothing is hit and nothing is added.
    const wxPoint last = RowCentre(list->GetItemCount() - 1);
    // Sixty pixels under the centre is past the last row as long as a row is less than 120 pixels
    // high.
    EXPECT_FALSE(target->OnDropText(last.x, last.y + 60, "11"));
    // The one row is Pump A's place in the pumps route, from SetUp.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM routmechs WHERE mech_id=11"), 1);

    // A container offers its machines, with points or not; a machine without points offers nothing.
    wxDbTree& tree = *frame->GetCurrentTree();
    EXPECT_EQ(frame->GetRouteCommands().MakeDragText(tree, Item(10)), "11,12,13,14");
    EXPECT_EQ(frame->GetRouteCommands().MakeDragText(tree, Item(pumpA)), "11");
    EXPECT_EQ(frame->GetRouteCommands().MakeDragText(tree, Item(fan)), "");
}

// The steps build on each other: the route created first stays as the fourth row and is counted
// again around the deletion.
TEST_F(RoutesTest, CreatesEditsAndDeletesRoutes)
{
    // Only collectors whose module is present are offered.
    WhenModal<wxRouteDlg>(
        [](wxRouteDlg* dialog)
        {
            // A failed ASSERT in here leaves this function only; the test itself goes on after the
            // command.
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetTitle(), "Create route");
            // The fields are told apart by their order alone: the first is stored as ShortName,
            // the second as LongName.
            const auto fields = FindControls<wxTextCtrl>(*dialog);
            ASSERT_EQ(fields.size(), 2u);
            fields[0]->SetValue("Fans");
            fields[1]->SetValue("Fan route");
            wxChoice* devices = FindControl<wxChoice>(*dialog);
            ASSERT_NE(devices, nullptr);
            ASSERT_EQ(devices->GetCount(), 1u);
            EXPECT_EQ(devices->GetString(0), "Fixture collector");
            ClickButton(*dialog, wxID_OK);
        });
    Command(ID_MAIN_ROUTE_ADD);
    // Fatal, because the checks below read row 3.
    ASSERT_EQ(list->GetItemCount(), 4);
    // The three texts are joined without a separator: number 4, short name Fans, collector
    // Fixture. The list shows a collector by its short name, the dialog by its long one.
    EXPECT_EQ(list->GetItemText(3, 0) + list->GetItemText(3, 1) + list->GetItemText(3, 2), "4FansFixture");
    // The ID is taken from the new row, so the count is 1 only if the list carries the ID under
    // which the route was stored.
    EXPECT_EQ(Count(wxString::Format("SELECT COUNT(*) FROM routs WHERE ID=%ld AND dev_id=1 AND "
                                     "ShortName='Fans' AND LongName='Fan route'",
                                     static_cast<long>(list->GetItemData(3)))),
              1);

    // Editing and deleting work on the focused route, so this focus serves the three commands that
    // follow.
    Focus(RowOf(pumpsRoute));
    WhenModal<wxRouteDlg>(
        [](wxRouteDlg* dialog)
        {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetTitle(), "Route properties");
            const auto fields = FindControls<wxTextCtrl>(*dialog);
            ASSERT_EQ(fields.size(), 2u);
            EXPECT_EQ(fields[0]->GetValue(), "Pumps");
            fields[0]->SetValue("Pumps East");
            ClickButton(*dialog, wxID_OK);
        });
    Command(ID_MAIN_ROUTE_EDIT);
    EXPECT_EQ(list->GetItemText(RowOf(pumpsRoute), 1), "Pumps East");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM routs WHERE ID=2 AND ShortName='Pumps East'"), 1);

    // Declined, nothing goes; confirmed, the route goes with its machines and the other rows keep their
    // numbers.
    frame->GetRouteCommands().SetRouteConfirmFunction([](wxWindow*, const wxString&, const wxString&)
                                                      { return false; });
    Command(ID_MAIN_ROUTE_DELETE);
    EXPECT_EQ(list->GetItemCount(), 4);
    wxString question;
    frame->GetRouteCommands().SetRouteConfirmFunction(
        [&question](wxWindow*, const wxString& text, const wxString& caption)
        {
            question = caption + ": " + text;
            return true;
        });
    Command(ID_MAIN_ROUTE_DELETE);
    EXPECT_EQ(question, "Confirm deleting: This will delete the route!\nAre You sure?");
    EXPECT_EQ(RowOf(pumpsRoute), -1);
    // After has moved up to the second row and still shows 3; a list filled anew would give it 2.
    EXPECT_EQ(list->GetItemText(RowOf(afterRoute), 0), "3");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM routs WHERE ID=2"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM routmechs WHERE rout_id=2"), 0);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(RoutesTest, TheDialogChoosesTheRoutesCollectorOrTheDefaultOne)
{
    // Stored while the window is already open, so the dialog has to read the collectors when it is
    // opened.
    Sql("INSERT INTO devices (ID, ShortName, LongName, Driver, Type) VALUES "
        "(4, 'Second', 'Second collector', 'fixture_collector', 0)");
    struct Case
    {
        const char* name;
        int command;
        // A device ID as text, not a position in the choice.
        const char* setting;
        const char* chosen;
    };
    // Setting 4 picks the device with ID 4. No device has ID 77, so the first entry is chosen. For
    // the stored route its own device 1 wins over the setting 4.
    const Case cases[] = {
        {"new route, the default collector", ID_MAIN_ROUTE_ADD, "4", "Second collector"},
        {"new route, an unknown default", ID_MAIN_ROUTE_ADD, "77", "Fixture collector"},
        {"stored route, its own collector", ID_MAIN_ROUTE_EDIT, "4", "Fixture collector"},
    };
    Focus(RowOf(pumpsRoute));
    for (const Case& c : cases)
    {
        wxConfigBase::Get()->Write("/SettingsUI/Default collector", wxString(c.setting));
        wxString chosen;
        WhenModal<wxRouteDlg>(
            [&chosen](wxRouteDlg* dialog)
            {
                // Without a dialog or a choice, chosen stays empty, which matches no case, so the
                // comparison below fails with the name of the case.
                if (wxChoice* devices = dialog ? FindControl<wxChoice>(*dialog) : nullptr)
                    chosen = devices->GetStringSelection();
            });
        Command(c.command);
        EXPECT_EQ(chosen, c.chosen) << c.name;
    }
    // Cancelled, nothing was stored.
    EXPECT_EQ(list->GetItemCount(), 3);
    // All five routes of SetUp, including the two that the list does not show.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM routs"), 5);
}

// The errors add up over both halves, 1 after the creation and 2 after the edit, so each failure
// has to be reported exactly once.
TEST_F(RoutesTest, FailedCreateAndEditRollBack)
{
    // Without a collector module the choice is empty and the new route has no device to read back.
    Sql("UPDATE devices SET Driver='absent_collector'");
    WhenModal<wxRouteDlg>(
        [](wxRouteDlg* dialog)
        {
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(FindControl<wxChoice>(*dialog)->IsEmpty());
            FindControls<wxTextCtrl>(*dialog)[0]->SetValue("Lost");
            ClickButton(*dialog, wxID_OK);
        });
    Command(ID_MAIN_ROUTE_ADD);
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(log.Errors().size(), 1u);
    // A later commit on the window's connection must not store it either.
    frameConnection->GetDb()->CommitTrans();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM routs WHERE ShortName='Lost'"), 0);

    // Another client holds the route while the dialog is open: the update times out and is undone.
    Sql("UPDATE devices SET Driver='fixture_collector'");
    // Holds for the window's session only. With InnoDB's default of 50 seconds the edit would
    // stand still that long.
    ASSERT_TRUE(frameConnection->GetDb()->ExecSql("SET SESSION innodb_lock_wait_timeout=1"));
    Focus(RowOf(pumpsRoute));
    WhenModal<wxRouteDlg>(
        [this](wxRouteDlg* dialog)
        {
            ASSERT_NE(dialog, nullptr);
            FindControls<wxTextCtrl>(*dialog)[0]->SetValue("Renamed");
            // The lock is taken when the dialog already shows the route and is kept until db
            // commits, so the update started by OK is sure to run into it.
            ASSERT_TRUE(db->ExecSql("SELECT ID FROM routs WHERE ID=2 FOR UPDATE"));
            ClickButton(*dialog, wxID_OK);
        });
    Command(ID_MAIN_ROUTE_EDIT);
    // Releases the row. This has to wait until the command has come back from its failed update.
    db->CommitTrans();
    EXPECT_EQ(list->GetItemText(RowOf(pumpsRoute), 1), "Pumps");
    EXPECT_EQ(log.Errors().size(), 2u);
    // By default a lock timeout undoes the statement but leaves the transaction open, so this
    // commit would store anything the edit had not rolled back.
    frameConnection->GetDb()->CommitTrans();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM routs WHERE ShortName='Renamed'"), 0);
}

// Pumps stays focused throughout, so the selection in the tree is all that changes the entry
// between the cases.
TEST_F(RoutesTest, TheListsMenuFollowsTheHitRowAndTheSelectedMachine)
{
    // Writes a menu as one text: every entry ends with a semicolon, a separator is "-;" and a
    // disabled entry carries "(off)". Label texts come without mnemonics and accelerators.
    const auto labels = [](wxMenu& menu)
    {
        wxString text;
        for (const wxMenuItem* item : menu.GetMenuItems())
            text += item->IsSeparator() ? wxString("-;")
                                        : item->GetItemLabelText() + (item->IsEnabled() ? ";" : " (off);");
        return text;
    };
    // No row was hit, so there is no route to edit, delete, print or load.
    EXPECT_EQ(labels(*frame->GetRouteCommands().CreateRoutesMenu(false)), "Add route;");

    wxDbTree& tree = *frame->GetCurrentTree();
    struct Case
    {
        const char* name;
        int selected;
        // What stands between the fixed entries, with its separator; empty for a container, which
        // gets neither.
        const char* entry;
    };
    Focus(RowOf(pumpsRoute));
    const Case cases[] = {
        {"a container", 10, ""},
        {"a machine of the route", pumpA, "Delete machinery from the route;-;"},
        {"another machine", pumpB, "Add machinery to the route;-;"},
        {"a machine without points", fan, "Add machinery to the route (off);-;"},
        {"a machine that does not count its points", 14, "Add machinery to the route;-;"},
    };
    for (const Case& c : cases)
    {
        tree.SelectItem(Item(c.selected));
        EXPECT_EQ(labels(*frame->GetRouteCommands().CreateRoutesMenu(true)),
                  wxString("Add route;-;Edit route;Delete route;"
                           "Print route;-;") +
                      c.entry + "Load route to device;")
            << c.name;
    }
}
} // namespace

TEST_F(RoutesTest, PrintRouteReportsTheMachinesMarkedForTheFocusedRoute)
{
    // The folder has to outlive the command, which reads the template from it.
    const TempFolder templates("kestron-route-templates");
    // $(NAME) comes out as the route's long name. The part from $(BEGIN 1) to $(END) is repeated,
    // once for the machine and once for each of its points.
    templates.Write("Resource_Template_route.html", "$(NAME):$(BEGIN 1)[$(ID)]$(END)");
    // The path is bound as a parameter, so its characters need no quoting in the SQL text.
    Sql("INSERT INTO general (ShortName, Value) VALUES ('ReportPath', ?)",
        wxDbParams().AddText(templates.Path()));

    Focus(RowOf(pumpsRoute));
    Command(ID_MAIN_ROUTE_PRINT);
    std::vector<wxHTMLFrame*> viewers;
    for (wxWindow* window : wxTopLevelWindows)
    {
        // A destroyed top-level window stays in this list until its deletion is carried out, so
        // such viewers are left out of the count.
        if (auto* viewer = dynamic_cast<wxHTMLFrame*>(window); viewer && !viewer->IsBeingDeleted())
            viewers.push_back(viewer);
    }
    ASSERT_EQ(viewers.size(), 1u);
    wxFFile report(viewers.front()->GetReportWindow()->GetReportFile(), "r");
    wxString text;
    EXPECT_TRUE(report.IsOpened() && report.ReadAll(&text));
    // Pump A with its three points; no machine of another route.
    EXPECT_EQ(text, "Pump route:[\tPA][1][2][3]");
    viewers.front()->Destroy();
    // Destroy only schedules the deletion of a top-level window; the idle processing carries it
    // out, before the fixture is taken down.
    wxTheApp->ProcessIdle();
}
