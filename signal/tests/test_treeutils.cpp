// Expanding and collapsing tree branches in a real tree control.

#include "signal/treeutils.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace
{
// The tests call Build themselves because the style, which decides whether the root is hidden, is
// passed when the control is created.
class TreeWindow : public ::testing::Test
{
protected:
    void Build(long style)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "tree");
        tree = new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 300), style);
        root = tree->AddRoot("root");
        branch = tree->AppendItem(root, "branch");
        // leaf has no children while twig has one, so the branch holds both an item that cannot
        // expand and one that can.
        leaf = tree->AppendItem(branch, "leaf");
        twig = tree->AppendItem(branch, "twig");
        twigLeaf = tree->AppendItem(twig, "twig leaf");
        frame->Show();
    }
    // Destroying the frame also destroys the tree, its child window. Each test must have called
    // Build, or frame is still null here.
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = nullptr;
    wxTreeCtrl* tree = nullptr;
    wxTreeItemId root, branch, leaf, twig, twigLeaf;
};
} // namespace

TEST_F(TreeWindow, ExpandsAndCollapsesTheWholeBranch)
{
    Build(wxTR_DEFAULT_STYLE);
    ExpandTreeItems(tree, root, true);
    EXPECT_TRUE(tree->IsExpanded(root));
    EXPECT_TRUE(tree->IsExpanded(branch));
    EXPECT_TRUE(tree->IsExpanded(twig));

    // The walk goes down from the given item only, so the parent branch keeps its state.
    ExpandTreeItems(tree, twig, false);
    EXPECT_FALSE(tree->IsExpanded(twig));
    EXPECT_TRUE(tree->IsExpanded(branch));

    ExpandTreeItems(tree, leaf, true); // no children: nothing happens
    EXPECT_FALSE(tree->IsExpanded(leaf));
}

TEST_F(TreeWindow, HiddenRootIsWalkedButNotExpanded)
{
    Build(wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
    // wxTreeCtrl does not allow a hidden root to be expanded or collapsed, so the call must pass
    // over the root itself and still reach its children.
    ExpandTreeItems(tree, root, true);
    EXPECT_TRUE(tree->IsExpanded(branch));
    EXPECT_TRUE(tree->IsExpanded(twig));
    ExpandTreeItems(tree, root, false);
    EXPECT_FALSE(tree->IsExpanded(branch));
}
