// A node type of the tests themselves built on the node base, and a fixture over the private server with
// a container type, a leaf type and the host's tree-table object.
#pragma once

#include "RotorNode/nodebase/treenodebase.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_treetable.h"

#include <memory>

// A properties panel whose validation the test decides.
class TestPanel : public wxTreeNodePanelBase
{
public:
    TestPanel(wxWindow* parent, const bool& valid) : wxTreeNodePanelBase(parent), m_valid(valid) {}
    bool Validate() override { return m_valid; }

private:
    const bool& m_valid;
};

class TestNode : public wxTreeNodeBase
{
public:
    TestNode() = default;
    TestNode(const TestNode&) = default;

    wxTreeNodeBase* Clone() override { return new TestNode(*this); }
    bool HasViewPanel() override { return viewPanel; }
    wxTreeNodePanelBase* CreatePropertiesPanel(wxWindow* parent) override
    {
        return withPanel ? new TestPanel(parent, panelValid) : nullptr;
    }

    bool viewPanel = false;
    bool withPanel = false;
    bool panelValid = true;
};

class NodeTestCase : public VibroTestCase
{
protected:
    static constexpr SQLUINTEGER containerType = 1;
    static constexpr SQLUINTEGER leafType = 2;
    // The tree the host's tree-table object stands on.
    static constexpr SQLUINTEGER hostTree = 5;

    NodeTestCase() : VibroTestCase({"mnemo", "images"}) {}

    void SetUp() override
    {
        VibroTestCase::SetUp();
        if (HasFatalFailure())
            return;
        plant.NodeType(containerType, 0, "Plant", "container", "PlantNode")
            .Long("A plant of the company")
            .Set("IconID", 7);
        plant.NodeType(leafType, 0, "Pump", "plantparams", "PlantNode").Long("A pump").Set("IconID", 8);
        StorePlant();
        nodeTypes = std::make_unique<wxDbVibroNT>(db, false);
        host = std::make_unique<wxDbVibroTr>(db, "treetable", false);
        host->TreeID = hostTree;
    }

    void TearDown() override
    {
        nodeTypes.reset();
        host.reset();
        VibroTestCase::TearDown();
    }

    // Puts the shared node-type row on type, as the host does before Init.
    void PositionType(SQLUINTEGER type)
    {
        nodeTypes->SetWhereClause("ID=?", wxDbParams().AddULong(type));
        ASSERT_TRUE(nodeTypes->Query() && nodeTypes->GetNext());
    }

    // A node of type initialised with id under parent; null when Init failed.
    std::unique_ptr<TestNode> MakeNode(SQLUINTEGER type, SQLUINTEGER id, TestNode* parent = nullptr)
    {
        PositionType(type);
        auto node = std::make_unique<TestNode>();
        if (!node->Init(nodeTypes.get(), host.get(), static_cast<int>(id), parent))
            return nullptr;
        return node;
    }

    // A stored tree row.
    void StoreRow(SQLUINTEGER id, SQLUINTEGER parent, SQLUINTEGER type, const char* name,
                  SQLUINTEGER tree = 3)
    {
        plant.Node(id, parent, type, name, tree).Long("stored");
        StorePlant();
    }

    // One integer column of a stored tree row; -1 when the row is absent.
    long long StoredValue(SQLUINTEGER id, const char* column)
    {
        long long value = -1;
        SQLLEN length = 0;
        if (db->ExecSql(wxString("SELECT ") + column + " FROM treetable WHERE ID=?",
                        wxDbParams().AddULong(id)) &&
            db->GetNext())
            db->GetData(1, SQL_C_SBIGINT, &value, sizeof(value), &length);
        return value;
    }

    // A text column of a stored tree row; empty when the row is absent.
    wxString StoredText(SQLUINTEGER id, const char* column)
    {
        char text[512] = {};
        SQLLEN length = 0;
        if (db->ExecSql(wxString("SELECT ") + column + " FROM treetable WHERE ID=?",
                        wxDbParams().AddULong(id)) &&
            db->GetNext())
            db->GetData(1, SQL_C_CHAR, text, sizeof(text), &length);
        return wxString::FromUTF8(text);
    }

    std::unique_ptr<wxDbVibroNT> nodeTypes;
    std::unique_ptr<wxDbVibroTr> host;
};
