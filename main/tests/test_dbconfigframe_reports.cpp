// The main window's tree reports over the private server: the report of an item named by the command's
// child number, of the selected item, of the whole tree, the item that a tree's own menu names, and no
// report without a template.
#include "main/dbconfigframe.h"

#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/config/db_config.h"
#include "wxMsrConfig/dbtree.h"
#include "wxUtils/program_folder.h"
#include "wxUtils/reportview.h"
#include "wxUtils/treepath.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <memory>
#include <vector>

namespace
{
class FrameReportsTest : public VibroTestCase
{
protected:
    FrameReportsTest() : VibroTestCase({"treetable", "nodetypes", "trees", "userconf", "rootconf", "general"})
    {
    }

    void SetUp() override
    {
        VibroTestCase::SetUp();
        if (HasFatalFailure())
            return;
        SetProgramFolder(KESTRON_TEST_PLUGIN_DIR);
        templates = wxFileName::CreateTempFileName("kestron-templates");
        wxRemoveFile(templates);
        ASSERT_TRUE(wxMkdir(templates));
        Sql("INSERT INTO general (ShortName, Value) VALUES ('ReportPath', ?)",
            wxDbParams().AddText(templates));
        Sql("INSERT INTO trees (ID, ShortName, LongName, TableName, HasState, Type) VALUES "
            "(1, 'Plant', 'The whole plant', 'treetable', 1, 2)");
        Sql("INSERT INTO nodetypes (ID, TypeID, ParentID, ShortName, LongName, TableName, DllName) VALUES "
            "(1, 2, 0, 'Plant', 'A plant', 'container', 'fixture_node'), "
            "(2, 2, 1, 'Machine', 'A machine', 'fixturenodes', 'fixture_node')");
        Sql("INSERT INTO treetable (ID, ParentID, NodeTypeID, ShortName, LongName, State, TreeID) VALUES "
            "(10, 0, 1, 'North & plant', 'The plant', 0, 1), (11, 10, 2, 'Pump A', 'First pump', 0, 1), "
            "(12, 10, 2, '<b>x</b>', 'Second pump', 0, 1)");
        const TestDatabase& t = GetTestDatabase();
        connection = std::make_unique<wxDbVibro>(wxString::FromUTF8(t.dataSource), wxString::FromUTF8(t.user),
                                                 wxString::FromUTF8(t.password));
        ASSERT_NE(connection->GetDb(), nullptr);
        delete wxConfigBase::Set(
            new wxDbConfig(*connection, "KESTRON-Omnira-test")); // Set hands back the old one
        frame = new wxDbConfigFrame("Main window", connection.get());
        ASSERT_TRUE(frame->IsBuilt());
        frame->Show();
        wxTheApp->ProcessIdle();
    }

    void TearDown() override
    {
        CloseViewers();
        if (frame)
            frame->Close();
        wxTheApp->ProcessIdle();
        delete wxConfigBase::Set(nullptr); // Set hands back the old one
        wxFileName::Rmdir(templates, wxPATH_RMDIR_RECURSIVE);
        // The window's connection goes last: closing it first leaves the test's own connection unable to
        // clear the tables.
        VibroTestCase::TearDown();
        connection.reset();
    }

    void WriteTemplate(const char* text)
    {
        wxFFile file(templates + "/Tree_Template_Resource.html", "w");
        ASSERT_TRUE(file.IsOpened());
        file.Write(wxString::FromUTF8(text));
    }

    static std::vector<wxHTMLFrame*> Viewers()
    {
        std::vector<wxHTMLFrame*> viewers;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* viewer = dynamic_cast<wxHTMLFrame*>(window); viewer && !viewer->IsBeingDeleted())
                viewers.push_back(viewer);
        return viewers;
    }

    // The text of the only open report; the viewer is closed.
    wxString TakeReport()
    {
        const std::vector<wxHTMLFrame*> viewers = Viewers();
        EXPECT_EQ(viewers.size(), 1u);
        if (viewers.empty())
            return wxString();
        wxString text;
        wxFFile file(viewers.front()->GetReportWindow()->GetReportFile(), "r");
        EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text));
        CloseViewers();
        return text;
    }

    static void CloseViewers()
    {
        for (wxHTMLFrame* viewer : Viewers())
            viewer->Destroy();
        wxTheApp->ProcessIdle();
    }

    void Command(int id, int n)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetInt(n);
        frame->ProcessWindowEvent(command);
    }

    void Select(const wxString& path)
    {
        wxDbTree* tree = frame->GetCurrentTree();
        const wxTreeItemId item = FindTreeItemByPath(tree, path);
        ASSERT_TRUE(item.IsOk()) << path;
        tree->SelectItem(item);
    }

    wxString templates;
    std::unique_ptr<wxDbVibro> connection;
    wxDbConfigFrame* frame = nullptr;
};
} // namespace

TEST_F(FrameReportsTest, TheReportCoversTheNamedItemAndItsSubtree)
{
    WriteTemplate("$(NAME)|$(PLANT)|$(MULTIPAL)|$(OPER)|$(LANG=en)\n$(BEGIN 1)$(NAME);$(VAL)\n$(END)");
    Select("North & plant");

    // Child 0 of the selection.
    Command(ID_TREE_NODE_REPORT, 0);
    wxString report = TakeReport();
    EXPECT_TRUE(report.StartsWith("Pump A|North &amp; plant|true||en\n")) << report;
    EXPECT_TRUE(report.Contains("Pump A;1.5\n")) << report;
    EXPECT_FALSE(report.Contains("Second")) << report;

    // The selection itself, with its children; names with markup stay text.
    Command(ID_TREE_NODE_REPORT, -1);
    report = TakeReport();
    EXPECT_TRUE(report.StartsWith("North &amp; plant|")) << report;
    EXPECT_TRUE(report.Contains("&lt;b&gt;x&lt;/b&gt;;1.5")) << report;
    EXPECT_TRUE(report.Contains("Pump A;1.5")) << report;

    // A child beyond the children: nothing.
    Command(ID_TREE_NODE_REPORT, 2);
    EXPECT_TRUE(Viewers().empty());

    // The tree's own menu names its current item through the event.
    wxDbTree* tree = frame->GetCurrentTree();
    const wxTreeItemId second = tree->GetLastChild(tree->GetSelection());
    ASSERT_TRUE(second.IsOk());
    wxCommandEvent fromTree(wxEVT_MENU, ID_TREE_NODE_REPORT);
    fromTree.SetInt(-1);
    fromTree.SetClientData(second.GetID());
    fromTree.SetEventObject(tree);
    frame->ProcessWindowEvent(fromTree);
    report = TakeReport();
    EXPECT_TRUE(report.StartsWith("&lt;b&gt;x&lt;/b&gt;|")) << report;

    // The whole tree from the ribbon's command.
    Command(ID_TREE_REPORT, 0);
    EXPECT_TRUE(TakeReport().StartsWith("North &amp; plant|"));
}

TEST_F(FrameReportsTest, NoTemplateNoReport)
{
    Select("North & plant");
    Command(ID_TREE_NODE_REPORT, -1);
    Command(ID_TREE_REPORT, 0);
    EXPECT_TRUE(Viewers().empty());
}
