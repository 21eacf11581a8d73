// A test of equipment nodes over the private server: the equipment node type on table plantparams, the
// host's tree-table object, the parameter rows of a node as stored, and triggers and a broken view that make
// the server refuse parameter writes and reads.
#pragma once

#include "PlantNode/tests/parameters.h"
#include "RotorNode/nodebase/treenodebase.h"
#include "platform/odbc/statement.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_treetable.h"

#include <memory>

class PlantTestCase : public VibroTestCase
{
public:
    enum class Refusal
    {
        // Every parameter row named "refused".
        Insert,
        // Every deletion of parameter rows.
        Delete
    };

protected:
    static constexpr SQLUINTEGER kNodeTypeId = 7;
    static constexpr SQLUINTEGER kTreeId = 1;

    PlantTestCase() : VibroTestCase({"plantparams", "container"}) {}

    void SetUp() override
    {
        VibroTestCase::SetUp();
        if (HasFatalFailure())
            return;
        AddNodeType("plantparams");
        hostTree = std::make_unique<wxDbVibroTr>(db, "treetable", true);
        hostTree->TreeID = kTreeId;
    }

    void TearDown() override
    {
        if (db)
        {
            for (const char* trigger : {"plantparams_no_insert", "plantparams_no_delete"})
                db->ExecSql(wxString("DROP TRIGGER IF EXISTS ") + trigger);
            db->ExecSql("DROP VIEW IF EXISTS plantparams_broken");
            db->ExecSql("DROP TABLE IF EXISTS plantparams_gone");
        }
        nodeType.reset();
        hostTree.reset();
        VibroTestCase::TearDown();
    }

    // The equipment node type with its parameters in table (which need not be a table name at all), as
    // the current row of the shared node-type object.
    void AddNodeType(const wxString& table)
    {
        nodeType.reset();
        Sql("DELETE FROM nodetypes");
        plant.NodeType(kNodeTypeId, 0, "Equipment", table, "PlantNode")
            .Long("Plant equipment")
            .Set("TypeID", 1);
        StorePlant();
        nodeType = std::make_unique<wxDbVibroNT>(db, false);
        nodeType->SetWhereClause("ID=?", wxDbParams().AddULong(kNodeTypeId));
        ASSERT_TRUE(nodeType->Query() && nodeType->GetNext());
    }

    void Refuse(Refusal refusal)
    {
        if (refusal == Refusal::Insert)
            Sql("CREATE TRIGGER plantparams_no_insert BEFORE INSERT ON plantparams FOR EACH ROW "
                "IF NEW.Name = 'refused' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
        else
            Sql("CREATE TRIGGER plantparams_no_delete BEFORE DELETE ON plantparams FOR EACH ROW "
                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    }

    // A parameter table that exists but cannot be read: a view of a table that is gone. Its name.
    wxString BrokenParameterTable()
    {
        Sql("CREATE TABLE plantparams_gone (ID INT UNSIGNED, Name VARCHAR(82), Value VARCHAR(254))");
        Sql("CREATE VIEW plantparams_broken AS SELECT ID, Name, Value FROM plantparams_gone");
        Sql("DROP TABLE plantparams_gone");
        return "plantparams_broken";
    }

    // The stored rows of node id, in the order the server returns them to a query without ordering.
    Parameters StoredRows(SQLUINTEGER id, const wxString& table = "plantparams")
    {
        Parameters rows;
        EXPECT_TRUE(
            db->ExecSql("SELECT Name, Value FROM " + table + " WHERE ID=?", wxDbParams().AddULong(id)));
        wxString name;
        wxString value;
        while (db->GetNext() && db->GetStatement().GetText(1, name) && db->GetStatement().GetText(2, value))
            rows.emplace_back(name, value);
        return rows;
    }

    wxString StoredShortName(SQLUINTEGER id)
    {
        wxString name;
        EXPECT_TRUE(db->ExecSql("SELECT ShortName FROM treetable WHERE ID=?", wxDbParams().AddULong(id)));
        if (db->GetNext())
            db->GetStatement().GetText(1, name);
        return name;
    }

    std::unique_ptr<wxDbVibroNT> nodeType;
    std::unique_ptr<wxDbVibroTr> hostTree;
};
