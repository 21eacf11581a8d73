// The parameter grid of the equipment node: its buttons, their enabling, and what OK and Cancel leave in
// the node.

#include "PlantNode/plantnode.h"
#include "PlantNode/tests/parameter_list.h"
#include "PlantNode/treenodepanel_eq.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{
// These repeat the button ids of the panel's source, which keeps them in an unnamed namespace.
// Both lists must stay in the same order, since the tests find the buttons by number, from 3000
// for add to 3004 for down.
enum
{
    ADD = 3000,
    DEL,
    COPY,
    UP,
    DOWN
};

// Each test drives a real panel in a shown frame. The node belongs to the fixture and not to the
// frame, so its parameters can still be read after the frame is closed.
class ParameterGrid : public ::testing::Test
{
protected:
    void SetUp() override { Open({{"n0", "v0"}, {"n1", "v1"}, {"n2", "v2"}, {"n3", "v3"}, {"n4", "v4"}}); }
    void TearDown() override
    {
        // The frame is null here if SetUp failed early or the test closed it itself.
        if (frame)
            frame->Destroy();
    }

    void Open(const Parameters& rows)
    {
        if (frame)
            frame->Destroy();
        // The node is filled before the panel is made, because the panel copies the parameters
        // into its grid only in its constructor.
        SetParameterList(node, rows);
        frame = new wxFrame(nullptr, wxID_ANY, "Parameters");
        panel = new wxTreeNodePanelEq(frame, &node);
        frame->Show();
        // Reset first, so that a panel without a grid fails the assertion below instead of leaving
        // the pointer on the previous frame's grid.
        grid = nullptr;
        for (wxWindow* child : panel->GetChildren())
        {
            if (auto* found = dynamic_cast<wxGrid*>(child))
                grid = found;
        }
        ASSERT_NE(grid, nullptr);
    }

    // A click on the panel's button id, as the button sends it.
    void Click(int id)
    {
        wxWindow* button = panel->FindWindow(id);
        ASSERT_NE(button, nullptr);
        // The event is handled before ProcessEvent returns, and as a command event it climbs from
        // the button to the panel's event table. Being sent directly, it also reaches the handler
        // when the button is disabled, so the handlers' own range checks are tested too.
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }

    std::vector<bool> Enabled()
    {
        // Sends the update events at once rather than waiting for idle time; without the recurse
        // flag the buttons, being children of the panel, would not be asked.
        panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        std::vector<bool> enabled;
        // Relies on consecutive ids; the result is in the order add, delete, copy, up, down.
        for (int id = ADD; id <= DOWN; ++id)
            enabled.push_back(panel->FindWindow(id)->IsEnabled());
        return enabled;
    }

    Parameters GridRows() const
    {
        Parameters rows;
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            rows.emplace_back(grid->GetCellValue(row, 0), grid->GetCellValue(row, 1));
        return rows;
    }

    std::vector<int> Selected() const
    {
        const wxArrayInt rows = grid->GetSelectedRows();
        return std::vector<int>(rows.begin(), rows.end());
    }

    Parameters NodeRows() const
    {
        Parameters rows;
        for (size_t i = 0; i < node.GetNames().size(); ++i)
            rows.emplace_back(node.GetNames()[i], node.GetValues()[i]);
        return rows;
    }

    // Leaves a cursor but no selected row, the state in which delete falls back on the cursor's
    // row.
    void PutCursor(int row)
    {
        grid->SetGridCursor(row, 0);
        grid->ClearSelection();
    }

    wxPlantNode node;
    wxFrame* frame = nullptr;
    wxTreeNodePanelEq* panel = nullptr;
    wxGrid* grid = nullptr;
};

TEST_F(ParameterGrid, ShowsTheNodesParametersInOrder)
{
    EXPECT_EQ(GridRows(), NodeRows());
    EXPECT_EQ(grid->GetColLabelValue(0), "Parameter");
    EXPECT_EQ(grid->GetColLabelValue(1), "Value");
}

TEST_F(ParameterGrid, DeletesTheSelectedRowsInEitherOrderOfSelection)
{
    // Deleting upwards would go wrong here: once row 1 is gone, n4 has moved to row 3 and would be
    // removed in place of n3. Selecting in both orders shows that the result does not depend on
    // the order of the clicks.
    for (const std::vector<int>& order : {std::vector<int>{1, 3}, std::vector<int>{3, 1}})
    {
        Open({{"n0", "v0"}, {"n1", "v1"}, {"n2", "v2"}, {"n3", "v3"}, {"n4", "v4"}});
        PutCursor(0);
        for (const int row : order)
            grid->SelectRow(row, true);
        Click(DEL);
        EXPECT_EQ(GridRows(), Parameters({{"n0", "v0"}, {"n2", "v2"}, {"n4", "v4"}})) << order[0];
    }
}

TEST_F(ParameterGrid, DeleteWithoutSelectionRemovesTheCursorRow)
{
    PutCursor(2);
    Click(DEL);
    EXPECT_EQ(GridRows(), Parameters({{"n0", "v0"}, {"n1", "v1"}, {"n3", "v3"}, {"n4", "v4"}}));
}

TEST_F(ParameterGrid, CopyAndAddAppendASelectedRowAtTheEnd)
{
    PutCursor(1);
    Click(COPY);
    ASSERT_EQ(grid->GetNumberRows(), 6);
    EXPECT_EQ(GridRows().back(), Parameters::value_type("n1", "v1"));
    // The five rows are 0 to 4, so the copy is row 5 and the row added next is row 6. Each new row
    // replaces the earlier selection instead of joining it.
    EXPECT_EQ(Selected(), std::vector<int>{5});
    Click(ADD);
    ASSERT_EQ(grid->GetNumberRows(), 7);
    EXPECT_EQ(GridRows().back(), Parameters::value_type("", ""));
    EXPECT_EQ(Selected(), std::vector<int>{6});
}

TEST_F(ParameterGrid, UpAndDownSwapWithTheNeighbourAndTakeTheCursorAlong)
{
    const Parameters start = GridRows();
    // order names, for each row after the click, the row it came from: moving row 2 up gives 0, 2,
    // 1, 3, 4 with the cursor on row 1. The last two cases push against the ends, where nothing
    // may change.
    const struct
    {
        int cursor;
        int button;
        std::vector<int> order;
        int cursorAfter;
    } cases[] = {
        {2, UP, {0, 2, 1, 3, 4}, 1},   {2, DOWN, {0, 1, 3, 2, 4}, 3}, {4, UP, {0, 1, 2, 4, 3}, 3},
        {0, DOWN, {1, 0, 2, 3, 4}, 1}, {0, UP, {0, 1, 2, 3, 4}, 0},   {4, DOWN, {0, 1, 2, 3, 4}, 4},
    };
    for (const auto& c : cases)
    {
        // Every case starts from the same rows, otherwise the swaps would add up.
        Open(start);
        PutCursor(c.cursor);
        Click(c.button);
        Parameters expected;
        for (const int row : c.order)
            expected.push_back(start[row]);
        const std::string label = std::to_string(c.cursor) + (c.button == UP ? " up" : " down");
        EXPECT_EQ(GridRows(), expected) << label;
        EXPECT_EQ(grid->GetGridCursorRow(), c.cursorAfter) << label;
        // At the ends no row is moved and so none is selected, which leaves nothing to compare.
        if (c.cursorAfter != c.cursor)
        {
            EXPECT_EQ(Selected(), std::vector<int>{c.cursorAfter}) << label;
        }
    }
}

TEST_F(ParameterGrid, ButtonsAreEnabledWhereTheRowsAllowThem)
{
    Parameters five = GridRows();
    // Cursor -1 stands for the empty grid, where no cursor can be set. A single row can be deleted
    // and copied but has no neighbour to change places with.
    const struct
    {
        size_t rows;
        int cursor;
        std::vector<bool> enabled; // add, delete, copy, up, down
    } cases[] = {
        {0, -1, {true, false, false, false, false}}, {1, 0, {true, true, true, false, false}},
        {5, 0, {true, true, true, false, true}},     {5, 2, {true, true, true, true, true}},
        {5, 4, {true, true, true, true, false}},
    };
    for (const auto& c : cases)
    {
        Open(Parameters(five.begin(), five.begin() + c.rows));
        if (c.cursor >= 0)
            PutCursor(c.cursor);
        EXPECT_EQ(Enabled(), c.enabled) << c.rows << " rows, cursor " << c.cursor;
    }
}

TEST_F(ParameterGrid, ValidateTakesTheRowsWithANameExactlyAsTyped)
{
    // Row 1 loses its name and must vanish together with its value v1. The spaces around a name
    // stay, and a second n0 is kept beside the first.
    grid->SetCellValue(1, 0, "");
    grid->SetCellValue(3, 0, "  spaced name ");
    grid->SetCellValue(4, 0, "n0");
    EXPECT_TRUE(panel->Validate());
    EXPECT_EQ(NodeRows(), Parameters({{"n0", "v0"}, {"n2", "v2"}, {"  spaced name ", "v3"}, {"n0", "v4"}}));
}

TEST_F(ParameterGrid, ValidateTakesACellEditInProgress)
{
    grid->SetGridCursor(2, 1);
    grid->EnableCellEditControl();
    ASSERT_TRUE(grid->IsCellEditControlShown());
    wxGridCellEditor* editor = grid->GetCellEditor(2, 1);
    auto* text = wxDynamicCast(editor->GetWindow(), wxTextCtrl);
    // GetCellEditor hands out a counted reference that the caller has to release; the grid holds
    // its own, so the text control stays valid.
    editor->DecRef();
    ASSERT_NE(text, nullptr);
    text->SetValue("edited");
    EXPECT_TRUE(panel->Validate());
    // Every row has a name, so none is left out and grid row 2 is also entry 2 of the node.
    EXPECT_EQ(node.GetValues()[2], "edited");
}

TEST_F(ParameterGrid, ClosingWithoutValidateLeavesTheNodeAsItWas)
{
    const Parameters before = NodeRows();
    PutCursor(1);
    Click(DEL);
    Click(ADD);
    // Deleting one of the five rows and adding another puts the new row at index 4.
    grid->SetCellValue(4, 0, "new");
    Click(UP);
    frame->Destroy();
    // Keeps TearDown from destroying the same frame again.
    frame = nullptr;
    EXPECT_EQ(NodeRows(), before);
}
} // namespace
