// The chart factory: the registry of window classes, a stored tree of folders and charts turned into tree
// items with hidden windows or into numbered menu items, stored trees past the bounds refused, and a tree
// written back into the groups of its items.

#include "testsupport/log_capture.h"
#include "testsupport/memory_config.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/windows/curvafactory.h"
#include "wxCurva/windows/curvaframe.h"
#include "wxCurva/windows/curvaitemdata.h"
#include "wxCurva/windows/curvastripwind.h"
#include "wxCurva/windows/curvawindow.h"

#include <wx/frame.h>
#include <wx/treectrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Charts A (one Y axis) and B, and folder F holding chart C; "Ignored" is an entry of the folder.
const char* const kStoredTree = "[Charts]\n"
                                "Ignored=1\n"
                                "[Charts/A]\n"
                                "PlotAreaMode=106\n"
                                "[Charts/A/AxesY/0]\n"
                                "Name=Speed\n"
                                "[Charts/B]\n"
                                "PlotAreaMode=100\n"
                                "[Charts/F/C]\n"
                                "PlotAreaMode=106\n";

// Matches the creator signature AddClass takes, but always returns null: registered under a name
// it stands for a class whose window fails to appear, and elsewhere it is just a non-null function
// to offer.
wxWindow* NoWindow(wxWindow*, const wxString&, long)
{
    return nullptr;
}

// Returns a bare window owned by the parent, so the caller must not delete it; it goes when the
// parent is destroyed.
wxWindow* PlainWindow(wxWindow* parent, const wxString& name, long style)
{
    return new wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, name);
}

// Gives each test a frame holding a tree control with one root item. Charts are created as
// children of the same frame, while the tree's item data lead from an item to its window.
class ChartTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Factory");
        tree = new wxTreeCtrl(m_frame, wxID_ANY);
        root = tree->AddRoot("Charts");
    }
    // Destroying the frame also takes down the tree control and the chart windows created under
    // it, so the tests need not delete them.
    void TearDown() override { m_frame->Destroy(); }

    // Collects direct children only, in tree order; deeper levels need another call on a child.
    // The cookie filled by GetFirstChild carries the iteration, so the same variable has to go to
    // every GetNextChild.
    std::vector<wxTreeItemId> Children(wxTreeItemId item) const
    {
        std::vector<wxTreeItemId> children;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie))
            children.push_back(child);
        return children;
    }

    // Null has two meanings here: the item has no chart data, as with a folder, or it has data
    // whose window no longer exists.
    wxWindow* WindowOf(wxTreeItemId item) const
    {
        auto* data = dynamic_cast<wxCurvaItemData*>(tree->GetItemData(item));
        return data ? data->GetChartPtr() : nullptr;
    }

    wxFrame* m_frame = nullptr;
    wxTreeCtrl* tree = nullptr;
    wxTreeItemId root;
};

TEST(CurvaFactory, RegistersByNameOnce)
{
    wxCurvaFactory factory;
    ASSERT_EQ(2u, factory.Count());
    EXPECT_EQ("wxCurvaWindow", factory.GetName(0));
    EXPECT_EQ("wxStripWindow", factory.GetName(1));
    // With two classes the valid indexes are 0 and 1; the index just past them yields an empty
    // name instead of failing.
    EXPECT_EQ("", factory.GetName(2));

    // A taken name is refused even with a valid function, and a new name is refused with a null
    // one. Neither leaves an entry, so the next call can still use "Plain" and the count goes from
    // 2 to 3.
    EXPECT_FALSE(factory.AddClass("wxCurvaWindow", NoWindow));
    EXPECT_FALSE(factory.AddClass("Plain", nullptr));
    EXPECT_TRUE(factory.AddClass("Plain", PlainWindow));
    EXPECT_EQ(3u, factory.Count());

    // The copy holds the class added at run time as well as the two that a new factory starts
    // with.
    const wxCurvaFactory copy(factory);
    EXPECT_EQ(3u, copy.Count());

    // Top-level windows are to be closed with Destroy rather than delete, hence the custom
    // deleter; it also runs if a check ends the test early.
    const std::unique_ptr<wxFrame, void (*)(wxFrame*)> frame(new wxFrame(nullptr, wxID_ANY, "F"),
                                                             [](wxFrame* f) { f->Destroy(); });
    EXPECT_NE(nullptr,
              dynamic_cast<wxCurvaWindow*>(factory.CreateInstance("wxCurvaWindow", frame.get(), "", 0)));
    EXPECT_NE(nullptr,
              dynamic_cast<wxStripWindow*>(factory.CreateInstance("wxStripWindow", frame.get(), "", 0)));
    EXPECT_EQ(nullptr, factory.CreateInstance("wxNoSuchWindow", frame.get(), "", 0));
}

TEST_F(ChartTree, FoldersAndChartsBecomeItemsWithHiddenWindows)
{
    const MemoryConfig config(kStoredTree, "/Charts");
    wxCurvaFactory factory;
    // The result counts charts at all depths: A, B and C make 3. Folder F gets an item but adds
    // nothing to the number.
    EXPECT_EQ(3, factory.CreateTree("wxCurvaWindow", m_frame, 0, wxConfigBase::Get(), tree, root));
    // Descending into the groups must leave the config's current path where it was, since callers
    // go on reading relative to it.
    EXPECT_EQ("/Charts", wxConfigBase::Get()->GetPath());

    const std::vector<wxTreeItemId> top = Children(root);
    ASSERT_EQ(3u, top.size());
    // Each pair is an item's text and its image index: 1 for a chart, 0 for a folder.
    const std::vector<std::pair<wxString, int>> expected = {{"A", 1}, {"B", 1}, {"F", 0}};
    for (size_t i = 0; i < top.size(); ++i)
    {
        EXPECT_EQ(expected[i].first, tree->GetItemText(top[i]));
        EXPECT_EQ(expected[i].second, tree->GetItemImage(top[i]));
        EXPECT_EQ(-1, tree->GetItemImage(top[i], wxTreeItemIcon_Selected));
    }
    auto* a = dynamic_cast<wxCurvaWindow*>(WindowOf(top[0]));
    ASSERT_NE(nullptr, a);
    EXPECT_FALSE(a->IsShown());
    EXPECT_EQ("A", a->GetName());
    ASSERT_EQ(1u, a->Chart().AxisYNums());
    EXPECT_EQ("Speed", a->Chart().AxisY(0).GetName());
    EXPECT_EQ(wxBRUSHSTYLE_SOLID,
              dynamic_cast<wxCurvaWindow*>(WindowOf(top[1]))->Chart().PlotArea().Brush().GetStyle());
    EXPECT_EQ(nullptr, tree->GetItemData(top[2]));

    const std::vector<wxTreeItemId> inF = Children(top[2]);
    ASSERT_EQ(1u, inF.size());
    EXPECT_EQ("C", tree->GetItemText(inF[0]));
    EXPECT_EQ(1, tree->GetItemImage(inF[0]));
    EXPECT_NE(nullptr, dynamic_cast<wxCurvaWindow*>(WindowOf(inF[0])));

    // A copied item data points to the same window, and neither to a window that is gone.
    const std::unique_ptr<wxCurvaItemData> copy(
        dynamic_cast<wxCurvaItemData*>(tree->GetItemData(inF[0]))->Clone());
    EXPECT_EQ(WindowOf(inF[0]), copy->GetChartPtr());
    // Destroy on a child window deletes it at once, unlike on a top-level one, so both item data
    // can be checked right away without running events.
    WindowOf(inF[0])->Destroy();
    EXPECT_EQ(nullptr, copy->GetChartPtr());
    EXPECT_EQ(nullptr, WindowOf(inF[0]));
}

TEST_F(ChartTree, MenuNumbersChartsOnThroughFolders)
{
    const MemoryConfig config(kStoredTree, "/Charts");
    wxCurvaFactory factory;
    wxMenu menu;
    // Numbering starts at the given id and runs on through submenus: A is 100, B is 101, and C
    // inside F is 102, because the folder uses up no number of the sequence.
    EXPECT_EQ(3, factory.CreateMenu("wxStripWindow", wxConfigBase::Get(), &menu, 100));
    ASSERT_EQ(3u, menu.GetMenuItemCount());
    EXPECT_EQ(100, menu.FindItemByPosition(0)->GetId());
    EXPECT_EQ("A", menu.FindItemByPosition(0)->GetItemLabel());
    EXPECT_EQ(101, menu.FindItemByPosition(1)->GetId());
    wxMenuItem* folder = menu.FindItemByPosition(2);
    EXPECT_EQ("F", folder->GetItemLabel());
    ASSERT_NE(nullptr, folder->GetSubMenu());
    ASSERT_EQ(1u, folder->GetSubMenu()->GetMenuItemCount());
    EXPECT_EQ(102, folder->GetSubMenu()->FindItemByPosition(0)->GetId());
    EXPECT_EQ("C", folder->GetSubMenu()->FindItemByPosition(0)->GetItemLabel());
}

TEST_F(ChartTree, UnknownClassesAndFailedWindowsAddNoCharts)
{
    const MemoryConfig config(kStoredTree, "/Charts");
    wxCurvaFactory factory;
    wxMenu menu;
    // An unknown class name stops the build before anything is added, so not even folder F
    // appears.
    EXPECT_EQ(0, factory.CreateTree("wxNoSuchWindow", m_frame, 0, wxConfigBase::Get(), tree, root));
    EXPECT_EQ(0, factory.CreateMenu("wxNoSuchWindow", wxConfigBase::Get(), &menu, 100));
    EXPECT_TRUE(Children(root).empty());
    EXPECT_EQ(0u, menu.GetMenuItemCount());

    ASSERT_TRUE(factory.AddClass("None", NoWindow));
    // Here the class is known but each window comes back null: A and B get no items, while F stays
    // as an empty folder.
    EXPECT_EQ(0, factory.CreateTree("None", m_frame, 0, wxConfigBase::Get(), tree, root));
    const std::vector<wxTreeItemId> top = Children(root);
    ASSERT_EQ(1u, top.size());
    EXPECT_EQ("F", tree->GetItemText(top[0]));
    EXPECT_TRUE(Children(top[0]).empty());
}

// The name becomes part of the generated test's name, so it may hold only letters, digits and
// underscores.
struct BoundCase
{
    const char* name;
    wxString stored;
};

// Writes n sibling charts directly below Charts; ManyCharts(2) gives the groups S0 and S1.
wxString ManyCharts(int n)
{
    wxString text;
    for (int i = 0; i < n; ++i)
        text << "[Charts/S" << i << "]\nPlotAreaMode=106\n";
    return text;
}

// Writes a single chart below a chain of nested folders; DeepFolders(2) gives the group
// Charts/D0/D1/Chart.
wxString DeepFolders(int depth)
{
    wxString path = "Charts";
    for (int i = 0; i < depth; ++i)
        path << "/D" << i;
    return "[" + path + "/Chart]\nPlotAreaMode=106\n";
}

class StoredTreeBounds : public ChartTree, public ::testing::WithParamInterface<BoundCase>
{
};

// Refusal is all or nothing: 1001 stored charts give 0, not the first thousand, and the reason is
// logged as an error.
TEST_P(StoredTreeBounds, PastTheBoundsNothingIsBuilt)
{
    const MemoryConfig config(GetParam().stored, "/Charts");
    const LogCapture log;
    wxCurvaFactory factory;
    ASSERT_TRUE(factory.AddClass("Plain", PlainWindow));
    wxMenu menu;
    EXPECT_EQ(0, factory.CreateMenu("Plain", wxConfigBase::Get(), &menu, 1));
    EXPECT_EQ(0u, menu.GetMenuItemCount());
    EXPECT_EQ(0, factory.CreateTree("Plain", m_frame, 0, wxConfigBase::Get(), tree, root));
    EXPECT_TRUE(Children(root).empty());
    EXPECT_TRUE(log.HasErrorContaining("is not loaded")) << log.Errors().size();
}

// Each case passes one bound alone: the first has many charts without folders, the second one
// chart below 40 folders.
INSTANTIATE_TEST_SUITE_P(Trees, StoredTreeBounds,
                         ::testing::Values(BoundCase{"ThousandsOfCharts", ManyCharts(1001)},
                                           BoundCase{"DeepFolders", DeepFolders(40)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartTree, TreesUpToTheBoundsLoad)
{
    // The two parts add up to 989 + 1 = 990 charts, the last below ten folders. With those folders
    // counted, 1000 groups lie under Charts.
    const MemoryConfig config(ManyCharts(989) + DeepFolders(10), "/Charts");
    wxCurvaFactory factory;
    ASSERT_TRUE(factory.AddClass("Plain", PlainWindow));
    wxMenu menu;
    EXPECT_EQ(990, factory.CreateMenu("Plain", wxConfigBase::Get(), &menu, 1));
}

TEST_F(ChartTree, SaveWritesIntoTheItemsGroups)
{
    const MemoryConfig config(kStoredTree, "/Charts");
    wxConfigBase* stored = wxConfigBase::Get();
    wxCurvaFactory factory;
    ASSERT_EQ(3, factory.CreateTree("wxCurvaWindow", m_frame, 0, stored, tree, root));
    const std::vector<wxTreeItemId> top = Children(root);
    // Changes C in memory only, so finding this title in the config later proves that saving wrote
    // it.
    dynamic_cast<wxCurvaWindow*>(WindowOf(Children(top[2])[0]))->Chart().Title().SetText("Saved C");

    // A frame saves into the group of its title; an item whose text would leave the tree is not saved.
    auto* frame = new wxCurvaFrame(m_frame, nullptr, "Framed");
    // The tree control takes ownership of the item data, while the window still belongs to
    // m_frame.
    tree->AppendItem(root, "Anything", 1, -1, new wxCurvaItemData(frame));
    auto* stray = new wxCurvaWindow(m_frame, nullptr, wxID_ANY);
    tree->AppendItem(root, "../Out", 1, -1, new wxCurvaItemData(stray));
    const LogCapture log;

    // A, B, C and the frame are written, which makes 4; the stray item is left out of the count.
    EXPECT_EQ(4, wxCurvaFactory::SaveTree(stored, tree, root));
    EXPECT_EQ("/Charts", stored->GetPath());
    EXPECT_EQ("Saved C", stored->Read("/Charts/F/C/Title/Text", ""));
    // The stored text gave A no such entry, so its presence comes from the save.
    EXPECT_TRUE(stored->HasEntry("/Charts/A/SashPosition"));
    EXPECT_TRUE(stored->HasEntry("/Charts/Framed/Position"));
    // Taken relative to /Charts, the text "../Out" would lead to /Out, so that is where a wrongly
    // saved group would show up.
    EXPECT_FALSE(stored->HasGroup("/Out"));
    EXPECT_TRUE(log.HasErrorContaining("../Out"));
}
} // namespace
