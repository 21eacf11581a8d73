// The main window's load and unload commands with the tests' stand-in collector and its real transfer
// dialog: which routes reach the collector, the messages of a route or collector that cannot be had, and
// an unload whose store fails leaving the instrument's data where it is.
#include "main/dbconfigframe.h"

#include "devices/route/devicemdlg.h"
#include "main/route_get_dlg.h"
#include "testsupport/dialogs.h"
#include "testsupport/log_capture.h"
#include "testsupport/memory_config.h"
#include "testsupport/vibro_test_case.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

namespace
{
// Runs the dialogs of a transfer without showing them: the transfer dialog is started once and closed,
// the summary confirmed, message boxes answered with OK; what they showed is kept.
class TransferAnswers : public wxModalDialogHook
{
public:
    TransferAnswers() { Register(); }
    ~TransferAnswers() override { Unregister(); }

    // Runs in the transfer dialog before it is started.
    std::function<void()> beforeStart;
    std::vector<wxString> messages;
    bool transferShown = false;
    bool summaryShown = false;
    bool deleteOffered = false;
    wxString state;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        {
            messages.push_back(box->GetMessage());
            return wxID_OK;
        }
        if (dynamic_cast<wxRouteGetDlg*>(dialog))
        {
            summaryShown = true;
            return wxID_OK;
        }
        auto* transfer = dynamic_cast<wxDeviceMDlg*>(dialog);
        if (!transfer)
            return wxID_NONE;
        transferShown = true;
        if (beforeStart)
            beforeStart();
        ClickButton(*transfer, wxID_OK);
        deleteOffered = transfer->GetDeleteButton() && transfer->GetDeleteButton()->IsEnabled();
        state = transfer->GetStateField()->GetValue();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class FrameTransferTest : public VibroTestCase
{
protected:
    FrameTransferTest()
        : VibroTestCase({"treetable", "nodetypes", "trees", "routs", "routmechs", "devices", "machinery",
                         "mechpoints", "mechmeasures", "archivescalar"})
    {
    }

    void SetUp() override
    {
        VibroTestCase::SetUp();
        if (HasFatalFailure())
            return;
        SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
        Sql("INSERT INTO trees (ID, ShortName, LongName, TableName, HasState, Type) VALUES "
            "(1, 'Plant', '', 'treetable', 0, 2)");
        Sql("INSERT INTO nodetypes (ID, TypeID, ParentID, ShortName, LongName, TableName, DllName) VALUES "
            "(1, 2, 0, 'Plant', 'A plant', 'container', 'fixture_node')");
        Sql("INSERT INTO treetable (ID, ParentID, NodeTypeID, ShortName, LongName, State, TreeID) VALUES "
            "(10, 0, 1, 'Plant', '', 0, 1)");
        Sql("INSERT INTO devices (ID, ShortName, LongName, Driver, Type) VALUES "
            "(1, 'FX', 'Fixture collector', 'fixture_collector', 0), (2, 'OT', 'Other', 'fixture_collector', "
            "0), "
            "(3, 'NO', 'Broken', 'no_such_collector', 0)");
        Sql("INSERT INTO machinery (ID, TextID, rot_speed) VALUES (31, 'M1', 1500)");
        Sql("INSERT INTO mechpoints (mech_id, TextID, tag_id) VALUES (31, 'P1', 101), (31, 'P2', 102)");
        // 44 has no device row.
        Sql("INSERT INTO routs (ID, dev_id, ShortName) VALUES (41, 1, 'R1'), (42, 2, 'R2'), (43, 1, 'R3'), "
            "(44, 7, 'R4'), (45, 3, 'R5')");
        Sql("INSERT INTO routmechs (rout_id, mech_id) VALUES (41, 31), (42, 31), (43, 31), (45, 31)");
        const TestDatabase& t = GetTestDatabase();
        frameConnection = std::make_unique<wxDbVibro>(
            wxString::FromUTF8(t.dataSource), wxString::FromUTF8(t.user), wxString::FromUTF8(t.password));
        ASSERT_NE(frameConnection->GetDb(), nullptr);
    }

    void TearDown() override
    {
        if (frame)
            frame->Close();
        wxTheApp->ProcessIdle();
        config.reset();
        VibroTestCase::TearDown();
        frameConnection.reset();
    }

    // The process configuration for the test, until the window has gone.
    void Configure(const wxString& text) { config = std::make_unique<MemoryConfig>(text); }

    wxDbConfigFrame* OpenFrame()
    {
        frame = new wxDbConfigFrame("Main window", frameConnection.get());
        EXPECT_TRUE(frame->IsBuilt());
        if (!frame->IsBuilt())
        {
            frame = nullptr;
            return nullptr;
        }
        return frame;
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

    std::unique_ptr<MemoryConfig> config;
    std::unique_ptr<wxDbVibro> frameConnection;
    wxDbConfigFrame* frame = nullptr;
    LogCapture log;
};

TEST_F(FrameTransferTest, LoadHandsTheSelectedRoutesOfTheFirstRoutesCollectorOver)
{
    Configure("");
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
        EXPECT_TRUE(answers.transferShown);
        EXPECT_TRUE(answers.messages.empty());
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
    Configure("");
    ASSERT_NE(OpenFrame(), nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ListRoutes(c.rows);
        TransferAnswers answers;
        frame->DoLoadDevice();
        EXPECT_FALSE(answers.transferShown);
        if (c.message)
            EXPECT_EQ(answers.messages, std::vector<wxString>{c.message});
        else
            EXPECT_TRUE(answers.messages.empty());
    }
}

TEST_F(FrameTransferTest, UnloadStoresThroughTheSummaryAndThenOffersToClearTheInstrument)
{
    // Both records belong to machine M1; a third one, of machine M2, is not in the plant.
    Configure("[SettingsUI]\nDefault collector=1\n[FixtureCollector]\nUnload=0002\n");
    ASSERT_NE(OpenFrame(), nullptr);
    TransferAnswers answers;
    wxCommandEvent unload(wxEVT_RIBBONBUTTONBAR_CLICKED, ID_MAIN_ROUTE_UNLOAD);
    frame->GetEventHandler()->ProcessEvent(unload);
    EXPECT_TRUE(answers.transferShown);
    EXPECT_TRUE(answers.summaryShown);
    EXPECT_TRUE(answers.deleteOffered);
    EXPECT_EQ(log.Errors(),
              (std::vector<wxString>{"Can't find machine \"M2\"!", "Can't find machine \"M2\"!"}));
}

TEST_F(FrameTransferTest, AnUnloadOverALostConnectionKeepsTheInstrumentsDataAndTheWindow)
{
    Configure("[SettingsUI]\nDefault collector=1\n[FixtureCollector]\nUnload=00\n");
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
    EXPECT_TRUE(answers.transferShown);
    EXPECT_TRUE(answers.summaryShown);
    EXPECT_FALSE(answers.deleteOffered);
    EXPECT_TRUE(log.HasErrorContaining("Storing the measurements failed at record 1 of 2"));
    EXPECT_FALSE(Calls().Contains("DeleteRoutes"));
    EXPECT_FALSE(frame->IsBeingDeleted());
}

TEST_F(FrameTransferTest, UnloadWithoutADefaultCollectorDoesNothing)
{
    Configure("[FixtureCollector]\nUnload=00\n");
    ASSERT_NE(OpenFrame(), nullptr);
    TransferAnswers answers;
    frame->DoUnloadDevice();
    EXPECT_FALSE(answers.transferShown);
    EXPECT_TRUE(answers.messages.empty());
}
} // namespace
