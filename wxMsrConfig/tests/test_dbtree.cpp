// The equipment tree over the private server, its nodes made by the fixture node-type plug-in: filling,
// creating, copying and pasting, deleting, moving, the state roll-up, the report rows, and the refusal of
// changes below the access level that allows them.
#include "RotorNode/nodebase/treenodebase.h"
#include "testsupport/dialogs.h"
#include "testsupport/log_capture.h"
#include "testsupport/modal_answers.h"
#include "testsupport/picture_bytes.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/tree/db_nodetypes.h"
#include "wxDbVibro/tree/db_trees.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxMsrConfig/dbtree.h"
#include "wxMsrConfig/docslistdlg.h"
#include "wxMsrConfig/tree_lookup.h"
#include "wxUtils/htmlmaps.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/choicdlg.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>

namespace
{
// A plant of fixture nodes in two trees: tree 1 keeps states, tree 2 does not. Types: Plant (container, at
// the top), Pump under Plant, Sensor under Pump, Group (container) under Group, and Lost, whose plug-in is
// missing.
class TreeTestCase : public VibroTestCase
{
protected:
    TreeTestCase() : VibroTestCase({"scalarstates", "colors", "mnemo", "docs", "images"}) {}

    void SetUp() override
    {
        VibroTestCase::SetUp();
        // A fatal assertion in the base only returns from the base's SetUp, so without this check
        // the statements below would run on a fixture that was never set up.
        if (HasFatalFailure())
            return;
        // Must come before any tree is made, because a node type's module is looked up in the
        // program folder.
        SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
        Sql("CREATE TABLE IF NOT EXISTS fixturenodes (ID INT UNSIGNED NOT NULL PRIMARY KEY, "
            "Name VARCHAR(94) NOT NULL DEFAULT '') ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");
        // The fixture plug-in's own table, made here: the base empties only tables of the schema.
        Sql("DELETE FROM fixturenodes");
        plant.Tree(1, "Plant").Set("HasState", 1);
        plant.Tree(2, "Copies");
        plant.NodeType(1, 0, "Plant", "container", "fixture_node").Long("A plant");
        plant.NodeType(2, 1, "Pump", "fixturenodes", "fixture_node").Long("A pump");
        plant.NodeType(3, 5, "Lost", "fixturenodes", "missing_node").Long("A type without plug-in");
        plant.NodeType(4, 4, "Group", "container", "fixture_node").Long("A group");
        plant.NodeType(5, 2, "Sensor", "fixturenodes", "fixture_node").Long("A sensor");
        // The numbers are ID, parent and type. Tree 1 shows seven of these nodes: 10, 11, 14, 15,
        // 20, 21 and 22. Node 12 has no plug-in and hides 13, and 30 lies in tree 3. Many counts
        // in the tests rest on that seven.
        plant.Node(10, 0, 1, "Plant").Long("The plant");
        plant.Node(11, 10, 2, "Pump A").Long("First pump").Set("State", 8);
        plant.Node(14, 11, 5, "<b>Sensor</b>").Set("State", 2);
        plant.Node(12, 11, 3, "Lost");
        plant.Node(13, 12, 5, "Hidden");
        plant.Node(15, 10, 2, "Pump B");
        plant.Node(20, 10, 4, "Group");
        plant.Node(21, 20, 4, "Subgroup");
        plant.Node(22, 21, 2, "Pump C").Set("State", 5);
        plant.Node(30, 0, 1, "Other plant", 3);
        StorePlant();
        // Only nodes whose type names this table get a row here; the containers have none. These
        // five rows are the baseline when copies and deletions are counted.
        Sql("INSERT INTO fixturenodes (ID, Name) VALUES (11, 'Pump A'), (13, 'Hidden'), (14, 'Sensor'), "
            "(15, 'Pump B'), (22, 'Pump C')");
        // The low byte is red and the next one green: 65280 is 255 << 8, which the report test
        // expects as #00FF00.
        Sql("INSERT INTO colors (ID, ShortName, RGB) VALUES (1, 'Green', 65280), (2, 'Red', 255)");
        Sql("INSERT INTO scalarstates (ID, ShortName, LongName, ColorID, IsValid) VALUES "
            "(0, 'Normal', 'Normal state', 1, 1), (2, 'Warning', 'Warning state', 2, 1), "
            "(5, 'High', 'High state', 2, 1), (8, 'Alarm', 'Alarm state', 2, 1)");

        nodeTypes = std::make_unique<wxDbVibroNT>(db, false);
        images = std::make_unique<wxDbVibroImg>(db, false);
        frame = new wxFrame(nullptr, wxID_ANY, "trees");
    }

    void TearDown() override
    {
        // SetUp may have stopped early, so the frame and the connection can still be null here.
        if (frame)
        {
            // The trees' nodes go before the tables they were made from.
            frame->DestroyChildren();
            frame->Destroy();
        }
        nodeTypes.reset();
        images.reset();
        if (db)
            db->ExecSql("DELETE FROM fixturenodes");
        VibroTestCase::TearDown();
    }

    // Makes a tree window over the row id of the trees table, with its own table object for the
    // nodes. The node types and images are shared with the other trees of the test, and the frame
    // owns the window.
    wxDbTree* MakeTree(SQLUINTEGER id)
    {
        wxDbVibroTrees row(db, false);
        row.SetWhereClause("ID=?", wxDbParams().AddULong(id));
        EXPECT_TRUE(row.Query() && row.GetNext());
        auto* tree = new wxDbTree(&row, nodeTypes.get(), images.get(),
                                  std::make_unique<wxDbVibroTr>(db, "treetable", false), frame,
                                  static_cast<wxWindowID>(id), 16);
        // Answers yes at once, so a deletion does not wait for a user.
        tree->SetConfirmFunction([](wxWindow*, const wxString&, const wxString&) { return true; });
        return tree;
    }

    // One integer of the test's own query; -1 without a row.
    long long Value(const wxString& sql, const wxDbParams& params = wxDbParams())
    {
        // Starting from -1 tells a missing row from a stored 0.
        long long value = -1;
        SQLLEN length = 0;
        if (db->ExecSql(sql, params) && db->GetNext())
            db->GetData(1, SQL_C_SBIGINT, &value, sizeof(value), &length);
        return value;
    }

    long long Stored(SQLUINTEGER id, const char* column)
    {
        // The column name goes into the text of the statement because a parameter can stand only
        // for a value.
        return Value(wxString("SELECT ") + column + " FROM treetable WHERE ID=?", wxDbParams().AddULong(id));
    }

    void AddChain(unsigned first, unsigned parent, int length);

    // Gives 0 for an item without a node, which equals the ParentID of a top node, so the parents
    // of top items compare directly with the stored column.
    static SQLUINTEGER IdOf(const wxDbTree& tree, const wxTreeItemId& item)
    {
        const wxTreeNodeBase* node = GetItemNode(tree, item);
        return node ? node->m_treeRow->ID : 0;
    }

    // Every fill warns of Lost; a test that reads the log captures its own.
    LogCapture fillWarnings;
    std::unique_ptr<wxDbVibroNT> nodeTypes;
    std::unique_ptr<wxDbVibroImg> images;
    wxFrame* frame = nullptr;
};

TEST_F(TreeTestCase, FillsFromItsRowsAndSkipsRowsWithoutPlugin)
{
    wxDbTree* tree = MakeTree(1);
    // A null label marks a row that must have no item. Its depth of -1 is what GetItemDepth has to
    // answer for an invalid item.
    struct Case
    {
        SQLUINTEGER id;
        const char* label;
        int depth;
    };
    // 12 has no plug-in: it is left out with its child 13; 30 belongs to another tree.
    const Case cases[] = {{10, "Plant", 0},  {11, "Pump A", 1},   {14, "<b>Sensor</b>", 2}, {15, "Pump B", 1},
                          {20, "Group", 1},  {21, "Subgroup", 2}, {22, "Pump C", 3},        {12, nullptr, -1},
                          {13, nullptr, -1}, {30, nullptr, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        const wxTreeItemId item = FindItemById(*tree, static_cast<int>(c.id), wxTreeItemId());
        ASSERT_EQ(item.IsOk(), c.label != nullptr);
        EXPECT_EQ(tree->GetItemDepth(item), c.depth);
        if (c.label)
        {
            EXPECT_EQ(tree->GetItemText(item), c.label);
        }
    }
    EXPECT_EQ(IdOf(*tree, tree->GetTopItem()), 10u);
}

TEST_F(TreeTestCase, ANodeLeftOutForItsModuleIsLoggedWithTheReason)
{
    // The loader tests' module is loaded but has no node-type export.
    plant.NodeType(6, 1, "Foreign", "fixturenodes", "test_plugin");
    plant.Node(16, 10, 6, "Stranger");
    StorePlant();
    // Captures from here on, so that only the warnings of this one fill are counted.
    LogCapture log;
    wxDbTree* tree = MakeTree(1);
    EXPECT_FALSE(FindItemById(*tree, 16, wxTreeItemId()).IsOk());
    // One warning for Lost and one for Stranger. Node 13 lies under Lost and gets none of its own,
    // as the fill does not reach it.
    EXPECT_EQ(log.Warnings().size(), 2u);
    EXPECT_TRUE(
        log.HasWarningContaining("The node \"Lost\" is left out: \"missing_nodeu.so\": file not found"));
    EXPECT_TRUE(log.HasWarningContaining(
        "The node \"Stranger\" is left out: \"test_pluginu.so\": no export wxTreeNodeBaseFactory"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TreeTestCase, RowsSharingAnIdUnderTwoTypesAreFilledOnce)
{
    // Ten levels, each ID under two node types: expanded under each of its items, the rows would make
    // 2,046 items.
    wxString rows;
    // Writes (101, 0, 1), (101, 0, 4), (102, 101, 1), (102, 101, 4) and so on: the parent is named
    // by ID alone, so both rows of a level match both rows of the level above.
    for (unsigned id = 101; id <= 110; ++id)
        for (unsigned type : {1u, 4u})
            rows += wxString::Format("%s(%u, %u, %u, 'Twin', 1)", rows.empty() ? "" : ", ", id,
                                     id == 101 ? 0 : id - 1, type);
    Sql("INSERT INTO treetable (ID, ParentID, NodeTypeID, ShortName, TreeID) VALUES " + rows);
    wxDbTree* tree = MakeTree(1);
    // Seven items of the plant and one for each of the 10 x 2 rows. Doubling at each level would
    // give 2 + 4 + ... + 1024 instead.
    EXPECT_EQ(tree->GetCount(), 7u + 20u);
    // Node 101 stands at depth 0, so 110 is nine levels down.
    EXPECT_EQ(tree->GetItemDepth(FindItemById(*tree, 110, wxTreeItemId())), 9);
}

TEST_F(TreeTestCase, TwoClientsMovingNodesUnderEachOtherLoseNeither)
{
    // Two parts of pump B; a part may stand under a part.
    Sql("INSERT INTO nodetypes (ID, TypeID, ParentID, ShortName, LongName, TableName, DllName) VALUES "
        "(6, 2, 6, 'Part', 'A part', 'fixturenodes', 'fixture_node')");
    Sql("INSERT INTO treetable (ID, ParentID, NodeTypeID, ShortName, TreeID) VALUES (24, 15, 6, 'Shaft', 1), "
        "(25, 15, 6, 'Rotor', 1)");
    Sql("INSERT INTO fixturenodes (ID, Name) VALUES (24, 'Shaft'), (25, 'Rotor')");
    const TestDatabase& t = GetTestDatabase();
    // A second connection has its own transaction, as another running program would.
    wxDbVibro other(wxString::FromUTF8(t.dataSource), wxString::FromUTF8(t.user),
                    wxString::FromUTF8(t.password));
    ASSERT_NE(other.GetDb(), nullptr);
    wxDbTree* mine = MakeTree(1);
    // The other client's view, filled before either move.
    wxDbVibroTrees row(db, false);
    row.SetWhereClause("ID=1");
    ASSERT_TRUE(row.Query() && row.GetNext());
    auto* theirs =
        new wxDbTree(&row, nodeTypes.get(), images.get(),
                     std::make_unique<wxDbVibroTr>(other.GetDb(), "treetable", false), frame, 1, 16);
    const auto item = [](const wxDbTree& tree, int id) { return FindItemById(tree, id, wxTreeItemId()); };

    // The first client puts 24 under 25. The second tree still shows both side by side under 15.
    ASSERT_TRUE(mine->MoveItem(item(*mine, 24), item(*mine, 25)));
    {
        LogCapture log;
        // Judged by its own items the second tree would find this move harmless, but in the table
        // it would close the ring 24 - 25 - 24 and cut both nodes off from pump B. The refusal
        // therefore has to come from the stored parents.
        EXPECT_FALSE(theirs->MoveItem(item(*theirs, 25), item(*theirs, 24)));
        EXPECT_TRUE(log.HasErrorContaining("Cannot move a node into itself or one of its children!"));
    }
    // Ends the open transaction of the first connection, so the reads below do not use an older
    // snapshot.
    db->CommitTrans();
    EXPECT_EQ(Stored(24, "ParentID"), 25);
    EXPECT_EQ(Stored(25, "ParentID"), 15);
    // The refused node stays where the other client's tree shows it.
    EXPECT_EQ(IdOf(*theirs, theirs->GetItemParent(item(*theirs, 25))), 15u);
    // The tree's nodes go before the connection they were read over.
    theirs->Destroy();
}

TEST_F(TreeTestCase, ARowThatIsItsOwnAncestorIsLeftOut)
{
    // The key allows ID 10 a second time, under its own descendant 22: filling must still end.
    plant.Node(10, 22, 1, "Loop");
    StorePlant();
    wxDbTree* tree = MakeTree(1);
    const wxTreeItemId pump = FindItemById(*tree, 22, wxTreeItemId());
    ASSERT_TRUE(pump.IsOk());
    // Node 22 is a descendant of 10, so an item for 10 below it would bring the whole subtree
    // again, and again below that. The pump must stay a leaf and the count at seven.
    EXPECT_FALSE(tree->ItemHasChildren(pump));
    EXPECT_EQ(tree->GetCount(), 7u);
}

TEST_F(TreeTestCase, InsertsANodeOfTheOnlyAllowedTypeWithoutAsking)
{
    // This local name hides the fixture's builder plant, so rows cannot be added through the
    // builder in this test.
    wxDbTree* plant = MakeTree(1);
    wxDbTree* copies = MakeTree(2);
    // A parent of 0 stands for the top of the tree. ownRow tells whether the type keeps a row in
    // fixturenodes: Sensor and Pump do, the containers Group and Plant do not.
    struct Case
    {
        wxDbTree* tree;
        SQLUINTEGER parent;
        SQLUINTEGER type;
        const char* label;
        bool ownRow;
    };
    // Under a container whose ancestors are all containers the container's own child types apply.
    const Case cases[] = {{plant, 11, 5, "Sensor", true},
                          {plant, 10, 2, "Pump", true},
                          {plant, 21, 4, "Group", false},
                          {copies, 0, 1, "Plant", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // An invalid item as the parent asks for a node at the top.
        const wxTreeItemId parent =
            c.parent ? FindItemById(*c.tree, static_cast<int>(c.parent), wxTreeItemId()) : wxTreeItemId();
        ASSERT_TRUE(c.tree->InsertItem(parent));
        // The insertion selects the new item, and the test finds it that way.
        const wxTreeItemId added = c.tree->GetSelection();
        const SQLUINTEGER id = IdOf(*c.tree, added);
        ASSERT_NE(id, 0u);
        // A new node is labelled with the short name of its type.
        EXPECT_EQ(c.tree->GetItemText(added), c.label);
        EXPECT_EQ(IdOf(*c.tree, c.tree->GetItemParent(added)), c.parent);
        EXPECT_EQ(Stored(id, "ParentID"), c.parent);
        EXPECT_EQ(Stored(id, "NodeTypeID"), c.type);
        EXPECT_EQ(Stored(id, "TreeID"), c.tree->GetId());
        EXPECT_EQ(Value("SELECT COUNT(*) FROM fixturenodes WHERE ID=?", wxDbParams().AddULong(id)),
                  c.ownRow ? 1 : 0);
    }
}

TEST_F(TreeTestCase, SeveralAllowedTypesAreChosenInADialog)
{
    // Fan has the same parent type as Pump, so two types are now allowed under node 10 and the
    // user has to be asked.
    plant.NodeType(6, 1, "Fan", "fixturenodes", "fixture_node");
    StorePlant();
    wxDbTree* tree = MakeTree(1);
    // A type of 0 means that the dialog is cancelled and nothing is inserted.
    struct Case
    {
        int choice;
        long long type;
    };
    // The first entry is not the row read last: the table goes back to the chosen row.
    const Case cases[] = {{0, 2}, {1, 6}, {-1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.choice);
        // Counted anew in each pass, because an accepted choice leaves its row behind for the next
        // one.
        const long long rows = Value("SELECT COUNT(*) FROM treetable");
        // The node-type chooser gets OK on entry choice, or Cancel when choice is -1.
        ModalAnswers answers;
        answers.Answer<wxSingleChoiceDialog>(c.choice < 0 ? wxID_CANCEL : wxID_OK,
                                             [&c](wxSingleChoiceDialog& chooser)
                                             {
                                                 if (c.choice >= 0)
                                                     chooser.SetSelection(c.choice);
                                             });
        const bool inserted = tree->InsertItem(FindItemById(*tree, 10, wxTreeItemId()));
        EXPECT_EQ(answers.Count<wxSingleChoiceDialog>(), 1u);
        // Stops the test on a mismatch, since the selection checked below is the new node only
        // after a successful insertion.
        ASSERT_EQ(inserted, c.type != 0);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM treetable"), rows + (inserted ? 1 : 0));
        if (inserted)
        {
            EXPECT_EQ(Stored(IdOf(*tree, tree->GetSelection()), "NodeTypeID"), c.type);
        }
    }
}

TEST_F(TreeTestCase, DeepCopyPastesASubtreeIntoAnotherTreeAndDeleteRemovesItsRows)
{
    wxDbTree* plant = MakeTree(1);
    wxDbTree* copies = MakeTree(2);
    const long long ownRows = Value("SELECT COUNT(*) FROM fixturenodes");

    // The copy source is shared between trees, so what one tree copies the other can paste. The
    // invalid target of the paste means the top of the empty tree.
    plant->DeepCopyItem(FindItemById(*plant, 10, wxTreeItemId()));
    ASSERT_TRUE(copies->PasteItem(wxTreeItemId()));

    const wxTreeItemId top = copies->GetTopItem();
    ASSERT_TRUE(top.IsOk());
    EXPECT_EQ(copies->GetItemText(top), "Plant");
    // The descendants are 11, 14, 15, 20, 21 and 22. Nodes 12 and 13 have no items and are not
    // copied.
    EXPECT_EQ(copies->GetChildrenCount(top, true), 6u);
    // The six descendants and the plant itself.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM treetable WHERE TreeID=2"), 7);
    // Children point at their new parents, not at the rows they were copied from.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM treetable c JOIN treetable p ON c.ParentID=p.ID "
                    "WHERE c.TreeID=2 AND p.TreeID=2"),
              6);
    // Pump A, the sensor, Pump B and Pump C each bring a row of their own; the three containers
    // bring none.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM fixturenodes"), ownRows + 4);
    EXPECT_EQ(plant->GetChildrenCount(plant->GetTopItem(), true), 6u);

    bool shown = false;
    // Bound before the deletion, because the notification is sent while the item is being deleted.
    frame->Bind(
        wxEVT_MENU, [&shown](wxCommandEvent&) { shown = true; }, ID_TREE_SHOW_NODE);
    ASSERT_TRUE(copies->DeleteItem(top));
    EXPECT_FALSE(copies->GetTopItem().IsOk());
    // Nothing is left to select: the tree tells the window itself.
    EXPECT_TRUE(shown);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM treetable WHERE TreeID=2"), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM fixturenodes"), ownRows);
    // A deletion anywhere forgets the copy.
    EXPECT_FALSE(wxDbTree::HasCopySource());
    EXPECT_FALSE(copies->PasteItem(wxTreeItemId()));
}

TEST_F(TreeTestCase, FailedDeepPasteLeavesNeitherRowsNorItems)
{
    // Must be stored before the tree is filled, as the node reads its name then. Node 22 lies
    // three levels below 10 and needs its parents' new IDs, so the failure comes after other rows
    // have been written, and those have to disappear as well.
    Sql("UPDATE treetable SET ShortName='Refused' WHERE ID=22");
    wxDbTree* plant = MakeTree(1);
    wxDbTree* copies = MakeTree(2);
    LogCapture log;
    const long long ownRows = Value("SELECT COUNT(*) FROM fixturenodes");
    plant->DeepCopyItem(FindItemById(*plant, 10, wxTreeItemId()));
    EXPECT_FALSE(copies->PasteItem(wxTreeItemId()));
    EXPECT_TRUE(log.HasErrorContaining("Error clone node"));
    EXPECT_FALSE(copies->GetTopItem().IsOk());
    // Both the tree rows and the nodes' own rows are checked, since a partial undo could leave
    // either kind behind.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM treetable WHERE TreeID=2"), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM fixturenodes"), ownRows);
}

TEST_F(TreeTestCase, EditStoresTheNodeAndRelabelsTheItem)
{
    wxDbTree* tree = MakeTree(1);
    const wxTreeItemId item = FindItemById(*tree, 15, wxTreeItemId());
    // What the node's dialog would have changed.
    GetItemNode(*tree, item)->SetShortName("Pump B2");
    ASSERT_TRUE(tree->EditItem(item));
    EXPECT_EQ(tree->GetItemText(item), "Pump B2");
    // Discards whatever EditItem left uncommitted, so the two counts below hold only if it
    // committed both tables.
    db->RollbackTrans();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM treetable WHERE ID=15 AND ShortName='Pump B2'"), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM fixturenodes WHERE ID=15 AND Name='Pump B2'"), 1);
}

TEST_F(TreeTestCase, PasteIntoTheEmptyTreeTakesOnlyTopNodes)
{
    wxDbTree* plant = MakeTree(1);
    wxDbTree* copies = MakeTree(2);
    LogCapture log;
    // Pump has parent type 1, while the top of a tree accepts only types whose parent type is 0.
    plant->CopyItem(FindItemById(*plant, 11, wxTreeItemId()));
    EXPECT_FALSE(copies->PasteItem(wxTreeItemId()));
    EXPECT_TRUE(log.HasErrorContaining("Must be ROOT node in Copy!"));
    EXPECT_FALSE(copies->GetTopItem().IsOk());
}

TEST_F(TreeTestCase, DeepPasteIntoItsOwnSubtreeIsRefused)
{
    wxDbTree* tree = MakeTree(1);
    struct Case
    {
        bool deep;
        SQLUINTEGER target;
        bool pasted;
    };
    // Pasting all of 20 into itself or into its child 21 is refused. A plain copy of 20 takes the
    // single node without its children, so it may go under 21 and adds exactly one row.
    const Case cases[] = {{true, 20, false}, {true, 21, false}, {false, 21, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        LogCapture log;
        const long long rows = Value("SELECT COUNT(*) FROM treetable");
        const wxTreeItemId source = FindItemById(*tree, 20, wxTreeItemId());
        if (c.deep)
            tree->DeepCopyItem(source);
        else
            tree->CopyItem(source);
        const wxTreeItemId target = FindItemById(*tree, static_cast<int>(c.target), wxTreeItemId());
        // Counts direct children only, so that a copy placed deeper in the subtree would not pass
        // for one placed here.
        const size_t children = tree->GetChildrenCount(target, false);
        EXPECT_EQ(tree->PasteItem(target), c.pasted);
        // The message must appear exactly when the paste is refused.
        EXPECT_EQ(log.HasErrorContaining("into itself"), !c.pasted);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM treetable"), rows + (c.pasted ? 1 : 0));
        EXPECT_EQ(tree->GetChildrenCount(target, false), children + (c.pasted ? 1 : 0));
    }
}

TEST_F(TreeTestCase, StatesRollUpFromTheChildren)
{
    wxDbTree* plant = MakeTree(1);
    wxDbTree* copies = MakeTree(2);
    // Node 10 has children with 2 from pump A, 0 from pump B and 5 from the group, and takes the
    // highest.
    EXPECT_EQ(plant->UpdateStates(plant->GetTopItem()), 5);
    struct Case
    {
        SQLUINTEGER id;
        int state;
    };
    // 11 has state 8 of its own and one valid child with 2; the containers 20 and 21 have none.
    const Case cases[] = {{14, 2}, {11, 2}, {15, 0}, {22, 5}, {21, 5}, {20, 5}, {10, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(
            GetItemNode(*plant, FindItemById(*plant, static_cast<int>(c.id), wxTreeItemId()))->GetState(),
            c.state);
        // The roll-up writes its result to the table too: the 8 that pump A was stored with is now
        // 2.
        EXPECT_EQ(Stored(c.id, "State"), c.state);
    }
    // Tree 2 is empty and keeps no states, so there is nothing to roll up or refresh.
    EXPECT_EQ(copies->UpdateStates(copies->GetTopItem()), TREE_STATE_NONE);
    EXPECT_FALSE(copies->RefreshStates(0));
    EXPECT_TRUE(plant->RefreshStates(0));
}

TEST_F(TreeTestCase, StateImagesOfAClosedBranchWaitUntilTheBranchIsFirstShown)
{
    // Each state with an icon of its own.
    const std::vector<unsigned char> icon = MakeBmp(16, 16, 200, 30, 10);
    // The icons get the IDs 50, 52, 55 and 58, so that an image index found on an item points to
    // exactly one state.
    for (const SQLUINTEGER state : {0u, 2u, 5u, 8u})
    {
        Sql("INSERT INTO images (ID, IsIcon, ShortName, Size, Image) VALUES (?, 0, 'State', ?, ?)",
            wxDbParams()
                .AddULong(50 + state)
                .AddULong(static_cast<SQLUINTEGER>(icon.size()))
                .AddBlob(icon.data(), icon.size()));
        Sql("UPDATE scalarstates SET IconID=? WHERE ID=?", wxDbParams().AddULong(50 + state).AddULong(state));
    }
    wxDbTree* tree = MakeTree(1);
    const auto* states = static_cast<const wxImageListEx*>(tree->GetStateImageList());
    ASSERT_NE(states, nullptr);
    // An item holds the position of an image in the list, not its database ID, so the expected
    // value is looked up by ID.
    const auto image = [&](int state) { return states->GetIndex(50 + state); };
    const auto shown = [&](SQLUINTEGER id)
    { return tree->GetItemState(FindItemById(*tree, static_cast<int>(id), wxTreeItemId())); };
    // Index 0 is the empty image. Were a state icon to get it, the comparisons below could not
    // tell the two apart.
    ASSERT_GT(image(8), 0);
    // Shown items take the empty image; the items of closed branches have none yet.
    EXPECT_EQ(shown(10), 0);
    EXPECT_EQ(shown(11), wxTREE_ITEMSTATE_NONE);

    // The roll-up reaches the closed branches as well: the states of 11 and its children are
    // settled here, but only the visible item 10 changes its image.
    EXPECT_EQ(tree->UpdateStates(tree->GetTopItem()), 5);
    EXPECT_EQ(shown(10), image(5));
    EXPECT_EQ(shown(11), wxTREE_ITEMSTATE_NONE);
    // Opening the top shows 11, 15 and 20, which now take the images that were waiting. Node 14 is
    // still inside the closed branch of 11.
    tree->Expand(tree->GetTopItem());
    EXPECT_EQ(shown(11), image(2));
    EXPECT_EQ(shown(15), image(0));
    EXPECT_EQ(shown(20), image(5));
    EXPECT_EQ(shown(14), wxTREE_ITEMSTATE_NONE);
    tree->ExpandAllChildren(tree->GetTopItem());
    EXPECT_EQ(shown(14), image(2));
    EXPECT_EQ(shown(22), image(5));
    // Once shown, an item follows the roll-up at once.
    Sql("UPDATE treetable SET State=8 WHERE ID=14");
    // The node holds its own copy of the row, so the new state is set there as well as in the
    // table.
    GetItemNode(*tree, FindItemById(*tree, 14, wxTreeItemId()))->m_treeRow->State = 8;
    tree->UpdateStates(tree->GetTopItem());
    EXPECT_EQ(shown(14), image(8));
    // The parent follows its only valid child from 2 to 8 without being expanded again.
    EXPECT_EQ(shown(11), image(8));
}

TEST_F(TreeTestCase, ReportRowsAreDepthFirstAndEscaped)
{
    wxDbTree* tree = MakeTree(1);
    // The report shows the rolled-up states, so they are computed first. Pump A therefore appears
    // with the warning of its sensor and not with the alarm it was stored with.
    tree->UpdateStates(tree->GetTopItem());
    wxHTMLMaps maps;
    tree->ReportItem(tree->GetTopItem(), maps);
    struct Row
    {
        const char* name;
        const char* state;
    };
    // One dash stands for each level below the reported item. The sensor's name contains markup
    // and has to arrive escaped, or it would change the page.
    const Row rows[] = {{"Plant", "High state"},
                        {"-Pump A", "Warning state"},
                        {"--&lt;b&gt;Sensor&lt;/b&gt;", "Warning state"},
                        {"-Pump B", "Normal state"},
                        {"-Group", "High state"},
                        {"--Subgroup", "High state"},
                        {"---Pump C", "High state"}};
    ASSERT_EQ(maps.GetRowCount("1"), static_cast<int>(std::size(rows)));
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(maps.GetListValue("1", "NAME", i), rows[i].name);
        EXPECT_EQ(maps.GetListValue("1", "STATE", i), rows[i].state);
        EXPECT_EQ(maps.GetListValue("1", "VAL", i), "1.5");
        EXPECT_EQ(maps.GetListValue("1", "UNIT", i), "mm/s");
        EXPECT_EQ(maps.GetListValue("1", "DATE_CTRL", i), "2026-12-01");
        EXPECT_EQ(maps.GetListValue("1", "DATE_REPAIR_PLAN", i), "");
    }
    // Row 1 is Pump A, whose long name serves as the description.
    EXPECT_EQ(maps.GetListValue("1", "DESC", 1), "First pump");
    // Row 3 is Pump B in state 0, whose colour 1 is stored as 65280, pure green.
    EXPECT_EQ(maps.GetListValue("1", "COLOR_STATE", 3), "#00FF00");
}

// Chains of containers far deeper than any plant, as the table can hold them, each group under the one
// before it.
void TreeTestCase::AddChain(unsigned first, unsigned parent, int length)
{
    // With first 100000, parent 21 and length 20000, group 100000 goes under 21, 100001 under
    // 100000, and the last is 119999. The IDs of the range must be free.
    for (int done = 0; done < length; ++done)
    {
        const unsigned id = first + static_cast<unsigned>(done);
        plant.Node(id, done == 0 ? parent : id - 1, 4, "G");
    }
    StorePlant();
}

// 20,000 groups under group 21, with a pump in alarm at the end.
TEST_F(TreeTestCase, AVeryDeepChainIsFilledAndRolledUp)
{
    AddChain(100000, 21, 20000);
    // The pump hangs under the last group, 119999. Its own ID is lower than that of every group in
    // the chain, so a fill that expected parents to have lower IDs than their children would miss
    // it.
    plant.Node(99999, 119999, 2, "Deep pump").Set("State", 8);
    StorePlant();
    Sql("INSERT INTO fixturenodes (ID, Name) VALUES (99999, 'Deep pump')");
    // Code that called itself once per level would need some 20,000 nested calls here, both to
    // fill the tree and to roll up its states.
    wxDbTree* tree = MakeTree(1);
    const wxTreeItemId pump = FindItemById(*tree, 99999, wxTreeItemId());
    ASSERT_TRUE(pump.IsOk());
    // Node 21 is at depth 2, the first group at 3 and the last at 20,002, which puts the pump at
    // 20,003.
    EXPECT_EQ(tree->GetItemDepth(pump), 20003);
    // The alarm of 8 has to climb the whole chain to outrank the 5 of pump C.
    EXPECT_EQ(tree->UpdateStates(tree->GetTopItem()), 8);
    EXPECT_EQ(GetItemNode(*tree, FindItemById(*tree, 100000, wxTreeItemId()))->GetState(), 8);
}

// 5,000 groups under a plant of their own: each report row names its depth in dashes, so the report's
// size grows with the square of the depth.
TEST_F(TreeTestCase, ADeepChainIsReported)
{
    // A second top node in tree 1, so the report can start at it and leave out the rest of the
    // plant.
    plant.Node(40, 0, 1, "Deep plant");
    AddChain(200000, 40, 5000);
    wxDbTree* tree = MakeTree(1);
    const wxTreeItemId plant = FindItemById(*tree, 40, wxTreeItemId());
    ASSERT_TRUE(plant.IsOk());

    wxHTMLMaps maps;
    // The dashes alone add up to 1 + 2 + ... + 5000, about 12.5 million characters.
    tree->ReportItem(plant, maps);
    // The plant itself and its 5,000 groups.
    ASSERT_EQ(maps.GetRowCount("1"), 5001);
    EXPECT_EQ(maps.GetListValue("1", "NAME", 0), "Deep plant");
    EXPECT_EQ(maps.GetListValue("1", "NAME", 2), "--G");
    // The last row has 5,000 dashes and the letter G.
    EXPECT_EQ(maps.GetListValue("1", "NAME", 5000).length(), 5001u);
}

TEST_F(TreeTestCase, NodeReportCommandCarriesTheItemItself)
{
    wxDbTree* tree = MakeTree(1);
    wxTreeItemId received;
    // Starts at a value other than the expected -1, so the check fails if no event arrives.
    int number = 0;
    wxObject* sender = nullptr;
    // The command is given to the tree and reaches the frame by the upward propagation of command
    // events. The handler runs inside ProcessEvent, so the captured locals are still alive.
    frame->Bind(
        wxEVT_MENU,
        [&](wxCommandEvent& event)
        {
            // The client data is the item's raw pointer, from which the item is built again.
            received = wxTreeItemId(event.GetClientData());
            number = event.GetInt();
            sender = event.GetEventObject();
        },
        ID_TREE_NODE_REPORT);
    const wxTreeItemId item = FindItemById(*tree, 22, wxTreeItemId());
    tree->SelectItem(item);
    wxCommandEvent report(wxEVT_MENU, ID_TREE_NODE_REPORT);
    tree->GetEventHandler()->ProcessEvent(report);
    EXPECT_EQ(received, item);
    // Never a child number for receivers that read only the integer.
    EXPECT_EQ(number, -1);
    EXPECT_EQ(sender, tree);
}

TEST_F(TreeTestCase, DocumentsCommandListsTheDocumentsOfTheItemOrOfItsChild)
{
    // A number of -1 asks for the selected item itself; from 0 on it counts the item's children.
    // An empty title with -1 rows means that no dialog may open.
    struct Case
    {
        const char* name;
        int number;
        const char* title;
        int rows;
    };
    // The second child of node 10 is Pump B: Lost hangs under pump A, and the only document
    // belongs to node 15.
    const Case cases[] = {{"the item itself", -1, "Doc list. Plant", 0},
                          {"its second child", 1, "Doc list. Pump B", 1},
                          {"a child it does not have", 7, "", -1}};
    Sql("INSERT INTO docs (NodeID, Time, File, Size, Type) VALUES (15, NOW(), '/nowhere/plan.pdf', 0, 2)");
    wxDbTree* tree = MakeTree(1);
    tree->SelectItem(FindItemById(*tree, 10, wxTreeItemId()));
    for (const Case& c : cases)
    {
        wxString title;
        int rows = -1;
        // Queued before the command is sent, because a modal dialog holds ProcessEvent until it is
        // closed. The steps write to locals of this pass, so they have to run before it ends.
        WhenModal<wxDocsListDlg>(
            [&](wxDocsListDlg* dialog)
            {
                // Called with null when no dialog came up, which leaves the title and the count at
                // their starting values.
                if (!dialog)
                    return;
                title = dialog->GetTitle();
                rows = FindControl<wxListCtrl>(*dialog)->GetItemCount();
            });
        wxCommandEvent documents(wxEVT_MENU, ID_TREE_DOCUMENTS);
        documents.SetInt(c.number);
        tree->GetEventHandler()->ProcessEvent(documents);
        // Without a dialog the queued steps run at the next pass of the loop.
        wxTheApp->Yield();
        EXPECT_EQ(title, c.title) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

// Refuses every move of a row of treetable for as long as it lives.
class RefusedMoves
{
public:
    explicit RefusedMoves(wxDb* db) : m_db(db)
    {
        // SIGNAL with state 45000 makes the server fail the UPDATE that fired the trigger, so the
        // program sees an ordinary database error. Creating a trigger also commits the open
        // transaction in MySQL.
        EXPECT_TRUE(
            m_db->ExecSql("CREATE TRIGGER treetable_refuse_move BEFORE UPDATE ON treetable FOR EACH ROW "
                          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'move refused'"));
    }
    // The trigger belongs to the table and not to the connection, so left in place it would also
    // refuse the updates of later tests.
    ~RefusedMoves() { m_db->ExecSql("DROP TRIGGER IF EXISTS treetable_refuse_move"); }

private:
    wxDb* m_db;
};

TEST_F(TreeTestCase, MoveByDraggingStoresTheNewParentOrPutsTheItemBack)
{
    // The accepted move comes first; the refused one then starts from the same place.
    for (const bool refused : {false, true})
    {
        SCOPED_TRACE(refused);
        // Puts the sensor back under pump A after the first pass, before the new tree reads the
        // rows.
        Sql("UPDATE treetable SET ParentID=11 WHERE ID=14");
        frame->DestroyChildren();
        wxDbTree* tree = MakeTree(1);
        LogCapture log;
        // Made only after the tree is filled, so that just the move meets the trigger.
        std::unique_ptr<RefusedMoves> refuse = refused ? std::make_unique<RefusedMoves>(db) : nullptr;
        const wxTreeItemId sensor = FindItemById(*tree, 14, wxTreeItemId());
        // The parents' nodes are noted before the move, so that the same objects can be recognised
        // afterwards.
        wxTreeNodeBase* oldParent = GetItemNode(*tree, FindItemById(*tree, 11, wxTreeItemId()));
        wxTreeNodeBase* newParent = GetItemNode(*tree, FindItemById(*tree, 15, wxTreeItemId()));

        EXPECT_EQ(tree->MoveItem(sensor, FindItemById(*tree, 15, wxTreeItemId())), !refused);
        // Removes the trigger before the next pass updates the table itself.
        refuse.reset();

        // Looked up again because wxTreeCtrl cannot give an existing item a new parent, so a move
        // may replace the item.
        const wxTreeItemId moved = FindItemById(*tree, 14, wxTreeItemId());
        ASSERT_TRUE(moved.IsOk());
        wxTreeNodeBase* expected = refused ? oldParent : newParent;
        EXPECT_EQ(GetItemNode(*tree, tree->GetItemParent(moved)), expected);
        // The item's place, the node's parent pointer, its row in memory and the stored row must
        // all name the same parent, whether the move was stored or taken back.
        EXPECT_EQ(GetItemNode(*tree, moved)->m_parent, expected);
        EXPECT_EQ(GetItemNode(*tree, moved)->m_treeRow->ParentID, expected->m_treeRow->ID);
        EXPECT_EQ(Stored(14, "ParentID"), expected->m_treeRow->ID);
        EXPECT_EQ(log.HasErrorContaining("Error move node"), refused);
    }
}

TEST_F(TreeTestCase, MoveOfANodeTypeNotAllowedThereChangesNothing)
{
    wxDbTree* tree = MakeTree(1);
    LogCapture log;
    // A sensor stands under pumps only; under a container whose ancestors are containers the root rule
    // applies.
    EXPECT_FALSE(
        tree->MoveItem(FindItemById(*tree, 14, wxTreeItemId()), FindItemById(*tree, 20, wxTreeItemId())));
    EXPECT_TRUE(log.HasErrorContaining("Invalid node type in Copy!"));
    // The table and the tree are both checked, since either could have changed before the type was
    // tested.
    EXPECT_EQ(Stored(14, "ParentID"), 11);
    EXPECT_EQ(IdOf(*tree, tree->GetItemParent(FindItemById(*tree, 14, wxTreeItemId()))), 11u);
}

// Below access level 3 the operations that change the tree are refused themselves, whether a menu, a key
// or another window called them: nothing is asked, stored or changed in the tree.
struct RefusedOperation
{
    const char* name;
    // Runs the operation and passes on its result, which has to be false.
    std::function<bool(wxDbTree&)> run;
};

class AccessLevelTest : public TreeTestCase, public ::testing::WithParamInterface<RefusedOperation>
{
protected:
    // The level-2 connection goes after the fixture's tables and their statements.
    void TearDown() override
    {
        TreeTestCase::TearDown();
        level2.reset();
    }

    std::unique_ptr<wxDbVibro> level2;
};

TEST_P(AccessLevelTest, IsRefusedBelowLevelThree)
{
    const char* user = std::getenv("KESTRON_DB_LEVEL2_USER");
    const char* password = std::getenv("KESTRON_DB_LEVEL2_PASSWORD");
    // Missing accounts make the test fail rather than skip, so an incomplete setup does not go
    // unnoticed.
    ASSERT_TRUE(user && password) << "scripts/dbserver writes the level accounts into its environment";
    level2 = std::make_unique<wxDbVibro>(wxString::FromUTF8(GetTestDatabase().dataSource),
                                         wxString::FromUTF8(user), wxString::FromUTF8(password));
    ASSERT_NE(level2->GetDb(), nullptr);
    // The tree's description is read over the full-access connection, while its node table uses
    // the level-2 one. The level expected below shows that the node table's connection decides.
    wxDbVibroTrees row(db, false);
    row.SetWhereClause("ID=1");
    ASSERT_TRUE(row.Query() && row.GetNext());
    auto* tree =
        new wxDbTree(&row, nodeTypes.get(), images.get(),
                     std::make_unique<wxDbVibroTr>(level2->GetDb(), "treetable", false), frame, 1, 16);
    // Every question would be answered yes, so a refusal cannot come from a declined confirmation.
    tree->SetConfirmFunction([](wxWindow*, const wxString&, const wxString&) { return true; });
    EXPECT_EQ(tree->GetAccessLevel(), 2);
    const long long rows = Value("SELECT COUNT(*) FROM treetable");
    const long long parentOfPumpB = Stored(15, "ParentID");

    LogCapture log;
    // Any dialog an operation opens is recorded and cancelled.
    ModalAnswers answers;
    // Cancelling keeps an unexpected dialog from blocking the test; its record then fails the
    // check on the questions.
    answers.Answer(wxID_CANCEL);
    EXPECT_FALSE(GetParam().run(*tree));
    EXPECT_TRUE(log.HasErrorContaining("Your access level does not allow changing the tree."));
    EXPECT_TRUE(answers.Questions().empty());
    // Counted over the full-access connection, independently of the one under test.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM treetable"), rows);
    EXPECT_EQ(Stored(15, "ParentID"), parentOfPumpB);
    EXPECT_TRUE(FindItemById(*tree, 11, wxTreeItemId()).IsOk());
    // The tree's nodes go before the connection they were read over.
    tree->Destroy();
}

wxTreeItemId Item(const wxDbTree& tree, int id)
{
    return FindItemById(tree, id, wxTreeItemId());
}

// A pump may not stand under another pump, so moving 15 under 11 would fail at any level. The
// message the test expects shows that the access level is checked before the type.
const RefusedOperation kRefusedOperations[] = {
    {"Insert", [](wxDbTree& tree) { return tree.InsertItem(Item(tree, 10)); }},
    {"Delete", [](wxDbTree& tree) { return tree.DeleteItem(Item(tree, 11)); }},
    {"Paste",
     [](wxDbTree& tree)
     {
         // Copying only remembers the source and changes no row; the paste is what must be
         // refused.
         tree.CopyItem(Item(tree, 15));
         return tree.PasteItem(Item(tree, 10));
     }},
    {"Move", [](wxDbTree& tree) { return tree.MoveItem(Item(tree, 15), Item(tree, 11)); }},
};

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Operations, AccessLevelTest, ::testing::ValuesIn(kRefusedOperations),
                         [](const ::testing::TestParamInfo<RefusedOperation>& info)
                         { return info.param.name; });
} // namespace
