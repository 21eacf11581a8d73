// The main window's tree reports over the private server: the report of an item named by the command's
// child number, of the selected item, of the whole tree, the item that a tree's own menu names, and no
// report without a template.
#include "main/dbconfigframe.h"

#include "main/tests/fixtures/report_check.h"
#include "testsupport/log_capture.h"
#include "testsupport/main_window_case.h"
#include "testsupport/temp_folder.h"
#include "wxMsrConfig/dbtree.h"
#include "wxUtils/reportview.h"
#include "wxUtils/treepath.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/image.h>

#include <memory>
#include <vector>

namespace
{
class FrameReportsTest : public MainWindowTestCase
{
protected:
    FrameReportsTest() : MainWindowTestCase({"general", "scalarstates", "colors"}) {}

    void SetUp() override
    {
        MainWindowTestCase::SetUp();
        if (HasFatalFailure())
            return;
        Sql("INSERT INTO general (ShortName, Value) VALUES ('ReportPath', ?)",
            wxDbParams().AddText(templates));
        plant.Tree(1, "Plant").Long("The whole plant").Set("HasState", 1);
        plant.NodeType(1, 0, "Plant", "container", "fixture_node").Long("A plant");
        plant.NodeType(2, 1, "Machine", "fixturenodes", "fixture_node").Long("A machine");
        plant.Node(10, 0, 1, "North & plant").Long("The plant");
        plant.Node(11, 10, 2, "Pump A").Long("First pump");
        plant.Node(12, 10, 2, "<b>x</b>").Long("Second pump");
        StorePlant();
        ASSERT_NE(OpenFrame(), nullptr);
    }

    void TearDown() override
    {
        CloseViewers();
        MainWindowTestCase::TearDown();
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

    const TempFolder folder{"kestron-templates"};
    const wxString templates{folder.Path()};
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

// The program's own template, written into the report folder: every value it asks for is filled, a state
// the map does not know leaves its cell empty without moving the states of the rows below, and the
// picture it shows lies beside the report.
TEST_F(FrameReportsTest, TheProgramsTemplateIsFilledAndItsPicturesGoAlong)
{
    const wxString programTemplates = wxString(KESTRON_PROGRAM_DIR) + "/Report";
    Sql("UPDATE general SET Value=? WHERE ShortName='ReportPath'", wxDbParams().AddText(programTemplates));
    Sql("INSERT INTO colors (ID, ShortName, LongName, RGB) VALUES (1, 'Green', 'Green', 65280), "
        "(2, 'Yellow', 'Yellow', 65535)");
    Sql("INSERT INTO scalarstates (ID, ShortName, LongName, ColorID, IsValid, IconID) VALUES "
        "(0, 'Normal', 'Normal', 1, 1, 0), (2, 'Hi', 'Warning', 2, 1, 0)");
    Sql("UPDATE treetable SET State=77 WHERE ID=11");
    Sql("UPDATE treetable SET State=2 WHERE ID=12");
    // The viewer of an earlier run took its report along; a picture it left stays.
    const wxString leftPicture = GetReportDir("KESTRON-Omnira") + "/kestron.png";
    if (wxFileExists(leftPicture))
        wxRemoveFile(leftPicture);
    CloseViewers();
    CloseFrame();
    ASSERT_NE(OpenFrame(), nullptr);
    Select("North & plant");

    // The viewer shows the report's picture as the program does.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const LogCapture log;
    for (const int command : {ID_TREE_REPORT, ID_TREE_NODE_REPORT})
    {
        SCOPED_TRACE(command);
        Command(command, -1);
        const std::vector<wxHTMLFrame*> viewers = Viewers();
        ASSERT_EQ(viewers.size(), 1u);
        const wxString file = viewers.front()->GetReportWindow()->GetReportFile();
        ExpectCompleteReport(programTemplates + "/Tree_Template_Resource.html", file);
        const wxString report = TakeReport();
        EXPECT_TRUE(
            report.Contains("<td>-Pump A</td><td>First pump</td><td align=\"right\">1.5</td><td>mm/s</td>"
                            "<td bgcolor=\"#FFFFFF\">&nbsp;</td>"))
            << report;
        EXPECT_TRUE(
            report.Contains("<td>-&lt;b&gt;x&lt;/b&gt;</td><td>Second pump</td><td align=\"right\">1.5</td>"
                            "<td>mm/s</td><td bgcolor=\"#FFFF00\">Warning</td>"))
            << report;
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}
