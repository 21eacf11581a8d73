// The main window's bookmark trees over the private server: a tree added with the ID above the highest,
// renamed to texts with quotes, deleted once empty; a tree with items and the last tree stay.
#include "main/bookmarkdlg.h"
#include "main/dbconfigframe.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/statement.h"
#include "testsupport/dialogs.h"
#include "testsupport/main_window_case.h"
#include "wxMsrConfig/dbtree.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace
{
// Every test starts with a window of two pages: Plant, ID 1, holding the single node 10, and
// Spare, ID 5, without items. The tests send commands to the frame and then compare the notebook's
// pages with the rows of the trees table.
class BookmarksTest : public MainWindowTestCase
{
protected:
    BookmarksTest() : MainWindowTestCase({}) {}

    void SetUp() override
    {
        MainWindowTestCase::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // plant would be stored over a broken set-up.
        if (HasFatalFailure())
            return;
        // The IDs leave a gap below the highest.
        plant.Tree(1, "Plant").Long("The whole plant");
        // With IDs 1 and 5 a new tree must get 6; filling the gap would give 2 and counting the
        // rows would give 3.
        plant.Tree(5, "Spare").Long("Spare parts");
        plant.NodeType(1, 0, "Plant", "container", "fixture_node").Long("A plant");
        plant.Node(10, 0, 1, "Plant").Long("The plant");
        StorePlant();
        ASSERT_NE(OpenFrame(), nullptr);
    }

    // Runs command with the bookmark dialog answered by name and description (OK), or cancelled.
    void RunWithDialog(int command, const wxString& name, const wxString& description, bool ok = true,
                       std::vector<wxString>* preset = nullptr)
    {
        // The answer is arranged before the command is sent, since the command does not return
        // while the modal dialog is open.
        WhenModal<wxBookmarkDlg>(
            [=](wxBookmarkDlg* dialog)
            {
                ASSERT_NE(dialog, nullptr);
                const std::vector<wxTextCtrl*> fields = FindControls<wxTextCtrl>(*dialog);
                ASSERT_EQ(fields.size(), 2u);
                // The texts the dialog opened with are copied before the next lines overwrite
                // them.
                if (preset)
                    *preset = {fields[0]->GetValue(), fields[1]->GetValue()};
                fields[0]->SetValue(name);
                fields[1]->SetValue(description);
                if (ok)
                    ClickButton(*dialog, wxID_OK);
            });
        Ribbon(command);
    }

    // The event is processed at once, so the command's work is finished when this returns and the
    // caller can check the result directly.
    void Ribbon(int command)
    {
        wxCommandEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, command);
        frame->ProcessWindowEvent(click);
    }

    // ShortName, LongName, TableName, HasState and Type of the trees row id, "" without one.
    wxString StoredTree(unsigned id)
    {
        // The columns are joined by bars in the order listed, so one comparison covers the whole
        // row. CONCAT_WS leaves out NULL columns, which would show up as a shorter text.
        if (!db->ExecSql("SELECT CONCAT_WS('|', ShortName, LongName, TableName, HasState, Type) FROM trees "
                         "WHERE ID = ?",
                         wxDbParams().AddULong(id)))
            return "(unreadable)";
        wxString text;
        if (db->GetNext())
            db->GetStatement().GetText(1, text);
        // Ends the transaction of the read, so that a later call starts a new one and can see what
        // the window has stored since.
        db->RollbackTrans();
        return text;
    }
};

TEST_F(BookmarksTest, ATreeIsAddedAboveTheHighestIdRenamedWithQuotesAndDeletedOnceEmpty)
{
    wxAuiNotebookE* book = frame->GetNotebook();
    RunWithDialog(ID_MAIN_TREE_ADD, "Fans", "All fans");
    ASSERT_EQ(book->GetPageCount(), 3u);
    EXPECT_EQ(book->GetSelection(), 2);
    EXPECT_EQ(book->GetPageText(2), "Fans");
    EXPECT_EQ(book->GetPageToolTip(2), "All fans");
    ASSERT_NE(frame->GetCurrentTree(), nullptr);
    // The highest stored ID is 5, so the added tree gets 6.
    EXPECT_EQ(frame->GetCurrentTree()->GetId(), 6);
    EXPECT_EQ(StoredTree(6), "Fans|All fans|treetable|1|2");

    std::vector<wxString> preset;
    // The single quote, double quotes and backslash would break or change a statement that pasted
    // the texts in unescaped; the row must hold them unaltered.
    RunWithDialog(ID_TREE_RENAME, "O'Brien \"N\"", "It's the \\ north", true, &preset);
    EXPECT_EQ(preset, (std::vector<wxString>{"Fans", "All fans"}));
    EXPECT_EQ(book->GetPageText(2), "O'Brien \"N\"");
    EXPECT_EQ(book->GetPageToolTip(2), "It's the \\ north");
    EXPECT_EQ(StoredTree(6), "O'Brien \"N\"|It's the \\ north|treetable|1|2");

    // An empty name or a cancel changes nothing.
    RunWithDialog(ID_TREE_RENAME, "", "Ignored");
    RunWithDialog(ID_TREE_RENAME, "Ignored", "Ignored", false);
    EXPECT_EQ(book->GetPageText(2), "O'Brien \"N\"");
    EXPECT_EQ(StoredTree(6), "O'Brien \"N\"|It's the \\ north|treetable|1|2");

    // The added tree is still the current page and never got an item, so nothing stands in the way
    // of its deletion.
    Ribbon(ID_TREE_DELETE_TREE);
    EXPECT_EQ(book->GetPageCount(), 2u);
    EXPECT_EQ(StoredTree(6), "");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(BookmarksTest, ATreeWithItemsAndTheLastTreeAreNotDeleted)
{
    wxAuiNotebookE* book = frame->GetNotebook();
    // Deletion works on the current page, so the tree with node 10 has to be selected first.
    book->SetSelection(0);
    Ribbon(ID_TREE_DELETE_TREE);
    EXPECT_TRUE(log.HasErrorContaining("The tree isn`t empty. Delete all items before deleting the tree."));
    ASSERT_EQ(book->GetPageCount(), 2u);

    wxDbTree* tree = frame->GetCurrentTree();
    ASSERT_NE(tree, nullptr);
    // Answers the confirmation with yes, so that deleting the item does not wait for a user.
    tree->SetConfirmFunction([](wxWindow*, const wxString&, const wxString&) { return true; });
    // The top item is the tree's only node, so the tree is empty afterwards and the same command
    // can now succeed.
    ASSERT_TRUE(tree->DeleteItem(tree->GetTopItem()));
    // This time the command arrives as a menu event instead of a ribbon click; the window must
    // accept both.
    wxCommandEvent fromMenu(wxEVT_MENU, ID_TREE_DELETE_TREE);
    frame->ProcessWindowEvent(fromMenu);
    ASSERT_EQ(book->GetPageCount(), 1u);
    EXPECT_EQ(book->GetPageText(0), "Spare");
    EXPECT_EQ(StoredTree(1), "");

    // Spare has no items, so this refusal can come only from its being the last tree, not from the
    // check for items.
    Ribbon(ID_TREE_DELETE_TREE);
    EXPECT_TRUE(log.HasErrorContaining("You can't delete last tree."));
    EXPECT_EQ(book->GetPageCount(), 1u);
    EXPECT_EQ(StoredTree(5), "Spare|Spare parts|treetable|0|2");
}
} // namespace
