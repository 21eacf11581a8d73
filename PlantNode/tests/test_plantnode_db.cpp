// The equipment node over the private server in the test's own process: failed parameter writes leave the
// stored rows to the host's rollback, parameters that cannot be read keep the node out, texts at the column
// widths, an empty list, grouping types, a node type whose table cannot be used, and the nodes of one query
// of the tree table, which read their parameters together.

#include "PlantNode/db_vibrocont.h"
#include "PlantNode/plantnode.h"
#include "PlantNode/tests/parameter_list.h"
#include "PlantNode/tests/plant_test_case.h"

#include "testsupport/log_capture.h"
#include "testsupport/schema_widths.h"
#include "testsupport/statement_counter.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
class PlantNodeDb : public PlantTestCase
{
protected:
    // A node of the equipment type: new for id 0, else the stored node id; null when Init fails.
    std::unique_ptr<wxPlantNode> Node(SQLUINTEGER id = 0)
    {
        auto node = std::make_unique<wxPlantNode>();
        if (!node->Init(nodeType.get(), hostTree.get(), static_cast<int>(id), nullptr))
            return nullptr;
        return node;
    }

    static Parameters ListOf(const wxPlantNode& node)
    {
        Parameters list;
        for (size_t i = 0; i < node.GetNames().size(); ++i)
            list.emplace_back(node.GetNames()[i], node.GetValues()[i]);
        return list;
    }

    // A stored node with parameters, committed; its ID.
    SQLUINTEGER StoredNode(const Parameters& parameters)
    {
        auto node = Node();
        EXPECT_NE(node, nullptr);
        if (!node)
            return 0;
        node->SetShortName("Pump");
        SetParameterList(*node, parameters);
        EXPECT_EQ(node->Insert(), wxDB_SUCCESS);
        EXPECT_TRUE(db->CommitTrans());
        return node->m_treeRow->ID;
    }

    // The nodes of one query of the host for the tree, made in the order of the rows as a tree makes
    // them; null for a node whose Init failed.
    std::map<SQLUINTEGER, std::unique_ptr<wxPlantNode>> NodesOfTheTree()
    {
        hostTree->SetWhereClause("TreeID=?", wxDbParams().AddULong(kTreeId));
        EXPECT_TRUE(hostTree->Query());
        std::vector<wxDbVibroTr::Row> rows;
        while (hostTree->GetNext())
            rows.push_back(hostTree->GetRow());
        std::map<SQLUINTEGER, std::unique_ptr<wxPlantNode>> nodes;
        for (const wxDbVibroTr::Row& row : rows)
        {
            hostTree->SetRow(row);
            nodes[row.ID] = Node(row.ID);
        }
        return nodes;
    }

    const Parameters stored{{"Power", "15 kW"}, {"Speed", "2900 rpm"}};
};

TEST_F(PlantNodeDb, NodesOfOneTreeQueryReadTheirParametersTogether)
{
    const SQLUINTEGER first = StoredNode(stored);
    const SQLUINTEGER empty = StoredNode({});
    const SQLUINTEGER third = StoredNode({{"Voltage", "400 V"}, {"Area", "North"}, {"Cooling", "air"}});
    std::map<SQLUINTEGER, Parameters> alone;
    for (const SQLUINTEGER id : {first, empty, third})
        alone[id] = ListOf(*Node(id));
    EXPECT_EQ(alone[first], stored);
    EXPECT_TRUE(alone[empty].empty());

    StatementCounter counter;
    auto nodes = NodesOfTheTree();
    ASSERT_EQ(nodes.size(), 3u);
    // The host's query and the fill's one statement; the nodes themselves read nothing.
    EXPECT_EQ(counter.statements, 2);
    for (const SQLUINTEGER id : {first, empty, third})
    {
        ASSERT_NE(nodes[id], nullptr);
        EXPECT_EQ(ListOf(*nodes[id]), alone[id]) << "node " << id;
    }

    // Parameters that cannot be read still keep the node out when the tree reads them together.
    AddNodeType(BrokenParameterTable());
    LogCapture log;
    auto refused = NodesOfTheTree();
    EXPECT_EQ(refused[first], nullptr);
    EXPECT_TRUE(log.HasErrorContaining("Cannot read the parameters of \"Pump\""));
}

class PlantNodeRefusedWrite : public PlantNodeDb, public ::testing::WithParamInterface<PlantTestCase::Refusal>
{
};

TEST_P(PlantNodeRefusedWrite, UpdateFailsAndTheRollbackKeepsTheStoredNode)
{
    const SQLUINTEGER id = StoredNode(stored);
    Refuse(GetParam());
    auto node = Node(id);
    ASSERT_NE(node, nullptr);
    node->SetShortName("Renamed pump");
    SetParameterList(*node, {{"Power", "18 kW"}, {"refused", "x"}, {"Flow", "40 m3/h"}});
    LogCapture log;
    EXPECT_FALSE(node->Update());
    EXPECT_TRUE(log.HasErrorContaining("Cannot save the parameters of \"Renamed pump\""));
    ASSERT_TRUE(db->RollbackTrans());
    EXPECT_EQ(StoredRows(id), stored);
    EXPECT_EQ(StoredShortName(id), "Pump");
}

INSTANTIATE_TEST_SUITE_P(Refusals, PlantNodeRefusedWrite,
                         ::testing::Values(PlantTestCase::Refusal::Insert, PlantTestCase::Refusal::Delete),
                         [](const ::testing::TestParamInfo<PlantTestCase::Refusal>& info)
                         { return info.param == PlantTestCase::Refusal::Insert ? "Insert" : "Delete"; });

TEST_F(PlantNodeDb, InsertWithARefusedParameterFailsAndTheRollbackLeavesNoNode)
{
    Refuse(Refusal::Insert);
    auto node = Node();
    ASSERT_NE(node, nullptr);
    SetParameterList(*node, {{"Power", "18 kW"}, {"refused", "x"}});
    LogCapture log;
    EXPECT_EQ(node->Insert(), wxDB_FAILURE);
    EXPECT_TRUE(log.HasErrorContaining("Cannot save the parameters"));
    EXPECT_EQ(node->m_treeRow->ID, 0u);
    ASSERT_TRUE(db->RollbackTrans());
    // 1 is the ID that the insert took in the empty tree table.
    EXPECT_EQ(StoredRows(1), Parameters());
    EXPECT_EQ(StoredShortName(1), "");
}

TEST_F(PlantNodeDb, GroupingTypeKeepsItsParametersInTableContainer)
{
    AddNodeType("container");
    LogCapture log;
    auto node = Node();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->m_isContainer);
    node->SetShortName("Shop 2");
    SetParameterList(*node, {{"Building", "B5"}});
    ASSERT_EQ(node->Insert(), wxDB_SUCCESS);
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(StoredRows(node->m_treeRow->ID, "container"), Parameters({{"Building", "B5"}}));
    EXPECT_EQ(StoredRows(node->m_treeRow->ID), Parameters());
    EXPECT_EQ(log.Errors(), std::vector<wxString>());
}

TEST_F(PlantNodeDb, TextsLongerThanTheirColumnsAreCutAtWholeCharacters)
{
    const wxString cyrillic41 = wxString(wxUniChar(0x0416), 41);
    const wxString cyrillic127 = wxString(wxUniChar(0x0449), 127);
    // Two-byte characters after one byte: one byte more than fits ends inside a character.
    const struct
    {
        wxString name, value, storedName, storedValue;
    } cases[] = {
        {cyrillic41, cyrillic127, cyrillic41, cyrillic127},
        {"a" + cyrillic41, "b" + cyrillic127, "a" + cyrillic41.Left(40), "b" + cyrillic127.Left(126)},
    };
    Parameters given;
    Parameters expected;
    for (const auto& c : cases)
    {
        given.emplace_back(c.name, c.value);
        expected.emplace_back(c.storedName, c.storedValue);
    }
    const SQLUINTEGER id = StoredNode(given);
    EXPECT_EQ(StoredRows(id), expected);
    auto loaded = Node(id);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ListOf(*loaded), expected);
}

TEST_F(PlantNodeDb, SavingAnEmptyListDeletesEveryParameterRow)
{
    const SQLUINTEGER id = StoredNode(stored);
    const SQLUINTEGER other = StoredNode({{"Power", "4 kW"}});
    auto node = Node(id);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(ListOf(*node), stored);
    SetParameterList(*node, {});
    EXPECT_TRUE(node->Update());
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(StoredRows(id), Parameters());
    EXPECT_EQ(StoredRows(other), Parameters({{"Power", "4 kW"}}));
}

TEST_F(PlantNodeDb, NodeTypeWithoutAUsableTableLoadsEmptyAndRefusesToSave)
{
    const SQLUINTEGER id = StoredNode(stored);
    AddNodeType("plantparams WHERE 1=1 OR ID");
    LogCapture log;
    auto node = Node(id);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(log.HasErrorContaining("OPEN TABLE ERROR: Cannot open container table"));
    EXPECT_TRUE(node->GetNames().empty());
    EXPECT_FALSE(node->Update());
    ASSERT_TRUE(db->RollbackTrans());
    EXPECT_EQ(StoredRows(id), stored);
}
TEST_F(PlantNodeDb, ParametersThatCannotBeReadKeepTheNodeOutOfTheTree)
{
    const SQLUINTEGER id = StoredNode(stored);
    AddNodeType(BrokenParameterTable());
    LogCapture log;
    EXPECT_EQ(Node(id), nullptr);
    EXPECT_TRUE(log.HasErrorContaining("Cannot read the parameters of \"Pump\""));
}
} // namespace

TEST_F(PlantNodeDb, ParameterTablesFitTheSchema)
{
    for (const char* name : {"container", "plantparams"})
    {
        wxDbVibroCont table(db, name);
        ASSERT_TRUE(table.IsOpen()) << name;
        for (const wxString& difference : CompareWithSchema(table))
            ADD_FAILURE() << difference;
    }
}
