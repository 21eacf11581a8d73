// The equipment node as the main program meets it: PlantNodeu loaded from the program folder by the node
// type's DllName, a node created, filled through its properties panel and the node dialog, inserted,
// edited, updated and pasted.

#include "PlantNode/tests/plant_test_case.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include "testsupport/dialogs.h"
#include "testsupport/log_capture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include <memory>

namespace
{
class NodeLoader : public DLLFactory<FactoryBase<wxTreeNodeBase>>
{
public:
    explicit NodeLoader(const char* file) : DLLFactory(file, "wxTreeNodeBaseFactory") {}
    wxTreeNodeBase* CreateObject() { return CreateFromFactory(); }
};

class PlantNodeModule : public PlantTestCase
{
protected:
    static void SetUpTestSuite() { SetProgramFolder(KESTRON_PROGRAM_DIR); }

    void SetUp() override
    {
        PlantTestCase::SetUp();
        if (HasFatalFailure())
            return;
        loader = std::make_unique<NodeLoader>(nodeType->GetDllFileName().utf8_str());
        ASSERT_TRUE(loader->IsOk()) << nodeType->GetDllFileName();
    }

    void TearDown() override
    {
        // Plug-in code: the node goes before its module.
        node.reset();
        loader.reset();
        PlantTestCase::TearDown();
    }

    // A node of the module: new for id 0, else the stored node id.
    void MakeNode(SQLUINTEGER id)
    {
        node.reset(loader->CreateObject());
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->Init(nodeType.get(), hostTree.get(), static_cast<int>(id), nullptr));
    }

    // A new node with the one parameter Power = 15 kW typed into its panel, stored and committed; its ID.
    SQLUINTEGER StorePowerNode()
    {
        MakeNode(0);
        EditInPanel(
            [&](wxWindow& panel, wxGrid& grid)
            {
                ClickButton(panel, 3000);
                grid.SetCellValue(0, 0, "Power");
                grid.SetCellValue(0, 1, "15 kW");
            });
        if (node->Insert() != wxDB_SUCCESS || !db->CommitTrans())
            return 0;
        return node->m_treeRow->ID;
    }

    // Edits the node's parameters in its properties panel as the node dialog shows it, then confirms.
    template <class Edit>
    void EditInPanel(Edit edit)
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Node");
        wxTreeNodePanelBase* panel = node->CreatePropertiesPanel(frame);
        ASSERT_NE(panel, nullptr);
        frame->Show();
        wxGrid* grid = FindControl<wxGrid>(*panel);
        ASSERT_NE(grid, nullptr);
        edit(*panel, *grid);
        EXPECT_TRUE(panel->Validate());
        delete frame; // now, not at some later idle time: the panel in it is the module's code
    }

    // Runs the node dialog as the host does; inside it, edit changes the grid and the dialog ends with
    // the button answer. The dialog's result.
    template <class Edit>
    bool RunNodeDialog(Edit edit, int answer)
    {
        wxTheApp->CallAfter(
            [&]
            {
                wxDialog* dialog = FindModalDialog();
                ASSERT_NE(dialog, nullptr);
                wxGrid* grid = FindControl<wxGrid>(*dialog);
                EXPECT_NE(grid, nullptr);
                if (grid)
                    edit(*grid->GetParent(), *grid);
                ClickButton(*dialog, answer);
            });
        return node->ShowConfigDialog(nullptr, wxNullIcon);
    }

    std::unique_ptr<NodeLoader> loader;
    std::unique_ptr<wxTreeNodeBase> node;
};

TEST_F(PlantNodeModule, InsertEditUpdateAndReloadKeepTheListOrder)
{
    MakeNode(0);
    const Parameters three{{"Power", "15 kW"}, {"Speed", "2900 rpm"}, {L"Тип", L"Насос центробежный"}};
    EditInPanel(
        [&](wxWindow& panel, wxGrid& grid)
        {
            for (const auto& [name, value] : three)
            {
                ClickButton(panel, 3000);
                grid.SetCellValue(grid.GetNumberRows() - 1, 0, name);
                grid.SetCellValue(grid.GetNumberRows() - 1, 1, value);
            }
        });
    node->SetShortName("Pump 1");
    ASSERT_EQ(node->Insert(), wxDB_SUCCESS);
    ASSERT_TRUE(db->CommitTrans());
    const SQLUINTEGER id = node->m_treeRow->ID;
    ASSERT_NE(id, 0u);
    EXPECT_EQ(StoredRows(id), three);

    MakeNode(id);
    EXPECT_STREQ(node->GetValue("Speed"), L"2900 rpm");
    EditInPanel(
        [&](wxWindow& panel, wxGrid& grid)
        {
            grid.SetCellValue(1, 1, "3000 rpm");
            grid.SetGridCursor(0, 0);
            ClickButton(panel, 3004);
            ClickButton(panel, 3000);
            grid.SetCellValue(3, 0, "Flow");
            grid.SetCellValue(3, 1, "40 m3/h");
        });
    ASSERT_TRUE(node->Update());
    ASSERT_TRUE(db->CommitTrans());
    const Parameters edited{
        {"Speed", "3000 rpm"}, {"Power", "15 kW"}, {L"Тип", L"Насос центробежный"}, {"Flow", "40 m3/h"}};
    EXPECT_EQ(StoredRows(id), edited);

    MakeNode(id);
    for (const auto& [name, value] : edited)
        EXPECT_EQ(wxString(node->GetValue(name)), value) << name;
}

TEST_F(PlantNodeModule, RefusedParameterMakesUpdateFailAndTheRollbackKeepsTheRows)
{
    const SQLUINTEGER id = StorePowerNode();
    ASSERT_NE(id, 0u);
    Refuse(Refusal::Insert);

    MakeNode(id);
    EditInPanel(
        [&](wxWindow& panel, wxGrid& grid)
        {
            ClickButton(panel, 3000);
            grid.SetCellValue(1, 0, "refused");
        });
    LogCapture log;
    EXPECT_FALSE(node->Update());
    EXPECT_TRUE(log.HasErrorContaining("Cannot save the parameters"));
    ASSERT_TRUE(db->RollbackTrans());
    EXPECT_EQ(StoredRows(id), Parameters({{"Power", "15 kW"}}));
}
TEST_F(PlantNodeModule, PastedCloneStoresTheSourceParametersUnderItsOwnId)
{
    const SQLUINTEGER id = StorePowerNode();
    ASSERT_NE(id, 0u);

    std::unique_ptr<wxTreeNodeBase> clone(node->Clone());
    ASSERT_TRUE(clone->SetParent(nullptr, kTreeId));
    EXPECT_EQ(clone->InsertCopy(node.get()), wxDB_SUCCESS);
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_NE(clone->m_treeRow->ID, id);
    EXPECT_EQ(StoredRows(clone->m_treeRow->ID), Parameters({{"Power", "15 kW"}}));
    EXPECT_EQ(StoredRows(id), Parameters({{"Power", "15 kW"}}));
}
TEST_F(PlantNodeModule, NodeDialogTakesTheGridOnOkAndLeavesTheNodeOnCancel)
{
    MakeNode(0);
    const auto edit = [](wxWindow& panel, wxGrid& grid)
    {
        ClickButton(panel, 3000);
        grid.SetCellValue(0, 0, "Power");
        grid.SetCellValue(0, 1, "15 kW");
        ClickButton(panel, 3000);
        grid.SetCellValue(1, 1, "a value without a name");
    };
    EXPECT_FALSE(RunNodeDialog(edit, wxID_CANCEL));
    EXPECT_STREQ(node->GetValue("Power"), L"");
    EXPECT_TRUE(RunNodeDialog(edit, wxID_OK));
    EXPECT_STREQ(node->GetValue("Power"), L"15 kW");
    EXPECT_STREQ(node->GetValue(""), L"");
    ASSERT_EQ(node->Insert(), wxDB_SUCCESS);
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(StoredRows(node->m_treeRow->ID), Parameters({{"Power", "15 kW"}}));
}
} // namespace
