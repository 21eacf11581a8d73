// The node-tree tables: trees and node types as stored, tree tables of any name, and an Update that writes
// only a node's names and pictures.

#include "platform/odbc/connection.h"
#include "testsupport/log_capture.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_trees.h"
#include "wxDbVibro/tree/db_treetable.h"

#include <gtest/gtest.h>

namespace
{
// Fixture with a second tree table, treetable_test, made with the structure of treetable, so a
// test can write to one and compare it with the other.
class NodeTree : public VibroTestCase
{
protected:
    NodeTree() : VibroTestCase({}) {}

    void SetUp() override
    {
        VibroTestCase::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before Sql uses the connection.
        if (!HasFatalFailure())
            Sql("CREATE TABLE IF NOT EXISTS treetable_test LIKE treetable");
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when db can still be null.
        if (db)
            db->ExecSql("DROP TABLE IF EXISTS treetable_test");
        VibroTestCase::TearDown();
    }
};

TEST_F(NodeTree, TreesAndNodeTypesReadAsStored)
{
    plant.Tree(3, "Plant").Long("The whole plant").Set("TableName", "treetable_test").Set("HasState", 1);
    plant.NodeType(5, 0, "Machine", "machinery", "RotorNode").Long("Rotating machine").Set("IconID", 11);
    StorePlant();
    wxDbVibroTrees trees(db, false);
    ASSERT_TRUE(trees.Query());
    ASSERT_TRUE(trees.GetNext());
    EXPECT_EQ(trees.ID, 3u);
    EXPECT_EQ(trees.GetShortName(), "Plant");
    EXPECT_EQ(DbCharToString(trees, trees.TableName), "treetable_test");
    EXPECT_EQ(trees.HasState, 1);
    // The test passes no Type, so this 2, like the TypeID below, comes from the defaults of the
    // stored row.
    EXPECT_EQ(trees.Type, 2);

    wxDbVibroNT types(db, false);
    ASSERT_TRUE(types.Query());
    ASSERT_TRUE(types.GetNext());
    EXPECT_EQ(types.IconID, 11u);
    EXPECT_EQ(types.TypeID, 2u);
    EXPECT_EQ(types.ParentID, 0u);
    EXPECT_EQ(DbCharToString(types, types.DllName), "RotorNode");

    // The tree's own table by the name its row gives.
    wxDbVibroTr tree(db, DbCharToString(trees, trees.TableName), false);
    EXPECT_TRUE(tree.IsOpen());
    // Sixteen is also the number of values in the full-row INSERT of the update test below.
    EXPECT_EQ(tree.GetNumberOfColumns(), 16u);
}

TEST_F(NodeTree, AFreshTreeTableReadsZeroEverywhere)
{
    const wxDbVibroTr tree(db, "treetable", true);
    // No Query has run, so these are the values the constructor leaves behind.
    EXPECT_EQ(tree.ID + tree.ParentID + tree.NodeTypeID + tree.State + tree.TreeID + tree.ImageID +
                  tree.IconID,
              0u);
    // An OR is zero only when all its operands are, so one comparison covers the whole group.
    EXPECT_EQ(tree.PosX | tree.PosY | tree.PtrX | tree.PtrY, 0);
    EXPECT_EQ(tree.FgColor | tree.BgColor, 0u);
    EXPECT_EQ(tree.ShortName[0] | tree.LongName[0] | tree.Font[0], 0);
}

TEST_F(NodeTree, UpdateWritesOnlyNamesAndPicturesOfTheNodeOfAllThreeKeys)
{
    // Two rows share ID and node type and differ in the parent.
    Sql("INSERT INTO treetable_test VALUES (7, 1, 5, 'Pump', 'Old', 0, 3, 10, 20, 1, 2, 3, 4, 'Sans 9', 255, "
        "0),"
        " (7, 2, 5, 'Pump', 'Other', 0, 3, 10, 20, 1, 2, 3, 4, 'Sans 9', 255, 0)");
    wxDbVibroTr tree(db, "treetable_test", true);
    // Narrows the fetch to the row of parent 1; the row of parent 2 stays behind as the witness
    // that Update did not reach too far.
    tree.SetWhereClause("ParentID=?", wxDbParams().AddULong(1));
    ASSERT_TRUE(tree.Query());
    ASSERT_TRUE(tree.GetNext());
    StringToDbBuffer(tree, wxString::FromUTF8("Насос \"A\""), tree.ShortName);
    StringToDbBuffer(tree, "New", tree.LongName);
    tree.ImageID = 11;
    tree.IconID = 21;
    // From here on the fields change in memory but must not reach the table: the reader below
    // expects State 0, TreeID 3, PosX 1, PtrY 4, 'Sans 9' and 255 again.
    tree.State = 8;
    tree.TreeID = 9;
    tree.PosX = tree.PosY = tree.PtrX = tree.PtrY = 99;
    StringToDbBuffer(tree, "Serif 12", tree.Font);
    tree.FgColor = tree.BgColor = 7;
    ASSERT_TRUE(tree.Update()) << vibro->GetLastError();
    ASSERT_TRUE(db->CommitTrans());

    // A second object does the reading, so its values come from the table and not from the buffers
    // changed above.
    wxDbVibroTr reader(db, "treetable_test", false);
    // The order decides which row is checked first: parent 1, the updated one, then parent 2.
    reader.SetOrderByClause("ParentID");
    ASSERT_TRUE(reader.Query());
    ASSERT_TRUE(reader.GetNext());
    EXPECT_EQ(reader.GetShortName(), wxString::FromUTF8("Насос \"A\""));
    EXPECT_EQ(DbCharToString(reader, reader.LongName), "New");
    EXPECT_EQ(reader.ImageID, 11u);
    EXPECT_EQ(reader.IconID, 21u);
    EXPECT_EQ(reader.State, 0u);
    EXPECT_EQ(reader.TreeID, 3u);
    EXPECT_EQ(reader.PosX, 1);
    EXPECT_EQ(reader.PtrY, 4);
    EXPECT_EQ(DbCharToString(reader, reader.Font), "Sans 9");
    EXPECT_EQ(reader.FgColor, 255u);
    EXPECT_EQ(reader.BgColor, 0u);
    ASSERT_TRUE(reader.GetNext());
    EXPECT_EQ(reader.ParentID, 2u);
    EXPECT_EQ(DbCharToString(reader, reader.LongName), "Other");
    // An Update that matched ID and node type alone would have made this 11.
    EXPECT_EQ(reader.ImageID, 10u);
}

TEST_F(NodeTree, TablesThatCannotOpenAreReportedByTheirNames)
{
    // Has to exist before the table object, so that the messages of the failed open are caught.
    LogCapture log;
    wxDbVibroTr missing(db, "no_such_tree", false);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.Query());
    EXPECT_TRUE(log.HasErrorContaining("OPEN TABLE ERROR: Cannot open Tree table"));
    // A name from table trees is a name, never SQL.
    wxDbVibroTr injected(db, "treetable; DROP TABLE trees", false);
    EXPECT_FALSE(injected.IsOpen());
    // Had the name been run as two statements, the second would have removed this table.
    EXPECT_TRUE(db->TableExists("trees"));
}
} // namespace

TEST_F(NodeTree, AStateIsStoredInTheRowsOwnTreeTable)
{
    // Node 4 is put into treetable as well as treetable_test, so a state written to the wrong
    // table shows up in the last check.
    plant.Node(4, 0, 1, "");
    StorePlant();
    Sql("INSERT INTO treetable_test (ID, ParentID, NodeTypeID, State) VALUES (4, 0, 1, 0)");
    // Filled by hand without a Query. NodeTypeID stays 0 while the stored row has 1, so
    // UpdateState has to find the row without comparing the node type.
    wxDbVibroTr row(db, "treetable_test", true);
    row.ID = 4;
    row.State = 8;
    ASSERT_TRUE(row.UpdateState()) << vibro->GetLastError();
    ASSERT_TRUE(db->CommitTrans());
    // Reads through plain SQL, independent of the table class. The result is 0 also when the
    // statement fails or finds no row, and the rollback ends the read.
    const auto state = [this](const wxString& table)
    {
        SQLUINTEGER value = 0;
        SQLLEN length = 0;
        if (db->ExecSql("SELECT State FROM " + table + " WHERE ID = 4") && db->GetNext())
            db->GetData(1, SQL_C_ULONG, &value, sizeof(value), &length);
        db->RollbackTrans();
        return value;
    };
    EXPECT_EQ(state("treetable_test"), 8u);
    EXPECT_EQ(state("treetable"), 0u) << "the tree of another table keeps its state";
}
