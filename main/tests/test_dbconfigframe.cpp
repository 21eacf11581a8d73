// The main window over the private server: trees of two bookmark pages made by the fixture node types,
// the node display with and without a view panel, the layout kept in the configuration tables across a
// restart, the refusal without equipment trees, and the keep-alive's handling of a lost connection.
#include "main/dbconfigframe.h"

#include "RotorNode/templates/mechtemplatesdlg.h"
#include "main/help_book.h"
#include "main/pictwindow.h"
#include "platform/odbc/connection.h"
#include "testsupport/dialogs.h"
#include "testsupport/main_window_case.h"
#include "testsupport/temp_folder.h"
#include "wxCurva/windows/curvaframe.h"
#include "wxDbVibro/dialogs/acqset_list_dlg.h"
#include "wxMsrConfig/dbtree.h"
#include "wxMsrConfig/tree_lookup.h"
#include "wxUtils/settingsdlg.h"
#include "wxUtils/settingsui.h"
#include "wxUtils/treepath.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/file.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/infobar.h>
#include <wx/propgrid/propgrid.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
class MainFrameTest : public MainWindowTestCase
{
protected:
    MainFrameTest() : MainWindowTestCase({}) {}

    void SetUp() override
    {
        MainWindowTestCase::SetUp();
        if (HasFatalFailure())
            return;
        // Type 2 rows are the equipment trees; tree 3 is of another kind and gets no page.
        plant.Tree(1, "Plant").Long("The whole plant");
        plant.Tree(2, "Favourites").Long("Marked");
        plant.Tree(3, "Routes").Set("Type", 1);
        plant.NodeType(1, 0, "Plant", "container", "fixture_node").Long("A plant");
        plant.NodeType(2, 1, "Machine", "fixturenodes", "fixture_panel_node").Long("A machine");
        plant.Node(10, 0, 1, "Plant").Long("The plant");
        plant.Node(11, 10, 2, "Pump A").Long("First pump");
        plant.Node(12, 10, 2, "Pump B").Long("Second pump");
        plant.Node(20, 0, 1, "Marked", 2);
        plant.Node(21, 20, 2, "Fan", 2).Long("Cooling fan");
        StorePlant();
    }

    static wxString SelectedPath(wxDbConfigFrame& f)
    {
        wxDbTree* tree = f.GetCurrentTree();
        return tree ? GetTreeItemPath(tree, tree->GetSelection(), "/") : wxString("(no tree)");
    }

    static void Select(wxDbConfigFrame& f, size_t page, const wxString& path)
    {
        f.GetNotebook()->SetSelection(page);
        wxDbTree* tree = f.GetCurrentTree();
        ASSERT_NE(tree, nullptr);
        const wxTreeItemId item = FindTreeItemByPath(tree, path);
        ASSERT_TRUE(item.IsOk()) << path;
        tree->SelectItem(item);
    }
};

TEST_F(MainFrameTest, ShowsOnePagePerEquipmentTreeAndTheSelectedNodesView)
{
    wxDbConfigFrame* f = OpenFrame();
    ASSERT_NE(f, nullptr);
    for (const wxString& error : log.Errors())
        ADD_FAILURE() << error;
    wxAuiNotebookE* book = f->GetNotebook();
    ASSERT_EQ(book->GetPageCount(), 2u);
    EXPECT_EQ(book->GetPageText(0), "Plant");
    EXPECT_EQ(book->GetPageText(1), "Favourites");
    EXPECT_EQ(book->GetPageToolTip(1), "Marked");
    EXPECT_TRUE(f->GetStatusBar()->GetStatusText(0).StartsWith("DBMS "));
    EXPECT_EQ(f->GetStatusBar()->GetStatusText(1), "SQL State = OK!");
    EXPECT_EQ(f->GetStatusBar()->GetStatusText(2), "Navigate mode");

    // A node with a view panel of its own shows it in the canvas, sized to the canvas and told the mode.
    Select(*f, 0, "Plant/Pump A");
    wxWindow* view = f->GetCurrentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetName(), "fixturePanel");
    EXPECT_EQ(view->GetParent(), f->GetCanvas());
    EXPECT_EQ(view->GetSize(), f->GetCanvas()->GetClientSize());
    EXPECT_EQ(view->GetLabel(), "mode 0");

    // A container has no panel: the panel goes and the scheme view shows the container.
    Select(*f, 0, "Plant");
    EXPECT_EQ(f->GetCurrentView(), f->GetSchemeView());
    EXPECT_EQ(f->GetCanvas()->GetChildren().size(), 1u);
    EXPECT_TRUE(f->GetSchemeView()->IsShown());

    // The edit mode reaches the panel shown at the time and the ones shown later.
    Select(*f, 1, "Marked/Fan");
    wxCommandEvent on(wxEVT_RIBBONBUTTONBAR_CLICKED, ID_MAIN_EDIT_MODE);
    on.SetInt(1);
    f->ProcessWindowEvent(on);
    EXPECT_EQ(f->GetCurrentView()->GetLabel(), "mode 1");
    EXPECT_EQ(f->GetStatusBar()->GetStatusText(2), "Edit mode");
    Select(*f, 0, "Plant/Pump B");
    EXPECT_EQ(f->GetCurrentView()->GetLabel(), "mode 1");
}

TEST_F(MainFrameTest, ForwardedCommandsFindTheirTargetOrDoNothing)
{
    wxDbConfigFrame* f = OpenFrame();
    ASSERT_NE(f, nullptr);
    Select(*f, 0, "Plant");
    struct Case
    {
        const char* name;
        int id;
        int n;
        const char* selected;
    };
    const Case cases[] = {
        {"child 1", ID_MAIN_SELECT_CHILD, 1, "Plant/Pump B"},
        {"parent", ID_MAIN_SELECT_PARENT, 0, "Plant"},
        {"parent of a top item", ID_MAIN_SELECT_PARENT, 0, "Plant"},
        {"child beyond the children", ID_MAIN_SELECT_CHILD, 2, "Plant"},
        {"negative child", ID_MAIN_SELECT_CHILD, -1, "Plant"},
    };
    for (const Case& c : cases)
    {
        wxCommandEvent command(wxEVT_MENU, c.id);
        command.SetInt(c.n);
        f->ProcessWindowEvent(command);
        EXPECT_EQ(SelectedPath(*f), c.selected) << c.name;
    }
    // Insert under child 5 of a node with two children does nothing (no type dialog opens).
    wxCommandEvent insert(wxEVT_MENU, ID_TREE_INSERT);
    insert.SetInt(5);
    f->ProcessWindowEvent(insert);
    EXPECT_EQ(f->GetCurrentTree()->GetChildrenCount(f->GetCurrentTree()->GetSelection(), false), 2u);

    // Collapsing everything keeps a selection and shows it.
    wxCommandEvent expand(wxEVT_MENU, ID_TREE_EXPAND_ALL);
    f->ProcessWindowEvent(expand);
    EXPECT_TRUE(f->GetCurrentTree()->IsExpanded(f->GetCurrentTree()->GetTopItem()));
    Select(*f, 0, "Plant/Pump A");
    wxCommandEvent collapse(wxEVT_MENU, ID_TREE_COLLAPSE_ALL);
    f->ProcessWindowEvent(collapse);
    EXPECT_FALSE(f->GetCurrentTree()->IsExpanded(f->GetCurrentTree()->GetTopItem()));
    // The hidden selection moves or goes; the canvas shows whatever is selected afterwards.
    const wxString path = SelectedPath(*f);
    wxWindow* view = f->GetCurrentView();
    if (path.StartsWith("Plant/"))
        EXPECT_TRUE(view && view->GetName() == "fixturePanel") << path;
    else
        EXPECT_EQ(view, path.empty() ? nullptr : f->GetSchemeView()) << path;
}

TEST_F(MainFrameTest, ARestartFindsThePageItemAndPanesItLeft)
{
    wxDbConfigFrame* f = OpenFrame();
    ASSERT_NE(f, nullptr);
    Select(*f, 1, "Marked/Fan");
    // The user docks the trees on the right.
    f->GetPaneManager().GetPane("notebook").Right();
    f->GetPaneManager().Update();
    const wxString perspective = f->GetPaneManager().SavePerspective();
    // The program ends: the configuration goes back into its tables.
    Restart();
    f = OpenFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetNotebook()->GetSelection(), 1);
    EXPECT_EQ(SelectedPath(*f), "Marked/Fan");
    ASSERT_NE(f->GetCurrentView(), nullptr);
    EXPECT_EQ(f->GetPaneManager().GetPane("notebook").dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_EQ(f->GetPaneManager().SavePerspective(), perspective);
}

// The first start fills most of the screen, centred, with a tree pane that shows the longest name; a place
// stored on another display setup gives way to the same, one that fits is kept.
TEST_F(MainFrameTest, TheWindowOpensOnTheScreenWithItsNamesInFull)
{
    Sql("UPDATE treetable SET ShortName='Transformer T-2 of the north yard' WHERE ID=12");
    wxDbConfigFrame* f = OpenFrame();
    ASSERT_NE(f, nullptr);
    const wxRect screen = wxDisplay().GetClientArea();
    wxRect placed = f->GetRect();
    EXPECT_TRUE(screen.Contains(placed)) << placed.x << "," << placed.y << " " << placed.width;
    EXPECT_GT(placed.width, screen.width * 3 / 4);
    wxDbTree* tree = f->GetCurrentTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_GE(f->GetNotebook()->GetSize().x, GetContentWidth(*tree));
    EXPECT_GT(GetContentWidth(*tree), tree->GetTextExtent("Transformer T-2 of the north yard").x);

    struct Case
    {
        const char* name;
        wxRect stored;
        bool kept;
    };
    const Case cases[] = {
        {"OffTheRightEdge", {screen.width - 200, 40, 1000, 720}, false},
        {"Fits", {10, 20, 960, 720}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        f->SetSize(c.stored);
        CloseFrame();
        f = OpenFrame();
        ASSERT_NE(f, nullptr);
        placed = f->GetRect();
        EXPECT_TRUE(screen.Contains(placed)) << placed.x << "," << placed.y;
        EXPECT_EQ(placed == c.stored, c.kept) << placed.x << "," << placed.y;
    }
}

// The help book lands on a page with text for the main window's F1 and for every topic a window asks for;
// F1 in a chart frame of the main window shows the chart windows' page.
TEST_F(MainFrameTest, HelpLandsOnAPageWithTextForEveryTopic)
{
    wxDbConfigFrame* f = OpenFrame();
    ASSERT_NE(f, nullptr);
    wxHtmlHelpController& help = *f->GetHelpController();
    // As the program reads the book: its files typed by their extensions.
    TypeHelpFilesByExtension();
    ASSERT_TRUE(InstallHelpBook(help, KESTRON_PROGRAM_DIR, "en_GB"));
    const auto expectPage = [&help](const char* page, const char* title)
    {
        wxHtmlHelpWindow* window = help.GetHelpWindow();
        ASSERT_NE(window, nullptr);
        wxHtmlWindow* html = window->GetHtmlWindow();
        const wxString opened = html->GetOpenedPage();
        EXPECT_TRUE(opened.BeforeFirst('#').EndsWith(page)) << opened;
        const wxString text = html->ToText();
        EXPECT_TRUE(text.Contains(title)) << opened;
        EXPECT_GT(text.length(), 200u) << opened;
    };

    wxCommandEvent key(wxEVT_MENU, ID_MAIN_HELP);
    f->ProcessWindowEvent(key);
    expectPage("main.html", "The main window");

    struct Topic
    {
        long id;
        const char* page;
        const char* title;
    };
    const Topic topics[] = {
        {100220, "transfer.html", "Route transfer"},
        {100290, "node.html", "The node dialog"},
        {100300, "machine.html", "The machine dialog"},
        {100310, "point.html", "The point dialog"},
        {100400, "chart.html", "Chart windows"},
        {100410, "vectors.html", "Vector frames"},
        {100710, "templates.html", "Machine templates"},
        {100711, "templates.html", "Editing a machine template"},
        {100720, "alarmsets.html", "Alarm level sets"},
        {100721, "alarmsets.html", "Editing an alarm level set"},
        {100730, "settings.html", "Settings"},
    };
    for (const Topic& topic : topics)
    {
        SCOPED_TRACE(topic.id);
        wxHelpEvent request(wxEVT_HELP, f->GetId());
        request.SetExtraLong(topic.id);
        f->ProcessWindowEvent(request);
        expectPage(topic.page, topic.title);
    }

    auto* chart = new wxCurvaFrame(f, nullptr, "Spectrum");
    PressHelpKey(*chart);
    expectPage("chart.html", "Chart windows");
    chart->Destroy();
    if (help.GetFrame())
        help.GetFrame()->Destroy();
}

TEST_F(MainFrameTest, AStoredPageOrItemThatNoLongerExistsFallsBack)
{
    struct Case
    {
        const char* name;
        long tree;
        const char* item;
        int page;
        const char* selected;
    };
    const Case cases[] = {
        {"page beyond the pages", 5, "Plant/Pump B", 0, "Plant/Pump B"},
        {"negative page", -1, "Plant/Pump A", 0, "Plant/Pump A"},
        {"lost item", 0, "Plant/Gone", 0, "Plant"},
    };
    for (const Case& c : cases)
    {
        wxConfigBase::Get()->Write("Tree", c.tree);
        wxConfigBase::Get()->Write("Item", wxString(c.item));
        wxDbConfigFrame* f = OpenFrame();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetNotebook()->GetSelection(), c.page) << c.name;
        EXPECT_EQ(SelectedPath(*f), c.selected) << c.name;
        CloseFrame();
    }
}

TEST_F(MainFrameTest, TheRoutesPaneFollowsTheRoutesSetting)
{
    for (const bool routes : {false, true})
    {
        wxConfigBase::Get()->Write("SettingsUI/Vibration", routes ? "True" : "False");
        wxDbConfigFrame* f = OpenFrame();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetPaneManager().GetPane("list").IsShown(), routes);
        // Captions come back in the language of this run, whatever the stored layout says.
        EXPECT_EQ(f->GetPaneManager().GetPane("notebook").caption, "Equipments");
        CloseFrame();
    }
}

// A settings page with the category that the node view panels open.
class ChartsPage : public wxSettingsUI
{
public:
    ChartsPage() : wxSettingsUI(nullptr, "Settings", wxDEFAULT_DIALOG_STYLE) {}
    wxDialog* Dialog() const { return GetDialog(); }
    void BuildPage() override
    {
        GetGrid()->Append(new wxPropertyCategory("Charts"));
        GetGrid()->Append(new wxBoolProperty("Grid", "Grid", true));
    }
};

TEST_F(MainFrameTest, ChartSettingsFromAViewPanelReturnTheDialogsAnswer)
{
    wxDbConfigFrame* f = OpenFrame();
    ASSERT_NE(f, nullptr);
    ChartsPage page;
    page.BuildPage();
    f->SetSettingsPage(&page);
    for (const int answer : {wxID_OK, wxID_CANCEL})
    {
        // The dialog becomes modal only once its loop runs: the answer waits for that.
        wxTimer answerer;
        answerer.Bind(wxEVT_TIMER,
                      [&answerer, answer](wxTimerEvent&)
                      {
                          if (auto* dialog = FindModalDialog<wxDialog>())
                              dialog->EndModal(answer);
                          else
                              answerer.StartOnce(20);
                      });
        answerer.StartOnce(20);
        wxCommandEvent charts(wxEVT_BUTTON, ID_MAIN_CHART_SETTINGS);
        f->ProcessWindowEvent(charts);
        EXPECT_EQ(charts.GetInt(), answer);
    }
    EXPECT_EQ(wxID_OK, 5100);
    // The dialog stays the page's: closing the window leaves it alone.
    CloseFrame();
    EXPECT_EQ(page.Dialog()->GetParent(), nullptr);
}

TEST_F(MainFrameTest, WithoutEquipmentTreesThereIsNoWindow)
{
    Sql("DELETE FROM trees WHERE Type=2");
    const size_t before = wxTopLevelWindows.size();
    auto* f = new wxDbConfigFrame("Main window", frameConnection.get());
    EXPECT_FALSE(f->IsBuilt());
    wxTheApp->ProcessIdle();
    EXPECT_EQ(wxTopLevelWindows.size(), before);
    EXPECT_TRUE(log.HasErrorContaining("No trees defined in DataBase"));
}

TEST_F(MainFrameTest, TheServerTextsOfThisMachineNeedNoKeepAlive)
{
    // Over the socket, as the test's data source connects.
    EXPECT_TRUE(wxDbConfigFrame::IsLocalServer(frameConnection->GetDb()->GetServerName()))
        << frameConnection->GetDb()->GetServerName();
    // Over TCP to the loopback port, through a data source of the test's own.
    const char* port = std::getenv("KESTRON_DB_PORT");
    const char* ini = std::getenv("ODBCINI");
    ASSERT_TRUE(port && ini);
    wxString text;
    ASSERT_TRUE(wxFile(ini).ReadAll(&text));
    const TempFolder folder("odbc");
    const wxString tcpIni = folder.File("odbc.ini");
    text += wxString::Format("\n[KESTRON_TCP]\nDriver = MariaDB Unicode\nServer = 127.0.0.1\nPort = %s\n"
                             "Database = %s\n",
                             port, GetTestDatabase().database);
    ASSERT_TRUE(wxFile(tcpIni, wxFile::write).Write(text));
    wxSetEnv("ODBCINI", tcpIni);
    {
        const TestDatabase& t = GetTestDatabase();
        wxDbVibro tcp("KESTRON_TCP", wxString::FromUTF8(t.user), wxString::FromUTF8(t.password));
        wxSetEnv("ODBCINI", ini);
        ASSERT_NE(tcp.GetDb(), nullptr);
        EXPECT_EQ(tcp.GetDb()->GetServerName(), "127.0.0.1");
        EXPECT_TRUE(wxDbConfigFrame::IsLocalServer(tcp.GetDb()->GetServerName()))
            << tcp.GetDb()->GetServerName();
    }

    struct Case
    {
        const char* text;
        bool local;
    };
    const Case cases[] = {
        {"localhost", true},         {"Localhost", true}, {"127.0.0.1", true},          {"::1", true},
        {"db.plant.example", false}, {"10.0.0.7", false}, {"127.0.0.10.example", false}};
    for (const Case& c : cases)
        EXPECT_EQ(wxDbConfigFrame::IsLocalServer(c.text), c.local) << c.text;
}

TEST_F(MainFrameTest, AKeepAliveOnALostConnectionClosesTheWindow)
{
    wxDbConfigFrame* f = OpenFrame();
    ASSERT_NE(f, nullptr);
    // The server drops the window's connection, as a restart or a network failure would.
    SQLUINTEGER id = 0;
    SQLLEN length = 0;
    ASSERT_TRUE(frameConnection->GetDb()->ExecSql("SELECT CONNECTION_ID()") &&
                frameConnection->GetDb()->GetNext());
    frameConnection->GetDb()->GetData(1, SQL_C_ULONG, &id, sizeof(id), &length);
    frameConnection->GetDb()->CommitTrans();
    Sql(wxString::Format("KILL %u", id));

    bool closed = false;
    f->Bind(wxEVT_DESTROY,
            [&closed, f](wxWindowDestroyEvent& event)
            {
                closed = closed || event.GetEventObject() == f;
                event.Skip();
            });
    wxTimer timer;
    wxTimerEvent tick(timer);
    f->OnKeepAlive(tick);
    const long code = frameConnection->GetDb()->GetNativeError();
    EXPECT_TRUE(code == 2013 || code == 2006) << code;
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(closed);
    frame = nullptr;
}

TEST_F(MainFrameTest, AnotherDatabaseErrorIsShownAndTheWindowStays)
{
    wxDbConfigFrame* f = OpenFrame();
    ASSERT_NE(f, nullptr);
    // A failing statement on the window's connection leaves its error for the status line.
    EXPECT_FALSE(frameConnection->GetDb()->ExecSql("SELECT * FROM no_such_table"));
    EXPECT_NE(frameConnection->GetDb()->GetNativeError(), 2013);
    wxIdleEvent idle;
    f->OnIdle(idle);
    const wxString shown = f->GetStatusBar()->GetStatusText(1);
    EXPECT_TRUE(shown.Contains("no_such_table")) << shown;
    EXPECT_TRUE(f->GetInfoBar()->IsShown());
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject text;
    EXPECT_TRUE(wxTheClipboard->GetData(text));
    wxTheClipboard->Close();
    EXPECT_EQ(text.GetText(), shown);
    EXPECT_FALSE(f->IsBeingDeleted());
}

// A status line without room yet (the window shown, not laid out) gets its text once it has room: written
// earlier it would repaint a negative rectangle, which the toolkit's drawing library reports on the
// standard error.
TEST_F(MainFrameTest, TheStatusLineIsWrittenOnceItHasRoom)
{
    wxDbConfigFrame* f = OpenFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(frameConnection->GetDb()->ExecSql("SELECT * FROM no_such_table"));
    wxStatusBar* bar = f->GetStatusBar();
    const wxSize room = bar->GetSize();
    bar->SetSize(0, 0);
    wxIdleEvent idle;
    testing::internal::CaptureStderr();
    f->OnIdle(idle);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string::npos, printed.find("Invalid rectangle")) << printed;
    EXPECT_EQ(bar->GetStatusText(1), "SQL State = OK!");
    bar->SetSize(room);
    f->OnIdle(idle);
    EXPECT_TRUE(bar->GetStatusText(1).Contains("no_such_table")) << bar->GetStatusText(1);
}
} // namespace

// The acquisition-set button opens the sets' list over the read-write table.
TEST_F(MainFrameTest, TheAcquisitionButtonOpensTheSetsList)
{
    wxDbConfigFrame* f = OpenFrame();
    ASSERT_NE(f, nullptr);
    bool opened = false;
    WhenModal<wxAcqsetListDlg>([&](wxAcqsetListDlg* dialog) { opened = dialog != nullptr; });
    wxCommandEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, ID_MAIN_ACQSETS);
    f->ProcessWindowEvent(click);
    EXPECT_TRUE(opened);
}

// The templates button opens the templates' list.
TEST_F(MainFrameTest, TheTemplatesButtonOpensTheTemplatesList)
{
    wxDbConfigFrame* f = OpenFrame();
    ASSERT_NE(f, nullptr);
    bool opened = false;
    WhenModal<wxMechTemplatesDlg>([&](wxMechTemplatesDlg* dialog) { opened = dialog != nullptr; });
    wxCommandEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, ID_MAIN_TEMPLATES);
    f->ProcessWindowEvent(click);
    EXPECT_TRUE(opened);
}
