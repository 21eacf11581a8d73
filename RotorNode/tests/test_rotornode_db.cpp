// The machine node's writes: inserting with the text id prompt and deleting every row of a machine.

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/tests/machine_test_case.h"
#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "testsupport/log_capture.h"
#include "wxDbVibro/connection/db_columns.h"

#include <gtest/gtest.h>

namespace
{
// Exercises inserting, reading and deleting a machine through the node and then checks the tables
// with Count. A test builds a wxRotorNode with InitNode, passing 0 for a new machine or the ID
// that StoreMachine returned, calls the node and commits or rolls back before it counts rows.
// Insert has three outcomes here: 1 for a stored machine, -1 when the user gives up the text id,
// and wxDB_FAILURE when the ID is already taken. The prompt is a static hook of the node class, so
// it outlives the node that used it and TearDown has to clear it.
class MachineWrite : public MachineTestCase
{
protected:
    std::unique_ptr<wxTreeNodeBase> NewNode() override { return std::make_unique<wxRotorNode>(); }

    void TearDown() override
    {
        // The prompts installed by the tests capture local variables by reference. Left in place,
        // one would be called after those variables are gone.
        wxRotorNode::SetTextPrompt(nullptr);
        MachineTestCase::TearDown();
    }
};

TEST_F(MachineWrite, ATakenTextIdIsAskedForUntilItIsUnique)
{
    ASSERT_NE(StoreMachine("P1", {Point("1")}), 0u);
    std::vector<wxString> asked;
    // The first answer is as taken as the original text, the second is free, so the node has to
    // ask exactly twice.
    std::vector<wxString> answers = {"P1", "P2"};
    wxRotorNode::SetTextPrompt(
        [&](const wxString& caption, const wxString& message, wxString& text, int maxLength)
        {
            EXPECT_EQ(caption, "Warning");
            EXPECT_EQ(maxLength, 5);
            EXPECT_TRUE(message.Contains("1-5 symbols"));
            // The incoming text is recorded before it is overwritten. Its count after the push
            // selects the answer: the first call returns answers[0], "P1", and the second
            // answers[1], "P2".
            asked.push_back(text);
            text = answers[asked.size() - 1];
            return true;
        });
    wxRotorNode node;
    ASSERT_TRUE(InitNode(node, 0));
    StringToDbBuffer(*node.GetMachine(), "P1", node.GetMachine()->TextID);
    // The position in this list, counted from 0, becomes part of the tag names: point "2" is at
    // index 1 and gets the spectrum tag ending in _V_1S.
    node.GetMachine()->GetPoints() = {Point("1"), Point("2")};
    ASSERT_EQ(node.Insert(), 1);
    ASSERT_TRUE(db->CommitTrans());
    // The second "P1" is the rejected answer, offered again as the starting text.
    EXPECT_EQ(asked, (std::vector<wxString>{"P1", "P1"}));
    // Insert puts the new ID into the tree row. The machine row, its points and its tag names all
    // carry the same number.
    const SQLUINTEGER id = node.m_treeRow->ID;
    EXPECT_EQ(Count("machinery", "ID=? AND TextID='P2'", wxDbParams().AddULong(id)), 1);
    EXPECT_EQ(Count("mechpoints", "mech_id=?", wxDbParams().AddULong(id)), 2);
    // The point in memory must hold the ID of the tag that was really stored, since later writes
    // through the same node would use it.
    EXPECT_EQ(node.GetMachine()->GetPoint(1).spTagId, TagId(wxString::Format("%u_V_1S", id)));
}

TEST_F(MachineWrite, GivingUpTheTextIdCancelsTheInsert)
{
    ASSERT_NE(StoreMachine("P1", {}), 0u);
    struct sCase
    {
        const char* name;
        bool confirmed;
        const char* answer;
    };
    // "P9" is free, so in the first case nothing but the false return can stop the insert. In the
    // second case the prompt is confirmed and the empty text alone has to count as giving up.
    for (const sCase& c : {sCase{"cancelled", false, "P9"}, sCase{"empty text", true, ""}})
    {
        SCOPED_TRACE(c.name);
        wxRotorNode::SetTextPrompt(
            [&](const wxString&, const wxString&, wxString& text, int)
            {
                text = c.answer;
                return c.confirmed;
            });
        wxRotorNode node;
        ASSERT_TRUE(InitNode(node, 0));
        StringToDbBuffer(*node.GetMachine(), "P1", node.GetMachine()->TextID);
        EXPECT_EQ(node.Insert(), -1);
        // The tree row's ID must be back at 0, as for a node that was never stored.
        EXPECT_EQ(node.m_treeRow->ID, 0u);
        ASSERT_TRUE(db->RollbackTrans());
    }
    // The condition 1 holds for every row, so this counts the whole table: the machine stored at
    // the start and nothing from the two attempts.
    EXPECT_EQ(Count("machinery", "1"), 1);
}

TEST_F(MachineWrite, AnIdHeldByRowsOfAnotherClientIsReportedAndNoTextIdIsAskedFor)
{
    struct sCase
    {
        const char* name;
        const char* stray;
    };
    // The node's tree row gets ID 500; another client left rows holding it.
    const sCase cases[] = {{"machine row", "INSERT INTO machinery (ID, TextID) VALUES (500, 'Stray')"},
                           {"equipment row", "INSERT INTO equipments (ID) VALUES (500)"}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both cases claim ID 500, so whatever the case before left in these tables has to go
        // first. Otherwise the second case could fail on the machine row of the first.
        Sql("DELETE FROM treetable");
        Sql("DELETE FROM machinery");
        Sql("DELETE FROM equipments");
        // A new node takes the ID after the largest one.
        Sql("INSERT INTO treetable (ID, ParentID, NodeTypeID, ShortName, TreeID) VALUES (499, 0, 4, 'Other', "
            "1)");
        Sql(c.stray);
        int asked = 0;
        // The prompt gives up on its third call. If the node took the ID conflict for a taken text
        // id, the test would end with asked at 3 instead of looping forever.
        wxRotorNode::SetTextPrompt(
            [&](const wxString&, const wxString&, wxString& text, int)
            {
                text = wxString::Format("P%d", ++asked);
                return asked < 3;
            });
        wxRotorNode node;
        ASSERT_TRUE(InitNode(node, 0));
        StringToDbBuffer(*node.GetMachine(), "P1", node.GetMachine()->TextID);
        // The capture has to exist before Insert, which logs the error.
        const LogCapture log;
        EXPECT_EQ(node.Insert(), wxDB_FAILURE);
        db->RollbackTrans();
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(log.HasErrorContaining("ID 500 is taken by rows of another machine"));
        EXPECT_EQ(Count("machinery", "TextID='P1'"), 0);
    }
}

TEST_F(MachineWrite, TheNodeShowsItsLatestMeasurementAndControlDate)
{
    const SQLUINTEGER id = StoreMachine("P1", {Point("1"), Point("2")});
    ASSERT_NE(id, 0u);
    wxRotorNode node;
    ASSERT_TRUE(InitNode(node, id));
    // Without a measurement the texts are empty rather than zero or today's date, and the state
    // has a value of its own.
    EXPECT_EQ(node.GetValueText(), "");
    EXPECT_EQ(wxString(node.GetValue("DATE_CTRL")), "");
    EXPECT_EQ(wxString(node.GetValue("COLOR_DATE_CTRL")), "");
    EXPECT_EQ(node.GetState(), 142);
    // One value for each point, in point order. The node later shows 5.0, the larger of the two.
    ASSERT_TRUE(node.GetMachine()->AddMeasure(wxDateTime(15, wxDateTime::Mar, 2026, 9), {2.0, 5.0}, "route",
                                              "team", "Collector", 1));
    ASSERT_TRUE(db->CommitTrans());

    // A second node object, so that the values checked below come from the database and not from
    // the memory of the node that added the measurement.
    wxRotorNode stored;
    ASSERT_TRUE(InitNode(stored, id));
    ASSERT_TRUE(stored.RefreshState());
    EXPECT_EQ(stored.GetState(), 2);
    EXPECT_EQ(stored.GetValueText(), "5.0");
    EXPECT_EQ(stored.GetUnitText(), "mm/s");
    // Not in good state: the shorter period of 7 days.
    EXPECT_EQ(wxString(stored.GetValue("DATE_CTRL")), wxDateTime(22, wxDateTime::Mar, 2026).Format("%x"));
    EXPECT_EQ(wxString(stored.GetValue("COLOR_DATE_CTRL")), "#FF0000");
    EXPECT_EQ(wxString(stored.GetValue("TextID")), "P1");
    // An unknown key gives an empty text here, while GetProperty below reports an unknown name
    // through its return value.
    EXPECT_EQ(wxString(stored.GetValue("no such key")), "");
    wxVariant value;
    ASSERT_TRUE(stored.GetProperty("PointsCount", value));
    EXPECT_EQ(value.GetLong(), 2);
    EXPECT_FALSE(stored.GetProperty("Points", value));
}

TEST_F(MachineWrite, DeleteLeavesNoRowOfTheMachineAndItsIdCanBeUsedAgain)
{
    // Stored first on purpose: the machine to be deleted then has the largest tree ID, which the
    // last check needs. This one also shows that rows of other machines survive.
    const SQLUINTEGER kept = StoreMachine("K1", {Point("1")});
    const SQLUINTEGER id = StoreMachine("P1", {Point("1"), Point("2")});
    ASSERT_NE(id, 0u);
    {
        wxRotorNode node;
        ASSERT_TRUE(InitNode(node, id));
        ASSERT_TRUE(node.GetMachine()->AddMeasure(wxDateTime(15, wxDateTime::Mar, 2026, 9), {2.0, 5.0},
                                                  "route", "team", "Collector", 1));
        ASSERT_TRUE(db->CommitTrans());
    }
    const SQLUINTEGER spectrum = TagId(wxString::Format("%u_V_0S", id));
    Sql("INSERT INTO archivevector (TAGID, Time, Size) VALUES (?, '2026-03-15 09:00:00', 0)",
        wxDbParams().AddULong(spectrum));
    Sql("INSERT INTO invalues (TAGID, Time, Value) VALUES (?, '2026-03-15 09:00:00', 2)",
        wxDbParams().AddULong(TagId(wxString::Format("%u_V_0", id))));
    Sql("INSERT INTO taggroups (ShortName, LongName, Type) VALUES (?, 'Oil', 0)",
        wxDbParams().AddText(wxString::Format("%u_P_Oil", id)));
    // LastId refers to the group inserted just above, so no other insert may come between the two
    // statements.
    Sql("INSERT INTO taganaloggroups (GroupID) VALUES (?)", wxDbParams().AddULong(LastId()));
    Sql("INSERT INTO mnemo (ID, TagID, ShortName) VALUES (?, ?, 'value')",
        wxDbParams().AddULong(id).AddULong(spectrum));
    // Both machines are on the same route, so deleting by route instead of by machine would also
    // remove the kept one's row.
    Sql("INSERT INTO routmechs (rout_id, mech_id) VALUES (1, ?), (1, ?)",
        wxDbParams().AddULong(id).AddULong(kept));
    for (const char* reports : {"offroutedata", "balancingdata", "centeringdata"})
        Sql(wxString("INSERT INTO ") + reports + " (MechID, Time) VALUES (?, NOW()), (?, NOW())",
            wxDbParams().AddULong(id).AddULong(kept));

    // Its thermography: a zone with its group and tags, a thermogram in it with its rated values, and one
    // without zone with a photo.
    wxDbMechTermoConf zone(db, true);
    zone.ClearMemberVars();
    zone.mech_id = id;
    ASSERT_EQ(zone.CreateZoneTags(), wxDB_SUCCESS);
    // The first pass uses the ID that CreateZoneTags gave the zone, the second 0 for a thermogram
    // without zone. The cast gives both list elements the same type, which the loop's braced list
    // requires.
    for (const SQLUINTEGER conf : {zone.ID, SQLUINTEGER(0)})
    {
        wxDbMechTermoData thermogram(db, true);
        thermogram.ClearMemberVars();
        thermogram.mech_id = id;
        thermogram.conf_id = conf;
        thermogram.SetDate(wxDateTime(16, wxDateTime::Mar, 2026, 9));
        ASSERT_TRUE(thermogram.InsertNew());
        // Rated values can be archived only where a zone supplies the tags for them.
        EXPECT_EQ(thermogram.ArchiveZoneValues(), conf != 0);
        if (conf == 0)
            Sql("INSERT INTO termophoto (ID, size) VALUES (?, 0)", wxDbParams().AddULong(thermogram.ID));
    }
    ASSERT_TRUE(db->CommitTrans());
    // This group is named after the zone's ID, not the machine's, so the search by the machine's
    // prefix in the table below does not find it and it needs a check of its own.
    const wxDbParams byZoneGroup = wxDbParams().AddText(wxString::Format("%u_T", zone.ID));

    wxRotorNode node;
    ASSERT_TRUE(InitNode(node, id));
    ASSERT_TRUE(node.Delete());
    ASSERT_TRUE(db->CommitTrans());

    const wxDbParams byId = wxDbParams().AddULong(id);
    // Each condition has exactly one placeholder because the same parameter, the machine ID, is
    // bound to all of them. Where a table has no column for the machine, ?<>0 merely consumes it.
    // The archive tables are searched for rows whose tag no longer exists, as the deleted tags
    // cannot be looked up any more. In the LIKE pattern the underscore is escaped: unescaped, it
    // would stand for any character, and ID 1 would also match a group of machine 12.
    const struct
    {
        const char* table;
        const char* where;
    } rows[] = {
        {"treetable", "ID=?"},
        {"machinery", "ID=?"},
        {"mechpoints", "mech_id=?"},
        {"tags", "EquipmentID=?"},
        {"mechmeasures", "MechID=?"},
        {"mnemo", "ID=?"},
        {"equipments", "ID=?"},
        {"routmechs", "mech_id=?"},
        {"taggroups", "ShortName LIKE CONCAT(?, '\\_%')"},
        {"archivescalar", "TAGID NOT IN (SELECT ID FROM tags) AND ?<>0"},
        {"archivevector", "TAGID NOT IN (SELECT ID FROM tags) AND ?<>0"},
        {"invalues", "TAGID NOT IN (SELECT ID FROM tags) AND ?<>0"},
        {"taganaloggroups", "GroupID NOT IN (SELECT ID FROM taggroups) AND ?<>0"},
        {"offroutedata", "MechID=?"},
        {"balancingdata", "MechID=?"},
        {"centeringdata", "MechID=?"},
        {"termoconf", "mech_id=?"},
        {"termodata", "mech_id=?"},
        {"termophoto", "?<>0"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Count(row.table, row.where, byId), 0) << row.table;
    EXPECT_EQ(Count("taggroups", "ShortName=?", byZoneGroup), 0);
    // The other machine shared the route and the report inserts with the deleted one, so its
    // single rows prove that the deletes were limited to one machine.
    EXPECT_EQ(Count("routmechs", "mech_id=?", wxDbParams().AddULong(kept)), 1);
    EXPECT_EQ(Count("mechpoints", "mech_id=?", wxDbParams().AddULong(kept)), 1);
    EXPECT_EQ(Count("offroutedata", "MechID=?", wxDbParams().AddULong(kept)), 1);

    // The newest machine is gone, so the next one takes its tree ID and may take its text id.
    EXPECT_EQ(StoreMachine("P1", {Point("1")}), id);
}
} // namespace
