// The route transfer dialog driven over the fixture collector loaded through the plug-in loader: the state
// texts of loads and unloads, the gauge, and Delete offered only once the host has stored the unload.

#include "devices/route/devicemdlg.h"
#include "devices/route/tests/fixtures/fixture_collector.h"
#include "testsupport/collector_loader.h"

#include "testsupport/dialogs.h"
#include "testsupport/memory_config.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
// A test calls Make, then HandOverRoutes if it wants a load, then Open. The order matters because
// the dialog picks load or unload mode when it is constructed, from the routes the collector holds
// at that moment.
class TransferDialog : public ::testing::Test
{
protected:
    // The fixture collector, set by the text of its configuration group.
    void Make(const wxString& settings)
    {
        // The configuration of an earlier collector goes with it, after it.
        dialog.reset();
        // The dialog keeps a plain pointer to the collector, so it had to go first.
        collector.reset();
        config.reset();
        // In place before the plug-in loads, since the fixture takes its settings from this group.
        // Calls() reads the log of device calls from the same group.
        config = std::make_unique<MemoryConfig>("[FixtureCollector]\n" + settings);
        collector = std::make_unique<LoadedCollector>(KESTRON_TEST_PLUGIN_DIR, kFixtureCollectorBase);
        ASSERT_TRUE(*collector);
    }

    // IDs count from 1, and the points are default-made without buffers. HandOverRoutes(2, 3)
    // gives six points to transmit.
    void HandOverRoutes(int routes, int points)
    {
        for (int r = 0; r < routes; ++r)
        {
            sRouteData route;
            route.ID = r + 1;
            for (int p = 0; p < points; ++p)
                route.Points.emplace_back();
            (*collector)->AddRoute(route);
        }
    }

    // Makes the dialog and records every state text it shows.
    void Open()
    {
        dialog = std::make_unique<wxDeviceMDlg>(collector->get(), nullptr, wxString());
        // Bound after construction, so texts set by the constructor are not recorded. The list is
        // not cleared between runs of Start.
        dialog->GetStateField()->Bind(wxEVT_TEXT,
                                      [this](wxCommandEvent& event) { states.push_back(event.GetString()); });
    }

    wxString Calls() const { return wxConfigBase::Get()->Read("/FixtureCollector/Calls", wxString()); }
    wxString State() const { return dialog->GetStateField()->GetValue(); }
    void Start() { ClickButton(*dialog, wxID_OK); }

    // The dialog goes before the collector it points to; the configuration is a member declared
    // before both and goes last, with the fixture.
    void TearDown() override
    {
        dialog.reset();
        collector.reset();
    }

    std::unique_ptr<MemoryConfig> config;
    std::unique_ptr<LoadedCollector> collector;
    std::unique_ptr<wxDeviceMDlg> dialog;
    std::vector<wxString> states;
};

TEST_F(TransferDialog, LoadStopsAtTheFailedPoint)
{
    // The second Put fails: Put(0,0) succeeds, Put(0,1) does not, and the message names record 2.
    // Route 1 is not begun, yet Close still ends the log.
    Make("FailPut=2\n");
    HandOverRoutes(2, 3);
    Open();
    EXPECT_TRUE(dialog->IsLoadMode());
    EXPECT_EQ(dialog->GetTitle(), "Load route to \"Fixture collector\"");
    EXPECT_EQ(dialog->GetDeleteButton(), nullptr);
    EXPECT_EQ(dialog->GetLocationField()->GetValue(), "fixture:1600");
    Start();
    EXPECT_EQ(State(), "Error transmitting of the 2 record!!!");
    // Back at zero although one point got through.
    EXPECT_EQ(dialog->GetGauge()->GetValue(), 0);
    EXPECT_EQ(Calls(), "Open();BeforePut(0);Put(0,0);Put(0,1);Close();");
    // The button and fields are back in their starting state, so the user can change the setup and
    // try again.
    EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), "Start");
    EXPECT_TRUE(dialog->GetSetupButton()->IsEnabled());
    EXPECT_TRUE(dialog->GetLocationField()->IsEnabled());
}

TEST_F(TransferDialog, LoadSkipsARouteItsCollectorRefuses)
{
    // Routes are counted from 1 here but from 0 in the log: BeforePut(0) has no Put after it,
    // while route 1 sends both its points.
    Make("SkipRoute=1\n");
    HandOverRoutes(2, 2);
    Open();
    Start();
    EXPECT_EQ(Calls(), "Open();BeforePut(0);BeforePut(1);Put(1,0);Put(1,1);Close();");
    // Only points really sent are counted: 2 of the 4 handed over. In a load a record is a point,
    // in an unload it is a route.
    EXPECT_EQ(State(), "Route of 2 is succefully transmitted!");
    EXPECT_EQ(dialog->GetGauge()->GetValue(), 2);
    const std::vector<wxString> shown{"Open device ...", "Check device ...", "Record 1 is transmitted!",
                                      "Record 2 is transmitted!", "Route of 2 is succefully transmitted!"};
    EXPECT_EQ(states, shown);
}

// In unload each character is a point and a comma separates routes: 0 is measured, 1 an error, 2
// not measured and x a point that cannot be read.
struct UnloadCase
{
    const char* name;
    const char* unload;
    const char* state;
    // The text shown for each route while it was read.
    std::vector<const char*> routeStates;
};

class TransferDialogUnload : public TransferDialog, public ::testing::WithParamInterface<UnloadCase>
{
};

TEST_P(TransferDialogUnload, StateTexts)
{
    const UnloadCase& c = GetParam();
    Make(wxString("Unload=") + c.unload + "\n");
    // No routes were handed over, so the dialog opens in unload mode.
    Open();
    EXPECT_FALSE(dialog->IsLoadMode());
    EXPECT_EQ(dialog->GetTitle(), "Unload \"Fixture collector\"");
    Start();
    EXPECT_EQ(State(), c.state);
    std::vector<wxString> routeStates;
    for (const wxString& state : states)
    {
        // Keeps the closing text of each route and drops the progress texts, which end in dots, as
        // well as the open and check messages.
        if (state.StartsWith("Record") && !state.EndsWith("..."))
            routeStates.push_back(state);
    }
    EXPECT_EQ(routeStates, std::vector<wxString>(c.routeStates.begin(), c.routeStates.end()));
    ASSERT_NE(dialog->GetDeleteButton(), nullptr);
    // No store was offered: nothing may be cleared.
    EXPECT_FALSE(dialog->GetDeleteButton()->IsEnabled());
}

// OK and Err appear in the summary only when there are errors. "00,010" has five points with the
// fourth in error, so all 5, OK 4, Err 1; its second route still counts as transmitted because the
// point itself could be read. The x in "x0,00" also adds an error, but makes its route broken.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransferDialogUnload,
    ::testing::Values(UnloadCase{"AllMeasured",
                                 "00,000",
                                 "By  Route: all 5",
                                 {"Record 1 is transmitted!", "Record 2 is transmitted!"}},
                      UnloadCase{"OneError",
                                 "00,010",
                                 "By  Route: all 5, OK 4, Err 1",
                                 {"Record 1 is transmitted!", "Record 2 is transmitted!"}},
                      // A route is broken when any of its points could not be read, not only its last.
                      UnloadCase{"FirstPointUnreadable",
                                 "x0,00",
                                 "By  Route: all 4, OK 3, Err 1",
                                 {"Record 1 is broken!", "Record 2 is transmitted!"}},
                      UnloadCase{"NotMeasuredOnly", "22", "By  Route: all 2", {"Record 1 is transmitted!"}},
                      UnloadCase{"Nothing", "", "No data in the device!", {}}),
    [](const ::testing::TestParamInfo<UnloadCase>& info) { return std::string(info.param.name); });

TEST_F(TransferDialog, DeleteOnlyAfterTheHostStoredTheUnload)
{
    Make("Unload=00,0\n");
    int stores = 0;
    bool storeSucceeds = false;
    (*collector)
        ->SetRouteStore(
            [&](wxDeviceMBase& device)
            {
                ++stores;
                // Checked on both runs: the second unload replaces the routes of the first, else
                // there would be four.
                EXPECT_EQ(device.Routes.size(), 2u);
                return storeSucceeds;
            });
    Open();
    Start();
    EXPECT_EQ(stores, 1);
    // The handler was asked but refused, so the instrument's data must stay: the button is off and
    // no delete call is in the log.
    EXPECT_FALSE(dialog->GetDeleteButton()->IsEnabled());
    EXPECT_EQ(Calls().Find("DeleteRoutes"), wxNOT_FOUND);

    storeSucceeds = true;
    Start();
    EXPECT_EQ(stores, 2);
    ASSERT_TRUE(dialog->GetDeleteButton()->IsEnabled());
    // Empties the log so that it shows the calls of the delete click alone, which opens and closes
    // the device for itself.
    wxConfigBase::Get()->Write("/FixtureCollector/Calls", wxString());
    ClickButton(*dialog, wxID_REMOVE);
    EXPECT_EQ(State(), "Device was cleared!");
    EXPECT_EQ(Calls(), "Open();DeleteRoutes(0);Close();");
    // A successful clear switches the button off again.
    EXPECT_FALSE(dialog->GetDeleteButton()->IsEnabled());
    // The host still finds what it stored.
    EXPECT_EQ((*collector)->Routes.size(), 2u);
}

struct FailureCase
{
    const char* name;
    const char* settings;
    const char* state;
};

TEST_F(TransferDialog, InstrumentFailures)
{
    const FailureCase cases[] = {
        {"OpenFails", "OpenFails=1\n", "Open device error!!!"},
        {"NotReady", "NotReady=1\n", "Device isn't ready!!!"},
    };
    for (const FailureCase& c : cases)
    {
        Make(c.settings);
        // One route puts the dialog in load mode, so Start goes through opening and checking the
        // device before any transfer.
        HandOverRoutes(1, 1);
        Open();
        Start();
        EXPECT_EQ(State(), c.state) << c.name;
        // Close is called even when Open itself failed.
        EXPECT_TRUE(Calls().EndsWith("Close();")) << c.name;
        dialog.reset();
    }
}

TEST_F(TransferDialog, DeleteFailureAndHelpTopic)
{
    // One measured point and a handler that accepts it enable Delete, so the click gets as far as
    // the failing delete call.
    Make("Unload=0\nDeleteFails=1\n");
    (*collector)->SetRouteStore([](wxDeviceMBase&) { return true; });
    wxFrame frame(nullptr, wxID_ANY, "Main");
    long topic = 0;
    frame.Bind(wxEVT_HELP, [&topic](wxHelpEvent& event) { topic = event.GetExtraLong(); });
    // Made here and not by Open, because this test needs a parent window and a title text of its
    // own.
    dialog = std::make_unique<wxDeviceMDlg>(collector->get(), &frame, "Route 7");
    EXPECT_EQ(dialog->GetTitle(), "Unload \"Route 7\"");
    Start();
    ClickButton(*dialog, wxID_REMOVE);
    EXPECT_EQ(State(), "Device clearing error!!!");

    PressHelpKey(*dialog);
    // The help event has to travel from the dialog to its parent frame, with the topic number in
    // its extra long.
    EXPECT_EQ(topic, 100220);
    // The frame is a local and would delete its child windows when the test body ends, before
    // TearDown. Releasing the dialog now prevents a second delete.
    dialog.reset();
}
} // namespace
