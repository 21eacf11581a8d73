// Machines over the private server: the machine node type on table machinery, the host's tree-table
// object, vector groups of each kind and acquisition sets, and machines stored through the node.
#pragma once

#include "RotorNode/nodebase/treenodebase.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_treetable.h"

#include <memory>
#include <string>
#include <vector>

class MachineTestCase : public VibroTestCase
{
protected:
    static constexpr SQLUINTEGER machineType = 4;
    static constexpr SQLUINTEGER hostTreeId = 1;
    // Vector groups: waveform, spectrum, a second spectrum sharing the first one's level set, envelope.
    static constexpr SQLUINTEGER waveformGroup = 101;
    static constexpr SQLUINTEGER spectrumGroup = 102;
    static constexpr SQLUINTEGER sharedLevelGroup = 103;
    static constexpr SQLUINTEGER envelopeGroup = 104;

    // extraTables: the further tables a suite fills, emptied as the others are.
    explicit MachineTestCase(const std::vector<std::string>& extraTables = {})
        : VibroTestCase(WithTables(extraTables))
    {
    }

    static std::vector<std::string> WithTables(const std::vector<std::string>& extraTables)
    {
        std::vector<std::string> tables = {"taggroups",       "taganaloggroups",    "tagvectorgroups",
                                           "vectlevels",      "equipments",         "archivescalar",
                                           "archivevector",   "mechmeasures",       "mnemo",
                                           "routmechs",       "invalues",           "units",
                                           "acquisitionsets", "vibrostandards",     "mechclasses",
                                           "mechtemplates",   "mechtemplatepoints", "offroutedata",
                                           "balancingdata",   "centeringdata",      "termopoints",
                                           "termophoto",      "termodata",          "termoconf"};
        tables.insert(tables.end(), extraTables.begin(), extraTables.end());
        return tables;
    }

    void SetUp() override
    {
        VibroTestCase::SetUp();
        if (HasFatalFailure())
            return;
        plant.NodeType(machineType, 0, "Machine", "machinery", "RotorNode")
            .Long("Rotating machine")
            .Set("IconID", 4);
        StorePlant();
        Sql("INSERT INTO units (ID, ShortName, LongName, Quantity) VALUES (1, 'm/s2', 'Acceleration', 'A'), "
            "(2, 'mm/s', 'Velocity', 'V'), (3, 'um', 'Displacement', 'S')");
        Sql("INSERT INTO vectlevels (ID, ShortName) VALUES (7, 'Pump levels')");
        Sql("INSERT INTO taggroups (ID, ShortName, LongName, Type) VALUES (101, 'W', 'Waveforms', 2), "
            "(102, 'S', 'Spectra', 2), (103, 'S2', 'Spectra of pumps', 2), (104, 'E', 'Envelope spectra', "
            "2)");
        Sql("INSERT INTO tagvectorgroups (GroupID, SubType, LevelID) VALUES (101, 0, 0), (102, 1, 7), "
            "(103, 1, 7), (104, 3, 0)");
        Sql("INSERT INTO acquisitionsets (ID, ShortName, Type) VALUES (1, 'Raw 1 kHz', 3), (2, 'Env', 1)");
        Sql("INSERT INTO vibrostandards (ID, Name) VALUES (0, 'By hand'), (1, 'ISO 10816')");
        Sql("INSERT INTO mechclasses (ID, ClassID, StandID, LongName, AVS, Hi, HiHi) VALUES "
            "(11, 1, 1, 'Small machines', 2, 1.8, 4.5), (12, 2, 1, 'Medium machines', 2, 2.8, 7.1)");
        nodeTypes = std::make_unique<wxDbVibroNT>(db, false);
        host = std::make_unique<wxDbVibroTr>(db, "treetable", false);
        host->TreeID = hostTreeId;
    }

    void TearDown() override
    {
        nodeTypes.reset();
        host.reset();
        VibroTestCase::TearDown();
    }

    void PositionType()
    {
        nodeTypes->SetWhereClause("ID=?", wxDbParams().AddULong(machineType));
        ASSERT_TRUE(nodeTypes->Query() && nodeTypes->GetNext());
    }

    // A new node of the machine type, before Init.
    virtual std::unique_ptr<wxTreeNodeBase> NewNode() = 0;

    // The machine record of a machine node, which it hands out under the key "TablePtr".
    static wxDbMechanism& MachineOf(wxTreeNodeBase& node)
    {
        return *reinterpret_cast<wxDbMechanism*>(const_cast<wchar_t*>(node.GetValue("TablePtr")));
    }

    // A machine node initialised for the stored machine id, or a new one for 0; null when Init failed.
    std::unique_ptr<wxTreeNodeBase> MakeNode(SQLUINTEGER id)
    {
        std::unique_ptr<wxTreeNodeBase> node = NewNode();
        if (!InitNode(*node, id))
            return nullptr;
        return node;
    }

    // Init of node for the stored machine id, or a new one for 0.
    bool InitNode(wxTreeNodeBase& node, SQLUINTEGER id)
    {
        PositionType();
        return node.Init(nodeTypes.get(), host.get(), static_cast<int>(id), nullptr);
    }

    // A point of a new machine whose spectrum and waveform go to the test's groups.
    static sMechPoint Point(const wxString& textId, SQLUINTEGER spectrum = spectrumGroup,
                            SQLUINTEGER waveform = waveformGroup)
    {
        sMechPoint point;
        point.textId = textId;
        point.name = "Point " + textId;
        point.spTagId = spectrum;
        point.trTagId = waveform;
        return point;
    }

    // A machine with points written through the node and committed; its ID.
    SQLUINTEGER StoreMachine(const wxString& textId, const std::vector<sMechPoint>& points, double rpm = 1500)
    {
        std::unique_ptr<wxTreeNodeBase> node = MakeNode(0);
        if (!node)
            return 0;
        wxDbMechanism& machine = MachineOf(*node);
        StringToDbBuffer(machine, textId, machine.TextID);
        machine.rot_speed = rpm;
        machine.Hi = 4.5;
        machine.HiHi = 7.1;
        machine.raw_acq_set_id = 1;
        machine.GetPoints() = points;
        node->SetShortName("Machine " + textId);
        if (node->Insert() != wxDB_SUCCESS || !db->CommitTrans())
            return 0;
        return node->m_treeRow->ID;
    }

    // The number of rows that where selects in table.
    long long Count(const wxString& table, const wxString& where, const wxDbParams& params = wxDbParams())
    {
        long long count = -1;
        SQLLEN length = 0;
        if (db->ExecSql("SELECT COUNT(*) FROM " + table + " WHERE " + where, params) && db->GetNext())
            db->GetData(1, SQL_C_SBIGINT, &count, sizeof(count), &length);
        return count;
    }

    // Statements this connection has prepared on the server and not closed.
    long long PreparedOnServer()
    {
        long long prepared = -1;
        SQLLEN length = 0;
        EXPECT_TRUE(db->ExecSql("SELECT SUM(IF(VARIABLE_NAME = 'COM_STMT_PREPARE', 1, -1) * VARIABLE_VALUE) "
                                "FROM information_schema.SESSION_STATUS "
                                "WHERE VARIABLE_NAME IN ('COM_STMT_PREPARE', 'COM_STMT_CLOSE')") &&
                    db->GetNext());
        db->GetData(1, SQL_C_SBIGINT, &prepared, sizeof(prepared), &length);
        return prepared;
    }

    // The ID of the tag named name, 0 when there is none.
    SQLUINTEGER TagId(const wxString& name)
    {
        SQLUINTEGER id = 0;
        SQLLEN length = 0;
        if (db->ExecSql("SELECT ID FROM tags WHERE ShortName=?", wxDbParams().AddText(name)) && db->GetNext())
            db->GetData(1, SQL_C_ULONG, &id, sizeof(id), &length);
        return id;
    }

    std::unique_ptr<wxDbVibroNT> nodeTypes;
    std::unique_ptr<wxDbVibroTr> host;
};
