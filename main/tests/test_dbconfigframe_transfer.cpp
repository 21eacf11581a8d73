// The main window's load and unload commands with the tests' stand-in collector and its real transfer
// dialog: which routes reach the collector, the messages of a route or collector that cannot be had, and
// an unload whose store fails leaving the instrument's data where it is.
#include "main/dbconfigframe.h"

#include "devices/route/devicemdlg.h"
#include "main/route_get_dlg.h"
#include "testsupport/dialogs.h"
#include "testsupport/main_window_case.h"
#include "testsupport/modal_answers.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

namespace
{
// Runs the dialogs of a transfer without showing them: the transfer dialog is started once and closed,
// the summary confirmed, message boxes answered with OK; what they showed is kept.
struct TransferAnswers : ModalAnswers
{
    TransferAnswers()
    {
        Answer<wxMessageDialogBase>(wxID_OK);
        Answer<wxRouteGetDlg>(wxID_OK);
        Answer<wxDeviceMDlg>(wxID_CANCEL,
                             [this](wxDeviceMDlg& transfer)
                             {
                                 if (beforeStart)
                                     beforeStart();
                                 ClickButton(transfer, wxID_OK);
                                 deleteOffered =
                                     transfer.GetDeleteButton() && transfer.GetDeleteButton()->IsEnabled();
                             });
    }
    bool TransferShown() const { return Count<wxDeviceMDlg>() != 0; }
    bool SummaryShown() const { return Count<wxRouteGetDlg>() != 0; }

    // Runs in the transfer dialog before it is started.
    std::function<void()> beforeStart;
    bool deleteOffered = false;
};

class FrameTransferTest : public MainWindowTestCase
{
protected:
    FrameTransferTest()
        : MainWindowTestCase({"routs", "routmechs", "devices", "mechmeasures", "archivescalar"}, Settings())
    {
    }

    // Settings in memory, which each test gives before the window opens; the window is not shown.
    static MainWindowSettings Settings()
    {
        MainWindowSettings settings;
        settings.application.clear();
        settings.show = false;
        return settings;
    }

    void SetUp() override
    {
        MainWindowTestCase::SetUp();
        if (HasFatalFailure())
            return;
        plant.Tree(1, "Plant");
        plant.NodeType(1, 0, "Plant", "container", "fixture_node").Long("A plant");
        plant.Node(10, 0, 1, "Plant");
        plant.Machine(31, "M1").Set("rot_speed", 1500);
        plant.Point(31, "P1").Set("tag_id", 101);
        plant.Point(31, "P2").Set("tag_id", 102);
        StorePlant();
        Sql("INSERT INTO devices (ID, ShortName, LongName, Driver, Type) VALUES "
            "(1, 'FX', 'Fixture collector', 'fixture_collector', 0), (2, 'OT', 'Other', 'fixture_collector', "
            "0), "
            "(3, 'NO', 'Broken', 'no_such_collector', 0)");
        // 44 has no device row.
        Sql("INSERT INTO routs (ID, dev_id, ShortName) VALUES (41, 1, 'R1'), (42, 2, 'R2'), (43, 1, 'R3'), "
            "(44, 7, 'R4'), (45, 3, 'R5')");
        Sql("INSERT INTO routmechs (rout_id, mech_id) VALUES (41, 31), (42, 31), (43, 31), (45, 31)");
    }

    // The routes list as the routes' own commands fill it; rows are selected as given.
    void ListRoutes(const std::vector<std::pair<long, bool>>& rows)
    {
        wxListCtrl* list = frame->GetRoutesList();
        list->DeleteAllItems();
        for (const auto& [id, selected] : rows)
        {
            const long row = list->InsertItem(list->GetItemCount(), wxString::Format("%ld", id));
            list->SetItemData(row, id);
            list->SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        }
    }

    static wxString Calls() { return wxConfigBase::Get()->Read("/FixtureCollector/Calls", wxString()); }
};

TEST_F(FrameTransferTest, LoadHandsTheSelectedRoutesOfTheFirstRoutesCollectorOver)
{
    UseMemorySettings("");
    ASSERT_NE(OpenFrame(), nullptr);
    wxListCtrl* list = frame->GetRoutesList();
    // The command and a row of the list activated (double click or Enter), as the list sends it.
    const struct
    {
        const char* name;
        std::function<void()> load;
    } ways[] = {{"command 2003",
                 [this]
                 {
                     wxCommandEvent load(wxEVT_MENU, ID_MAIN_ROUTE_LOAD);
                     frame->GetEventHandler()->ProcessEvent(load);
                 }},
                {"row activated", [list]
                 {
                     wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
                     activated.SetEventObject(list);
                     list->GetEventHandler()->ProcessEvent(activated);
                 }}};
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.name);
        wxConfigBase::Get()->DeleteEntry("/FixtureCollector/Calls");
        ListRoutes({{41, true}, {42, true}, {41, false}, {43, true}});
        TransferAnswers answers;
        way.load();
        EXPECT_TRUE(answers.TransferShown());
        EXPECT_TRUE(answers.Messages().empty());
        // Routes 41 and 43 with the machine's two points each; route 42 is the other collector's.
        EXPECT_EQ(Calls(), "Open();BeforePut(0);Put(0,0);Put(0,1);BeforePut(1);Put(1,0);Put(1,1);Close();");
    }
}

TEST_F(FrameTransferTest, LoadWithoutARouteOrCollectorSaysSo)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<long, bool>> rows;
        const char* message;
    } cases[] = {
        {"nothing selected", {{41, false}}, nullptr},
        {"route without a device", {{44, true}}, "No machines in the route!\nFill route and try again."},
        {"module missing", {{45, true}}, "Can't load device \"Broken\""},
        {"no machines of the collector", {{41, false}, {42, false}}, nullptr},
    };
    UseMemorySettings("");
    ASSERT_NE(OpenFrame(), nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ListRoutes(c.rows);
        TransferAnswers answers;
        frame->DoLoadDevice();
        EXPECT_FALSE(answers.TransferShown());
        if (c.message)
            EXPECT_EQ(answers.Messages(), std::vector<wxString>{c.message});
        else
            EXPECT_TRUE(answers.Messages().empty());
    }
}

TEST_F(FrameTransferTest, UnloadStoresThroughTheSummaryAndThenOffersToClearTheInstrument)
{
    // Both records belong to machine M1; a third one, of machine M2, is not in the plant.
    UseMemorySettings("[SettingsUI]\nDefault collector=1\n[FixtureCollector]\nUnload=0002\n");
    ASSERT_NE(OpenFrame(), nullptr);
    TransferAnswers answers;
    wxCommandEvent unload(wxEVT_RIBBONBUTTONBAR_CLICKED, ID_MAIN_ROUTE_UNLOAD);
    frame->GetEventHandler()->ProcessEvent(unload);
    EXPECT_TRUE(answers.TransferShown());
    EXPECT_TRUE(answers.SummaryShown());
    EXPECT_TRUE(answers.deleteOffered);
    EXPECT_EQ(log.Errors(),
              (std::vector<wxString>{"Can't find machine \"M2\"!", "Can't find machine \"M2\"!"}));
}

TEST_F(FrameTransferTest, AnUnloadOverALostConnectionKeepsTheInstrumentsDataAndTheWindow)
{
    UseMemorySettings("[SettingsUI]\nDefault collector=1\n[FixtureCollector]\nUnload=00\n");
    ASSERT_NE(OpenFrame(), nullptr);
    wxDb* frameDb = frameConnection->GetDb();
    SQLINTEGER id = 0;
    SQLLEN length = 0;
    ASSERT_TRUE(frameDb->ExecSql("SELECT CONNECTION_ID()") && frameDb->GetNext() &&
                frameDb->GetData(1, SQL_C_SLONG, &id, sizeof(id), &length));
    frameDb->CommitTrans();
    TransferAnswers answers;
    // The server drops the window's connection while the transfer dialog is open.
    answers.beforeStart = [this, id] { Sql("KILL ?", wxDbParams().AddLong(id)); };
    frame->DoUnloadDevice();
    EXPECT_TRUE(answers.TransferShown());
    EXPECT_TRUE(answers.SummaryShown());
    EXPECT_FALSE(answers.deleteOffered);
    EXPECT_TRUE(log.HasErrorContaining("Storing the measurements failed at record 1 of 2"));
    EXPECT_FALSE(Calls().Contains("DeleteRoutes"));
    EXPECT_FALSE(frame->IsBeingDeleted());
}

TEST_F(FrameTransferTest, UnloadWithoutADefaultCollectorDoesNothing)
{
    UseMemorySettings("[FixtureCollector]\nUnload=00\n");
    ASSERT_NE(OpenFrame(), nullptr);
    TransferAnswers answers;
    frame->DoUnloadDevice();
    EXPECT_FALSE(answers.TransferShown());
    EXPECT_TRUE(answers.Messages().empty());
}
} // namespace
