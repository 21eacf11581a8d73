/*
 * Checks the conversion between a tree item and its label path in both directions, on a real tree
 * control. Each test gets a fresh tree from SetUp, in which two siblings share the label "Line".
 * The item ids kept by the fixture serve as expected results and are valid only until the tree is
 * emptied.
 */
#include "wxUtils/treepath.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <utility>

namespace
{
// Plant
//   Line   (first)
//     Pump
//   Line   (second)
//     Fan
//   Store
class TreePathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Trees");
        m_tree = new wxTreeCtrl(m_frame, wxID_ANY);
        m_root = m_tree->AddRoot("Plant");
        m_line1 = m_tree->AppendItem(m_root, "Line");
        m_pump = m_tree->AppendItem(m_line1, "Pump");
        m_line2 = m_tree->AppendItem(m_root, "Line");
        m_fan = m_tree->AppendItem(m_line2, "Fan");
        m_store = m_tree->AppendItem(m_root, "Store");
    }

    // Destroying the frame also destroys the tree, its child window, so m_tree needs no delete.
    void TearDown() override { m_frame->Destroy(); }

    wxFrame* m_frame = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    wxTreeItemId m_root, m_line1, m_pump, m_line2, m_fan, m_store;
};
} // namespace

TEST_F(TreePathTest, PathLeavesOutTheTopItem)
{
    EXPECT_EQ(GetTreeItemPath(m_tree, m_root, "/"), "");
    EXPECT_EQ(GetTreeItemPath(m_tree, wxTreeItemId(), "/"), "");
    EXPECT_EQ(GetTreeItemPath(m_tree, m_store, "/"), "Store");
    EXPECT_EQ(GetTreeItemPath(m_tree, m_pump, "/"), "Line/Pump");
    EXPECT_EQ(GetTreeItemPath(m_tree, m_pump, " > "), "Line > Pump");
}

TEST_F(TreePathTest, FindFollowsTheFirstSiblingOfEachLabel)
{
    // The trailing slash in "Store/" leaves nothing after the split, so the search ends at Store.
    const std::pair<const char*, wxTreeItemId> cases[] = {
        {"Store", m_store}, {"Store/", m_store}, {"Line", m_line1}, {"Line/Pump", m_pump}};
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(FindTreeItemByPath(m_tree, path), expected) << path;
    // Fan lies under the second "Line", which is never tried.
    EXPECT_FALSE(FindTreeItemByPath(m_tree, "Line/Fan").IsOk());
    EXPECT_FALSE(FindTreeItemByPath(m_tree, "line").IsOk());
    EXPECT_FALSE(FindTreeItemByPath(m_tree, "Store/Pump").IsOk());
    // The path begins below the start item, whose own label is left out.
    EXPECT_EQ(FindTreeItemByPath(m_tree, "Fan", m_line2), m_fan);
    // The two helpers are inverse.
    EXPECT_EQ(FindTreeItemByPath(m_tree, GetTreeItemPath(m_tree, m_pump, "/")), m_pump);
}

TEST_F(TreePathTest, EmptyTreeHasNoItem)
{
    // This removes the root too, so the search has no item to start from.
    m_tree->DeleteAllItems();
    EXPECT_FALSE(FindTreeItemByPath(m_tree, "Line").IsOk());
}
