// The scheme view inside the main window over the private server: a node's picture with its children's
// labels as the tree table stores them, labels and pointer ends moved by the mouse and written back when
// another node is shown, the way through the plant by double clicks, the forwarded node menu, and an
// account without delete rights that can change nothing.
#include "main/dbconfigframe.h"

#include "main/pictwindow.h"
#include "main/scheme_layout.h"
#include "platform/odbc/connection.h"
#include "testsupport/dialogs.h"
#include "testsupport/main_window_case.h"
#include "testsupport/picture_bytes.h"
#include "wxDbVibro/dialogs/indicator_text_dlg.h"
#include "wxDbVibro/ui/indicator_text.h"
#include "wxMsrConfig/dbtree.h"
#include "wxUtils/treepath.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/ribbon/buttonbar.h>

#include <cstdlib>
#include <memory>

namespace
{
wxString Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? wxString::FromUTF8(value) : wxString();
}

class SchemeTest : public MainWindowTestCase
{
protected:
    // Without state rows a child's tool tip carries no state text.
    SchemeTest() : MainWindowTestCase({"images", "scalarstates", "colors"}, Settings()) {}

    // Settings in memory, with labels half opaque; a window large enough for the picture.
    static MainWindowSettings Settings()
    {
        MainWindowSettings settings;
        settings.application.clear();
        settings.memory = "[SettingsUI]\nIndicator opaque=50\n";
        settings.size = wxSize(1000, 800);
        return settings;
    }

    void SetUp() override
    {
        MainWindowTestCase::SetUp();
        if (HasFatalFailure())
            return;
        plant.Tree(1, "Plant");
        plant.NodeType(1, 0, "Area", "container", "fixture_node").Long("An area");
        const std::vector<unsigned char> picture = MakeBmp(400, 300, 0, 0, 255);
        Sql("INSERT INTO images (ID, IsIcon, ShortName, Size, Image) VALUES (5, 0, 'Scheme', ?, ?)",
            wxDbParams()
                .AddULong(static_cast<unsigned>(picture.size()))
                .AddBlob(picture.data(), picture.size()));
        // Three children with their labels' places, pointers and colours; the second child has a child
        // of its own, the scheme shown after the first.
        plant.Node(10, 0, 1, "Plant").Long("The plant").Set("ImageID", 5);
        Label(plant.Node(11, 10, 1, "Pump A").Long("First pump"), 10, 20, 0, 0, 65280, 255);
        Label(plant.Node(12, 10, 1, "Pump B").Long("Second pump"), 200, 20, 300, 250, 0, 65280);
        Label(plant.Node(13, 10, 1, "Fan").Long("Cooling fan"), 10, 200, 150, 150, 0, 16711680);
        Label(plant.Node(14, 12, 1, "Motor").Long("Drive"), 5, 5, 0, 0, 0, 0);
        StorePlant();
    }

    // The place of a node's label on its parent's scheme, the end of its pointer and its colours.
    static void Label(PlantRows::Row& node, int x, int y, int pointerX, int pointerY, unsigned foreground,
                      unsigned background)
    {
        node.Set("PosX", x)
            .Set("PosY", y)
            .Set("PtrX", pointerX)
            .Set("PtrY", pointerY)
            .Set("FgColor", foreground)
            .Set("BgColor", background);
    }

    wxPictWindow* OpenScheme(wxDbVibro* connection = nullptr)
    {
        return OpenFrame(connection) ? frame->GetSchemeView() : nullptr;
    }

    void Select(const wxString& path)
    {
        wxDbTree* tree = frame->GetCurrentTree();
        const wxTreeItemId item = FindTreeItemByPath(tree, path);
        ASSERT_TRUE(item.IsOk()) << path;
        tree->SelectItem(item);
    }

    wxString SelectedPath() const
    {
        wxDbTree* tree = frame->GetCurrentTree();
        return GetTreeItemPath(tree, tree->GetSelection(), "/");
    }

    void SetEditMode(bool on)
    {
        wxCommandEvent toggle(wxEVT_RIBBONBUTTONBAR_CLICKED, ID_MAIN_EDIT_MODE);
        toggle.SetInt(on ? 1 : 0);
        frame->ProcessWindowEvent(toggle);
    }

    // A mouse event at a point of the view's client area, as the toolkit delivers it.
    static void Mouse(wxPictWindow& view, wxEventType type, const wxPoint& at, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = leftDown;
        event.SetEventObject(&view);
        view.GetEventHandler()->ProcessEvent(event);
    }

    static void Drag(wxPictWindow& view, const wxPoint& from, const wxPoint& to)
    {
        Mouse(view, wxEVT_LEFT_DOWN, from, true);
        Mouse(view, wxEVT_MOTION, (from + to) / 2, true);
        Mouse(view, wxEVT_MOTION, to, true);
        Mouse(view, wxEVT_LEFT_UP, to, false);
    }

    long Scalar(const wxString& sql)
    {
        SQLINTEGER value = -1;
        SQLLEN length = 0;
        EXPECT_TRUE(db->ExecSql(sql) && db->GetNext()) << sql;
        db->GetData(1, SQL_C_SLONG, &value, sizeof(value), &length);
        db->CommitTrans();
        return value;
    }

    long Stored(int id, const char* column)
    {
        return Scalar(wxString::Format("SELECT %s FROM treetable WHERE ID=%d", column, id));
    }

    wxString StoredFont(int id)
    {
        char text[128] = {};
        SQLLEN length = 0;
        EXPECT_TRUE(db->ExecSql(wxString::Format("SELECT Font FROM treetable WHERE ID=%d", id)) &&
                    db->GetNext());
        db->GetData(1, SQL_C_CHAR, text, sizeof(text), &length);
        db->CommitTrans();
        return wxString::FromUTF8(text);
    }
};

TEST_F(SchemeTest, ShowsTheChildrensLabelsAndWritesTheirMovedLayoutWhenAnotherNodeIsShown)
{
    wxPictWindow* view = OpenScheme();
    ASSERT_NE(view, nullptr);
    Select("Plant");
    ASSERT_EQ(frame->GetCurrentView(), view);
    ASSERT_EQ(view->GetLabelCount(), 3);
    EXPECT_EQ(view->GetNodeLabelCount(), 3);
    EXPECT_EQ(view->GetPicture().GetWidth(), 400);
    EXPECT_EQ(view->GetPicture().GetHeight(), 300);
    struct Expected
    {
        const char* name;
        int x, y;
        wxColour background;
    };
    // Opacity 50 gives alpha 127; the stored colours have red in the low byte.
    const Expected expected[] = {{"Pump A", 10, 20, wxColour(255, 0, 0, 127)},
                                 {"Pump B", 200, 20, wxColour(0, 255, 0, 127)},
                                 {"Fan", 10, 200, wxColour(0, 0, 255, 127)}};
    for (int i = 0; i < 3; ++i)
    {
        const wxIndicatorText& label = view->GetLabel(i);
        EXPECT_EQ(label.GetName(), expected[i].name);
        EXPECT_EQ(label.x, expected[i].x) << expected[i].name;
        EXPECT_EQ(label.y, expected[i].y) << expected[i].name;
        EXPECT_EQ(label.GetBgColour(), expected[i].background) << expected[i].name;
        EXPECT_EQ(label.GetBgColour().Alpha(), 127) << expected[i].name;
    }
    EXPECT_EQ(view->GetLabel(0).GetTextColour(), wxColour(0, 255, 0));
    EXPECT_EQ(view->GetMarker(1).text, "Second pump");

    // Navigate mode moves nothing.
    Drag(*view, wxPoint(13, 23), wxPoint(63, 63));
    EXPECT_EQ(view->GetLabel(0).x, 10);
    EXPECT_FALSE(view->IsModified());

    SetEditMode(true);
    // The first label by its box, the second's pointer end, and the third's pointer end dropped inside
    // its own box, which removes the pointer.
    Drag(*view, wxPoint(13, 23), wxPoint(63, 63));
    Drag(*view, wxPoint(300, 250), wxPoint(350, 260));
    Drag(*view, wxPoint(150, 150), wxPoint(14, 204));
    EXPECT_EQ(view->GetLabel(0).x, 60);
    EXPECT_EQ(view->GetLabel(0).y, 60);
    EXPECT_EQ(view->GetLabel(1).ptrX, 350);
    EXPECT_EQ(view->GetLabel(2).ptrX, 0);
    EXPECT_EQ(view->GetSelectedIndex(), 2);
    EXPECT_TRUE(view->IsModified());

    // Another node: the layout goes into the tree table and the new scheme has the one child's label.
    Select("Plant/Pump B");
    EXPECT_EQ(view->GetLabelCount(), 1);
    EXPECT_EQ(view->GetLabel(0).GetName(), "Motor");
    EXPECT_FALSE(view->GetPicture().IsOk());
    struct Row
    {
        int id;
        const char* column;
        long value;
    };
    const Row rows[] = {{11, "PosX", 60},          {11, "PosY", 60},     {11, "PtrX", 0},
                        {11, "PtrY", 0},           {11, "BgColor", 255}, {11, "FgColor", 65280},
                        {12, "PosX", 200},         {12, "PtrX", 350},    {12, "PtrY", 260},
                        {12, "BgColor", 65280},    {13, "PtrX", 0},      {13, "PtrY", 0},
                        {13, "BgColor", 16711680}, {13, "FgColor", 0}};
    for (const Row& row : rows)
        EXPECT_EQ(Stored(row.id, row.column), row.value) << row.id << " " << row.column;
    // The stored font reads back as the one shown, without the selection's underline.
    const wxString font = StoredFont(13);
    EXPECT_FALSE(font.empty());
    EXPECT_LE(font.length(), 58u);
    EXPECT_TRUE(wxFont(font).IsOk()) << font;
    EXPECT_FALSE(wxFont(font).GetUnderlined()) << font;
    for (const wxString& error : log.Errors())
        ADD_FAILURE() << error;
}

TEST_F(SchemeTest, DoubleClicksWalkThePlantAndMenuCommandsGoOnForTheLabelClicked)
{
    wxPictWindow* view = OpenScheme();
    ASSERT_NE(view, nullptr);
    Select("Plant");
    // The menu is looked at while it is shown, as the user would see it.
    bool deleteEnabled = false;
    int shownMenus = 0;
    view->SetMenuFunction(
        [&](wxWindow*, wxMenu& menu)
        {
            ++shownMenus;
            deleteEnabled = menu.IsEnabled(ID_TREE_DELETE);
        });

    // A right click on the second label gives the node menu of that child, with everything enabled for
    // an account with delete rights; a command from it goes to the main window for child 1.
    Mouse(*view, wxEVT_RIGHT_DOWN, wxPoint(205, 25), false);
    EXPECT_EQ(shownMenus, 1);
    EXPECT_EQ(view->GetContextLabel(), 1);
    EXPECT_EQ(view->GetSelectedIndex(), 1);
    EXPECT_TRUE(deleteEnabled);
    wxCommandEvent copy(wxEVT_MENU, ID_TREE_COPY);
    view->GetEventHandler()->ProcessEvent(copy);
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(wxDbTree::HasCopySource());

    // A double click on a label selects that child, on the background the parent.
    Mouse(*view, wxEVT_LEFT_DCLICK, wxPoint(205, 25), false);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(SelectedPath(), "Plant/Pump B");
    Mouse(*view, wxEVT_LEFT_DCLICK, wxPoint(390, 290), false);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(SelectedPath(), "Plant");

    // Deleting child 0 through the forwarded command takes its label away too, and the scheme shows the
    // labels of the node then selected, child for child.
    frame->GetCurrentTree()->SetConfirmFunction([](wxWindow*, const wxString&, const wxString&)
                                                { return true; });
    Mouse(*view, wxEVT_RIGHT_DOWN, wxPoint(13, 23), false);
    wxCommandEvent remove(wxEVT_MENU, ID_TREE_DELETE);
    view->GetEventHandler()->ProcessEvent(remove);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM treetable WHERE ID=11"), 0);
    wxDbTree* tree = frame->GetCurrentTree();
    const wxTreeItemId selected = tree->GetSelection();
    ASSERT_EQ(view->GetLabelCount(), static_cast<int>(tree->GetChildrenCount(selected, false)));
    wxTreeItemIdValue cookie;
    int i = 0;
    for (wxTreeItemId c = tree->GetFirstChild(selected, cookie); c.IsOk();
         c = tree->GetNextChild(selected, cookie))
        EXPECT_EQ(view->GetLabel(i++).GetName(), tree->GetItemText(c));
    for (int k = 0; k < view->GetLabelCount(); ++k)
        EXPECT_NE(view->GetLabel(k).GetName(), "Pump A");

    // An index past the labels removes nothing; a valid one its label and marker.
    const int count = view->GetLabelCount();
    view->DeleteIndicator(count);
    EXPECT_EQ(view->GetLabelCount(), count);
    view->DeleteIndicator(0);
    EXPECT_EQ(view->GetLabelCount(), count - 1);
    EXPECT_EQ(view->GetNodeLabelCount(), count - 1);
}

TEST_F(SchemeTest, AnAccountWithoutDeleteRightsChangesNoLayout)
{
    const wxString user = Environment("KESTRON_DB_LEVEL2_USER");
    ASSERT_FALSE(user.empty()) << "scripts/dbserver writes the level accounts into its environment";
    wxDbVibro level2(wxString::FromUTF8(GetTestDatabase().dataSource), user,
                     Environment("KESTRON_DB_LEVEL2_PASSWORD"));
    ASSERT_EQ(level2.GetAccessLevel(), 2);
    wxPictWindow* view = OpenScheme(&level2);
    ASSERT_NE(view, nullptr);
    Select("Plant");
    ASSERT_EQ(view->GetLabelCount(), 3);
    EXPECT_FALSE(view->CanEdit());

    const std::unique_ptr<wxMenu> menu = view->CreateNodeMenu(view->GetLabelNode(0));
    for (int id :
         {ID_TREE_INSERT, ID_TREE_COPY, ID_TREE_DEEP_COPY, ID_TREE_PASTE, ID_TREE_DELETE, ID_TREE_EDIT})
        EXPECT_FALSE(menu->IsEnabled(id)) << id;
    EXPECT_TRUE(menu->IsEnabled(ID_TREE_NODE_REPORT));

    SetEditMode(true);
    Drag(*view, wxPoint(13, 23), wxPoint(63, 63));
    EXPECT_EQ(view->GetLabel(0).x, 10);
    wxCommandEvent edit(wxEVT_MENU, ID_SCHEME_EDIT_INDICATOR);
    view->GetEventHandler()->ProcessEvent(edit);
    EXPECT_EQ(FindModalDialog<wxIndicatorTextDlg>(), nullptr);
    view->SaveLabels();
    Select("Plant/Pump B");
    EXPECT_EQ(Stored(11, "PosX"), 10);
    // The window goes before the connection it stands on.
    CloseFrame();
}
} // namespace

namespace
{
TEST_F(SchemeTest, ExtremeStoredPlacesAreTakenWithinTheSchemesBounds)
{
    // Places another client stored at the ends of the column's range.
    Sql("UPDATE treetable SET PosX = 2147483647, PosY = -2147483648, PtrX = -2147483648, PtrY = 2147483647 "
        "WHERE ID = 11");
    Sql("UPDATE treetable SET PosX = -2147483648, PosY = 2147483647, PtrX = 2147483647, PtrY = -2147483648 "
        "WHERE ID = 12");
    wxPictWindow* view = OpenScheme();
    ASSERT_NE(view, nullptr);
    Select("Plant");
    ASSERT_EQ(view->GetLabelCount(), 3);
    const wxIndicatorText& first = view->GetLabel(0);
    EXPECT_EQ(wxPoint(first.x, first.y), wxPoint(32767, -32767));
    EXPECT_EQ(wxPoint(first.ptrX, first.ptrY), wxPoint(-32767, 32767));
    const wxIndicatorText& second = view->GetLabel(1);
    EXPECT_EQ(wxPoint(second.x, second.y), wxPoint(-32767, 32767));
    // Drawn, hit and measured without a sum that overflows.
    view->Refresh();
    wxYield();
    EXPECT_EQ(view->HitLabel(wxPoint(20, 30)), -1);
    SetEditMode(true);
    Mouse(*view, wxEVT_LEFT_DOWN, wxPoint(390, 290), true);
    Mouse(*view, wxEVT_LEFT_UP, wxPoint(390, 290), false);
    EXPECT_GE(view->GetVirtualSize().GetWidth(), 32767);
}

TEST_F(SchemeTest, EditModeDetailsThatDecideWhatIsStored)
{
    wxPictWindow* view = OpenScheme();
    ASSERT_NE(view, nullptr);
    Select("Plant");
    ASSERT_EQ(view->GetLabelCount(), 3);

    // Tool tips in either mode: the child's LongName and its state text; none off the labels.
    Mouse(*view, wxEVT_MOTION, wxPoint(13, 23), false);
    ASSERT_NE(view->GetToolTip(), nullptr);
    EXPECT_EQ(view->GetToolTipText(), "First pump\n");
    Mouse(*view, wxEVT_MOTION, wxPoint(390, 290), false);
    EXPECT_EQ(view->GetToolTip(), nullptr);

    SetEditMode(true);
    // A press and release without a move still marks the scheme changed.
    Mouse(*view, wxEVT_LEFT_DOWN, wxPoint(13, 23), true);
    Mouse(*view, wxEVT_LEFT_UP, wxPoint(13, 23), false);
    EXPECT_TRUE(view->IsModified());
    view->SaveLabels();
    EXPECT_FALSE(view->IsModified());

    // Selecting a label and double-clicking a spot of the picture points the label there; that is stored.
    Mouse(*view, wxEVT_LEFT_DOWN, wxPoint(380, 100), true);
    Mouse(*view, wxEVT_LEFT_UP, wxPoint(380, 100), false);
    Mouse(*view, wxEVT_LEFT_DCLICK, wxPoint(380, 100), false);
    EXPECT_EQ(view->GetLabel(0).ptrX, 380);
    EXPECT_EQ(view->GetLabel(0).ptrY, 100);
    EXPECT_TRUE(view->IsModified());

    // Two overlapping labels: the earlier one is hit.
    Drag(*view, wxPoint(13, 203), wxPoint(16, 26));
    EXPECT_EQ(view->HitLabel(wxPoint(20, 30)), 0);

    // A label dragged to negative coordinates stays there; the scroll size follows the right and bottom
    // edges of the labels and the picture only.
    Drag(*view, wxPoint(203, 23), wxPoint(-50, -30));
    EXPECT_EQ(view->GetLabel(1).x, -53);
    EXPECT_EQ(view->GetLabel(1).y, -33);
    Drag(*view, wxPoint(13, 23), wxPoint(3003, 2003));
    const wxRect far = view->GetLabelRect(0);
    EXPECT_EQ(view->GetVirtualSize(), wxSize(far.GetRight(), far.GetBottom()));

    // The properties dialog's OK keeps the label's place and pointer.
    WhenModal<wxIndicatorTextDlg>(
        [](wxIndicatorTextDlg* dialog)
        {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetTitle(), "Indicator properties");
            ClickButton(*dialog, ID_INDICATOR_OK);
        });
    wxCommandEvent edit(wxEVT_MENU, ID_SCHEME_EDIT_INDICATOR);
    view->GetEventHandler()->ProcessEvent(edit);
    EXPECT_EQ(view->GetLabel(1).x, -53);

    Select("Plant/Pump B");
    EXPECT_EQ(Stored(11, "PosX"), 3000);
    EXPECT_EQ(Stored(11, "PtrX"), 380);
    EXPECT_EQ(Stored(12, "PosX"), -53);
    EXPECT_EQ(Stored(13, "PosX"), 13);

    // Opacity 0 leaves the backgrounds fully transparent.
    wxConfigBase::Get()->Write("SettingsUI/Indicator opaque", 0);
    Select("Plant");
    EXPECT_EQ(view->GetLabel(0).GetBgColour().Alpha(), 0);
}

TEST(SchemeLayout, AStoredFontIsCutToTheColumnWithoutTheSelectionsUnderline)
{
    wxFont font(wxFontInfo(9)
                    .FaceName("Quite a long font face name that runs on and on well past the column")
                    .Underlined());
    ASSERT_TRUE(font.IsOk());
    const wxString stored = StoredFontText(font);
    EXPECT_EQ(stored.length(), 58u);
    EXPECT_TRUE(stored.StartsWith("Quite a long font face name")) << stored;
    EXPECT_EQ(StoredFontText(wxFont(wxFontInfo(9).FaceName("Sans").Underlined())).Find("nderline"),
              wxNOT_FOUND);
}
} // namespace

// Labels never placed (the Stores tree's nodes, a scheme without a picture) stand apart from each other
// instead of on top of each other at the corner; a stored place stays as it is.
TEST_F(SchemeTest, LabelsNeverPlacedStandApart)
{
    plant.Node(30, 0, 1, "Store");
    plant.Node(31, 30, 1, "Bearings");
    plant.Node(32, 30, 1, "Seals");
    plant.Node(33, 30, 1, "Belts").Set("PosX", 300).Set("PosY", 40);
    StorePlant();
    wxPictWindow* view = OpenScheme();
    ASSERT_NE(view, nullptr);
    Select("Store");
    ASSERT_EQ(view->GetNodeLabelCount(), 3);
    wxClientDC dc(view);
    std::vector<wxRect> boxes;
    for (int i = 0; i < 3; ++i)
    {
        const wxIndicatorText& label = view->GetLabel(i);
        int width = 0;
        int height = 0;
        label.Measure(dc, &width, &height);
        boxes.emplace_back(label.x, label.y, width, height);
    }
    EXPECT_EQ(boxes[2].GetTopLeft(), wxPoint(300, 40));
    EXPECT_FALSE(boxes[0].Intersects(boxes[1]));
    EXPECT_GT(boxes[0].x, 0);
    EXPECT_GT(boxes[1].y, boxes[0].GetBottom());
    // Shown again without a change, the layout was not written.
    Select("Plant");
    EXPECT_EQ(Stored(31, "PosY"), 0);
}

// At the first start the tree's roll-up comes after the scheme was shown: the labels then take the
// states the tree has, not the ones the rows held before.
TEST_F(SchemeTest, LabelsTakeTheStatesTheTreeRollsUp)
{
    Sql("UPDATE trees SET HasState=1");
    plant.NodeType(2, 1, "Machine", "fixturenodes", "fixture_node").Long("A machine");
    StorePlant();
    Sql("INSERT INTO scalarstates (ID, ShortName, LongName, ColorID, IsValid, IconID) VALUES "
        "(2, 'Hi', 'Warning', 1, 1, 0), (142, 'No data', 'No data', 1, 0, 0)");
    Sql("INSERT INTO colors (ID, ShortName, LongName, RGB) VALUES (1, 'Grey', 'Grey', 8421504)");
    Sql("UPDATE treetable SET State=142");
    Sql("UPDATE treetable SET NodeTypeID=2, State=2 WHERE ID=14");
    wxPictWindow* view = OpenScheme();
    ASSERT_NE(view, nullptr);
    const auto stateOfPumpB = [view]
    {
        for (int i = 0; i < view->GetNodeLabelCount(); ++i)
            if (view->GetLabel(i).GetName() == "Pump B")
                return view->GetLabel(i).GetStateText();
        return wxString("(no label)");
    };
    Select("Plant");
    ASSERT_EQ(stateOfPumpB(), "No data");
    wxDbTree* tree = frame->GetCurrentTree();
    ASSERT_TRUE(tree->RefreshStates(0));
    for (int i = 0; i < 100 && stateOfPumpB() != "Warning"; ++i)
    {
        wxMilliSleep(20);
        wxTheApp->Yield(true);
    }
    EXPECT_EQ(stateOfPumpB(), "Warning");
}
