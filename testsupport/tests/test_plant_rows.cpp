// The plant rows of the tests: each table's rows in the order they were added, whatever else was added in
// between and however many there are, values as they stand, and a refused row named with the server's
// reason.

#include "platform/odbc/statement.h"
#include "testsupport/vibro_test_case.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class PlantRowsTest : public VibroTestCase
{
protected:
    PlantRowsTest() : VibroTestCase({}) {}

    std::vector<wxString> Texts(const wxString& sql)
    {
        std::vector<wxString> texts;
        EXPECT_TRUE(db->ExecSql(sql)) << sql;
        while (db->GetNext())
        {
            wxString text;
            db->GetStatement().GetText(1, text);
            texts.push_back(text);
        }
        db->CommitTrans();
        return texts;
    }
};

TEST_F(PlantRowsTest, EachTablesRowsGoInInTheOrderAddedWithTheirValuesAsTheyStand)
{
    plant.Tree(1, "Plant").Set("Type", 1).Set("Type", 3);
    // Points of a machine interleaved with other tables, of two kinds of columns: the server numbers them
    // in the order they were added.
    plant.Machine(7, "M-7").Set("rot_speed", 1500.5);
    plant.Point(7, "first");
    plant.Node(10, 0, 1, wxString::FromUTF8("Насос \"A\" 'B' \\ ;"));
    plant.Point(7, "second").Set("Name", "named");
    plant.Tag(7, "T").Set("Formula", "a+b");
    plant.Point(7, "third");
    // More rows of one kind than one statement takes.
    for (unsigned id = 100; id < 1300; ++id)
        plant.Node(id, 10, 1, "N");
    StorePlant();

    EXPECT_EQ(Texts("SELECT CONCAT_WS('|', ShortName, TableName, Type) FROM trees"),
              std::vector<wxString>{"Plant|treetable|3"});
    EXPECT_EQ(Texts("SELECT CONCAT_WS('|', TextID, rot_speed) FROM machinery"),
              std::vector<wxString>{"M-7|1500.5"});
    EXPECT_EQ(Texts("SELECT CONCAT_WS('|', TextID, Name) FROM mechpoints ORDER BY ID"),
              (std::vector<wxString>{"first|", "second|named", "third|"}));
    EXPECT_EQ(Texts("SELECT ShortName FROM treetable WHERE ID = 10"),
              std::vector<wxString>{wxString::FromUTF8("Насос \"A\" 'B' \\ ;")});
    EXPECT_EQ(Texts("SELECT COUNT(*) FROM treetable WHERE ParentID = 10 AND TreeID = 1"),
              std::vector<wxString>{"1200"});
    EXPECT_EQ(Texts("SELECT CONCAT_WS('|', EquipmentID, ShortName, Formula) FROM tags"),
              std::vector<wxString>{"7|T|a+b"});

    // Stored rows are not written again.
    plant.Tree(2, "Second");
    StorePlant();
    EXPECT_EQ(Texts("SELECT COUNT(*) FROM trees"), std::vector<wxString>{"2"});
}

TEST_F(PlantRowsTest, ARefusedRowIsNamedWithTheServersReasonAndTheRowsAfterItWait)
{
    plant.Tree(1, "Plant");
    StorePlant();
    plant.Tree(1, "Again");
    plant.Machine(7, "M-7");
    EXPECT_FALSE(plant.Store(*db));
    EXPECT_TRUE(
        plant.Error().StartsWith("INSERT INTO trees (ID, ShortName, TableName, Type) VALUES (?, ?, ?, ?)"))
        << plant.Error();
    EXPECT_TRUE(plant.Error().Contains("Duplicate")) << plant.Error();
    EXPECT_EQ(Texts("SELECT COUNT(*) FROM machinery"), std::vector<wxString>{"0"});
}
} // namespace
