// The node base over the private server: loading and preparing rows, names cut to their columns, the new
// row's ID, state and row writes, deletion with the node's scheme labels, and the copy of a node.

#include "RotorNode/nodebase/tests/node_test_case.h"
#include "testsupport/log_capture.h"

#include <gtest/gtest.h>
#include <wx/font.h>

namespace
{
class NodeBase : public NodeTestCase
{
};

TEST_F(NodeBase, InitLoadsOnlyTheRowOfItsKey)
{
    // Two possible parents and one pump under the first, so that each part of the key can be wrong
    // on its own.
    StoreRow(1, 0, containerType, "plant one");
    StoreRow(2, 0, containerType, "plant two");
    StoreRow(3, 1, leafType, "pump");
    std::unique_ptr<TestNode> one = MakeNode(containerType, 1);
    std::unique_ptr<TestNode> two = MakeNode(containerType, 2);
    ASSERT_TRUE(one && two);

    struct Case
    {
        const char* what;
        SQLUINTEGER type;
        SQLUINTEGER id;
        TestNode* parent;
        bool loaded;
    };
    // ID, parent and node type must all match. A null parent asks for ParentID 0, so it misses row
    // 3, whose ParentID is 1.
    const Case cases[] = {
        {"stored row", leafType, 3, one.get(), true}, {"other parent", leafType, 3, two.get(), false},
        {"no parent", leafType, 3, nullptr, false},   {"other node type", containerType, 3, one.get(), false},
        {"absent ID", leafType, 4, one.get(), false},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<TestNode> node = MakeNode(c.type, c.id, c.parent);
        EXPECT_EQ(node != nullptr, c.loaded) << c.what;
        // A failed expectation does not end the loop, so the null node of a failed Init is kept
        // from being used here.
        if (node && c.loaded)
        {
            EXPECT_EQ(node->GetShortName(), "pump");
            EXPECT_EQ(node->GetDescription(), "stored");
            // The tree comes from the stored row, where StoreRow put 3, and not from the host,
            // which stands on tree 5.
            EXPECT_EQ(node->m_treeRow->TreeID, 3u);
            EXPECT_EQ(node->m_parent, one.get());
            EXPECT_FALSE(node->m_isContainer);
        }
    }
    EXPECT_TRUE(one->m_isContainer);
}

TEST_F(NodeBase, NewNodeTakesTheTypesNamesAndItsTree)
{
    // Tree 9 differs from the host's tree 5, so the checks below show from which of the two a new
    // node took its tree.
    StoreRow(1, 0, containerType, "plant", 9);
    std::unique_ptr<TestNode> parent = MakeNode(containerType, 1);
    ASSERT_TRUE(parent);
    std::unique_ptr<TestNode> top = MakeNode(containerType, 0);
    std::unique_ptr<TestNode> child = MakeNode(leafType, 0, parent.get());
    ASSERT_TRUE(top && child);

    // Without a parent the node takes the host's tree; with one it takes the parent's.
    EXPECT_EQ(top->m_treeRow->TreeID, hostTree);
    EXPECT_EQ(top->m_treeRow->ParentID, 0u);
    EXPECT_EQ(child->m_treeRow->TreeID, 9u);
    EXPECT_EQ(child->m_treeRow->ParentID, 1u);
    EXPECT_EQ(child->m_treeRow->NodeTypeID, leafType);
    // The ID stays 0, the mark of a row not yet stored, until an insert gives it one.
    EXPECT_EQ(child->m_treeRow->ID, 0u);
    EXPECT_EQ(child->GetShortName(), "Pump");
    EXPECT_EQ(child->GetLongName(), "A pump");
    EXPECT_EQ(child->GetState(), NODE_STATE_NO_DATA);
    EXPECT_EQ(child->m_treeRow->IconID, 8u);
    // 16777215 is 0xFFFFFF, white.
    EXPECT_EQ(child->m_treeRow->BgColor, 16777215u);
    EXPECT_TRUE(top->m_isContainer);

    // What a node type does not override.
    wxVariant value;
    EXPECT_EQ(child->GetValue("DATE_CTRL"), nullptr);
    EXPECT_FALSE(child->GetProperty("PointsCount", value));
    EXPECT_FALSE(child->HasState());
    EXPECT_EQ(child->CreatePropertiesPanel(nullptr), nullptr);
}

TEST_F(NodeBase, NamesAreCutAtWholeCharactersWithinTheirColumns)
{
    std::unique_ptr<TestNode> node = MakeNode(leafType, 0);
    ASSERT_TRUE(node);
    const wxString e = wxString::FromUTF8("\xc3\xa9");        // 2 bytes
    const wxString euro = wxString::FromUTF8("\xe2\x82\xac"); // 3 bytes
    struct Case
    {
        wxString text;
        wxString shortName;
        wxString longName;
    };
    // The limits count UTF-8 bytes. A short name holds 94: 93 letters and a 2-byte character make
    // 95, so that character goes whole, while 47 such characters fill 94 exactly. Of the 3-byte
    // ones 31 fit, 93 bytes, as 32 would need 96. In the long name 253 letters fit but 85
    // characters of 3 bytes, 255, do not, which leaves 84.
    const Case cases[] = {
        {wxString('a', 100), wxString('a', 94), wxString('a', 100)},
        {wxString('a', 93) + e, wxString('a', 93), wxString('a', 93) + e},
        {wxString(e[0], 50), wxString(e[0], 47), wxString(e[0], 50)},
        {wxString('b', 253) + euro, wxString('b', 94), wxString('b', 253)},
        {wxString(euro[0], 90), wxString(euro[0], 31), wxString(euro[0], 84)},
    };
    for (const Case& c : cases)
    {
        node->SetShortName(c.text);
        node->SetLongName(c.text);
        EXPECT_EQ(node->GetShortName(), c.shortName) << c.text.length();
        EXPECT_EQ(node->GetLongName(), c.longName) << c.text.length();
    }
    // The cut names fit their columns.
    ASSERT_EQ(node->Insert(), 1);
    // The node still has the names of the last case, 93 and 252 bytes long, and they come back
    // from the table uncut.
    EXPECT_EQ(StoredText(node->m_treeRow->ID, "ShortName"), wxString(euro[0], 31));
    EXPECT_EQ(StoredText(node->m_treeRow->ID, "LongName"), wxString(euro[0], 84));
}

TEST_F(NodeBase, InsertGivesTheNextIdAfterTheLargest)
{
    std::unique_ptr<TestNode> first = MakeNode(containerType, 0);
    ASSERT_TRUE(first);
    // Insert returns the number of rows written, so 1 is success. The table is empty, and the
    // first ID is 1.
    ASSERT_EQ(first->Insert(), 1);
    EXPECT_EQ(first->m_treeRow->ID, 1u);
    EXPECT_EQ(StoredText(1, "ShortName"), "Plant");
    EXPECT_EQ(StoredValue(1, "State"), NODE_STATE_NO_DATA);
    EXPECT_EQ(StoredValue(1, "TreeID"), hostTree);
    EXPECT_EQ(StoredValue(1, "BgColor"), 16777215);

    // The gap between 1 and 40 shows that the new ID follows the largest one, giving 41, and does
    // not fill the first free number.
    StoreRow(40, 1, leafType, "stored");
    std::unique_ptr<TestNode> next = MakeNode(leafType, 0, first.get());
    ASSERT_TRUE(next);
    ASSERT_EQ(next->InsertCopy(first.get()), 1);
    EXPECT_EQ(next->m_treeRow->ID, 41u);
    EXPECT_EQ(StoredValue(41, "ParentID"), 1);

    // A node that has its ID keeps it; the same key twice is refused.
    std::unique_ptr<TestNode> given = MakeNode(leafType, 0, first.get());
    ASSERT_TRUE(given);
    given->m_treeRow->ID = 7;
    EXPECT_EQ(given->Insert(), 1);
    EXPECT_EQ(StoredValue(7, "NodeTypeID"), leafType);
    LogCapture log;
    // The node kept its ID 7 from the first insert, so this repeats a stored key. The capture is
    // set up first to take the error that is logged.
    EXPECT_NE(given->Insert(), 1);
}

TEST_F(NodeBase, WritesIntoATableThatCannotBeOpenedFail)
{
    // One table does not exist; the other has a name with a space in it.
    for (const char* table : {"missingtable", "tree table"})
    {
        LogCapture log;
        PositionType(leafType);
        wxDbVibroTr other(db, table, false);
        TestNode node;
        // Init succeeds even so, because a new node has no row to load.
        ASSERT_TRUE(node.Init(nodeTypes.get(), &other, 0, nullptr)) << table;
        EXPECT_EQ(node.Insert(), 0) << table;
        // A failed insert must leave the ID at 0, or the node would pass for a stored one.
        EXPECT_EQ(node.m_treeRow->ID, 0u) << table;
        EXPECT_FALSE(log.Errors().empty()) << table;
        // A row with an ID: the host must see the failure to roll back.
        node.m_treeRow->ID = 5;
        // With an ID of 0 both calls would return false for want of a stored row; the ID set above
        // makes the failing table the reason.
        EXPECT_FALSE(node.Update()) << table;
        EXPECT_FALSE(node.Delete()) << table;
    }
}

TEST_F(NodeBase, SetStateWritesOnlyAChangeOfAStoredRow)
{
    StoreRow(1, 0, containerType, "plant");
    std::unique_ptr<TestNode> node = MakeNode(containerType, 1);
    std::unique_ptr<TestNode> fresh = MakeNode(containerType, 0);
    ASSERT_TRUE(node && fresh);
    // Another client's state shows whether the node wrote.
    Sql("UPDATE treetable SET State=9 WHERE ID=1");

    // The node loaded state 0, so setting 0 is no change: the 9 written behind its back survives.
    // Setting 2 is a change and replaces it.
    EXPECT_FALSE(node->SetState(0));
    EXPECT_EQ(StoredValue(1, "State"), 9);
    EXPECT_TRUE(node->SetState(2));
    EXPECT_EQ(StoredValue(1, "State"), 2);
    EXPECT_EQ(node->GetState(), 2);

    // A node without a stored row takes the state in memory but reports false, as nothing was
    // written.
    EXPECT_FALSE(fresh->SetState(4));
    EXPECT_EQ(fresh->GetState(), 4);
    EXPECT_EQ(StoredValue(1, "State"), 2);
}

TEST_F(NodeBase, UpdateWritesNamesAndPicturesOfAStoredRow)
{
    StoreRow(1, 0, containerType, "plant");
    std::unique_ptr<TestNode> node = MakeNode(containerType, 1);
    std::unique_ptr<TestNode> fresh = MakeNode(containerType, 0);
    ASSERT_TRUE(node && fresh);
    node->SetShortName("renamed");
    node->m_treeRow->IconID = 4;
    node->m_treeRow->ImageID = 6;
    // PosX is changed in memory only to show that Update leaves it alone: the column is still 0
    // afterwards.
    node->m_treeRow->PosX = 99;
    ASSERT_TRUE(node->Update());
    EXPECT_EQ(StoredText(1, "ShortName"), "renamed");
    EXPECT_EQ(StoredValue(1, "IconID"), 4);
    EXPECT_EQ(StoredValue(1, "ImageID"), 6);
    EXPECT_EQ(StoredValue(1, "PosX"), 0);

    EXPECT_FALSE(fresh->Update());
}

TEST_F(NodeBase, DeleteRemovesTheRowWithItsSchemeLabels)
{
    StoreRow(1, 0, containerType, "plant");
    StoreRow(2, 0, containerType, "other");
    // Labels belong to a node by its ID: two to the node that is deleted, one to its neighbour,
    // which must stay.
    Sql("INSERT INTO mnemo (ID, ShortName) VALUES (1, 'a'), (1, 'b'), (2, 'kept')");
    std::unique_ptr<TestNode> node = MakeNode(containerType, 1);
    std::unique_ptr<TestNode> fresh = MakeNode(containerType, 0);
    ASSERT_TRUE(node && fresh);

    EXPECT_FALSE(fresh->Delete());
    ASSERT_TRUE(node->Delete());
    // StoredValue gives -1 for a row that is gone.
    EXPECT_EQ(StoredValue(1, "ID"), -1);
    EXPECT_EQ(StoredValue(2, "ID"), 2);
    ASSERT_TRUE(db->ExecSql("SELECT ShortName FROM mnemo ORDER BY ShortName"));
    std::vector<std::string> labels;
    // The loop reads the result held by the connection, so no other query may run on it until the
    // loop ends.
    while (db->GetNext())
    {
        char text[64] = {};
        SQLLEN length = 0;
        db->GetData(1, SQL_C_CHAR, text, sizeof(text), &length);
        labels.emplace_back(text);
    }
    EXPECT_EQ(labels, std::vector<std::string>{"kept"});
}

TEST_F(NodeBase, CloneCopiesTheRowWithoutItsIdAndMovesWithSetParent)
{
    StoreRow(1, 0, containerType, "plant one", 3);
    StoreRow(2, 0, containerType, "plant two", 4);
    StoreRow(3, 1, leafType, "pump", 3);
    // Each column gets a value of its own, some negative, so that a forgotten or swapped column or
    // a lost sign shows up in the copy.
    Sql("UPDATE treetable SET State=2, ImageID=11, IconID=12, PosX=-5, PosY=6, PtrX=7, PtrY=-8, "
        "Font='Sans 12', FgColor=255, BgColor=65280 WHERE ID=3");
    std::unique_ptr<TestNode> one = MakeNode(containerType, 1);
    std::unique_ptr<TestNode> two = MakeNode(containerType, 2);
    std::unique_ptr<TestNode> source = MakeNode(leafType, 3, one.get());
    ASSERT_TRUE(one && two && source);
    // The shared node-type row stands on another type when the copy is made.
    PositionType(containerType);

    std::unique_ptr<wxTreeNodeBase> clone(source->Clone());
    // A reference to the clone's own row, so the checks after SetParent and InsertCopy see their
    // changes.
    const wxDbVibroTr& row = *clone->m_treeRow;
    EXPECT_NE(&row, source->m_treeRow.get());
    EXPECT_EQ(row.ID, 0u);
    EXPECT_EQ(row.ParentID, 1u);
    EXPECT_EQ(clone->m_parent, one.get());
    EXPECT_EQ(clone->GetShortName(), "pump");
    EXPECT_EQ(clone->GetLongName(), "stored");
    EXPECT_EQ(row.NodeTypeID, leafType);
    EXPECT_EQ(row.State, 2u);
    EXPECT_EQ(row.ImageID, 11u);
    EXPECT_EQ(row.IconID, 12u);
    EXPECT_EQ(row.PosX, -5);
    EXPECT_EQ(row.PosY, 6);
    EXPECT_EQ(row.PtrX, 7);
    EXPECT_EQ(row.PtrY, -8);
    EXPECT_EQ(row.FgColor, 255u);
    EXPECT_EQ(row.BgColor, 65280u);
    // Compared with the description the source's font gives, since the platform may spell "Sans
    // 12" in another way.
    EXPECT_EQ(wxString(row.Font), source->m_treeRow->GetFont().GetNativeFontInfoDesc());
    // Making the copy has moved the shared node-type row back to the clone's own type.
    EXPECT_EQ(nodeTypes->ID, leafType);

    // The tree argument of 0 is not used when there is a parent: the clone takes tree 4 from its
    // new parent.
    ASSERT_TRUE(clone->SetParent(two.get(), 0));
    EXPECT_EQ(row.ParentID, 2u);
    EXPECT_EQ(row.TreeID, 4u);
    ASSERT_EQ(clone->InsertCopy(source.get()), 1);
    // The largest stored ID is 3, so the copy becomes 4.
    EXPECT_EQ(row.ID, 4u);
    EXPECT_EQ(StoredValue(4, "ParentID"), 2);
    EXPECT_EQ(StoredValue(4, "PtrY"), -8);

    // A stored node moved to the top of another tree.
    ASSERT_TRUE(clone->SetParent(nullptr, 8));
    // No Update is called: for a stored node SetParent writes the row itself, and without a parent
    // it uses the tree argument.
    EXPECT_EQ(StoredValue(4, "ParentID"), 0);
    EXPECT_EQ(StoredValue(4, "TreeID"), 8);
}
} // namespace
