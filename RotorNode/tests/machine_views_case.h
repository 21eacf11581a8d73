// The machine views over the private server: a machine node of two points (the first with a spectrum and
// waveform, the second with a spectrum and an envelope spectrum), a frame to hold its windows, states with
// colours, and route measurements stored through the machine record as the routes page stores them.
#pragma once

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/tests/machine_test_case.h"
#include "platform/odbc/timestamp.h"
#include "testsupport/memory_config.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxUtils/program_folder.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <memory>
#include <vector>

class MachineViewsCase : public MachineTestCase
{
protected:
    static void SetUpTestSuite() { SetProgramFolder(KESTRON_PROGRAM_DIR); }
    std::unique_ptr<wxTreeNodeBase> NewNode() override { return std::make_unique<wxRotorNode>(); }

    MachineViewsCase() : MachineTestCase({"scalarstates", "colors", "bearnmarks"}) {}

    void SetUp() override
    {
        MachineTestCase::SetUp();
        if (HasFatalFailure())
            return;
        // Normal green, warning yellow, alarm red (colours as Windows keeps them: blue, green, red bytes).
        Sql("INSERT INTO colors (ID, ShortName, RGB) VALUES (1, 'green', 65280), (2, 'yellow', 65535), "
            "(3, 'red', 255)");
        Sql("INSERT INTO scalarstates (ID, ShortName, LongName, ColorID) VALUES (0, 'N', 'Normal', 1), "
            "(2, 'W', 'Warning', 2), (8, 'A', 'Alarm', 3)");
        sMechPoint envelope = Point("2");
        envelope.trTagId = 0;
        envelope.espTagId = envelopeGroup;
        machineId = StoreMachine("P1", {Point("1"), envelope});
        ASSERT_NE(machineId, 0u);
        Reload();
        parent = new wxFrame(nullptr, wxID_ANY, "Machine");
    }

    void TearDown() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        wxTheApp->ProcessIdle();
        node.reset();
        MachineTestCase::TearDown();
    }

    // The node read anew from the database.
    void Reload()
    {
        node = MakeNode(machineId);
        ASSERT_TRUE(node);
    }

    wxRotorNode& Node() { return static_cast<wxRotorNode&>(*node); }
    wxDbMechanism& Machine() { return *Node().GetMachine(); }

    // A measurement at time with one value per point, stored and committed as the routes page adds one;
    // its ID.
    SQLUINTEGER Measure(const wxDateTime& time, const std::vector<double>& values,
                        const wxString& comment = "", int isFirst = 0)
    {
        wxDbMechMeas row(db, true);
        row.ClearMemberVars();
        row.Time = DateTimeToColumn(time);
        row.IsFirst = isFirst;
        row.SetComment(comment);
        EXPECT_TRUE(Machine().StoreMeasurement(row, values)) << vibro->GetLastError();
        EXPECT_TRUE(db->CommitTrans());
        return row.ID;
    }

    static wxDateTime Day(int day, int hour = 10)
    {
        return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Mar, 2026,
                          static_cast<wxDateTime::wxDateTime_t>(hour), 0, 0);
    }

    MemoryConfig config;
    SQLUINTEGER machineId = 0;
    std::unique_ptr<wxTreeNodeBase> node;
    wxFrame* parent = nullptr;
};
