// The template dialogs over the private server: a template added and changed through the list and the
// editor keeps its points in grid order; picture files and point IDs out of range keep the editor open;
// failed writes are rolled back; deleting takes the points along; OK hands over the stored selected
// template; large pictures are shown reduced; help requests reach the window above.
#include "RotorNode/templates/mechtemplate.h"
#include "RotorNode/templates/mechtemplatedlg.h"
#include "RotorNode/templates/mechtemplatesdlg.h"
#include "RotorNode/templates/template_help.h"
#include "RotorNode/templates/tests/template_rows.h"

#include "testsupport/dialogs.h"
#include "testsupport/log_capture.h"
#include "testsupport/memory_config.h"
#include "testsupport/modal_answers.h"
#include "testsupport/picture_bytes.h"
#include "testsupport/temp_folder.h"
#include "testsupport/vibro_test_case.h"

#include <gtest/gtest.h>
#include <wx/cshelp.h>
#include <wx/file.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Points = std::vector<std::pair<const char*, const char*>>;

// The list and the editor are both built on the one table object owned here, so what one dialog
// leaves in its row buffer is what the other, or the test, finds there. Steps for a dialog are
// handed to WhenModal before the call that opens it, because that call returns only when the
// dialog has closed.
class TemplateDialogsTest : public VibroTestCase
{
protected:
    TemplateDialogsTest() : VibroTestCase({"mechtemplatepoints", "mechtemplates"})
    {
        answer.Answer<wxMessageDialogBase>(wxID_YES);
    }

    // wxImage starts with a BMP handler only; the PNG that one of the tests saves and loads needs
    // its handler registered first.
    static void SetUpTestSuite() { wxInitAllImageHandlers(); }

    void SetUp() override
    {
        VibroTestCase::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so this one has to check
        // before it builds on the connection.
        if (!HasFatalFailure())
            table = std::make_unique<wxDbMechTemplate>(db, true);
    }

    void TearDown() override
    {
        // The trigger belongs to the database and outlives the connection. Dropping it here, and
        // not at the end of its test, also works when that test stops at an ASSERT. db is null
        // when SetUp got no connection.
        if (db)
            db->ExecSql("DROP TRIGGER IF EXISTS refuse_bad_point");
        // The table was built on the connection, so it goes before the base class takes that down.
        table.reset();
        VibroTestCase::TearDown();
    }

    // Writes bytes into path, by default a new file of the test's folder; the path.
    wxString WriteFile(const std::vector<unsigned char>& bytes, wxString path = wxString())
    {
        // The counter gives each call without a path a new file: picture1, picture2 and so on. A
        // path passed in is overwritten.
        if (path.empty())
            path = folder.File("picture" + std::to_string(++written));
        wxFile file(path, wxFile::write);
        // Opening for writing has already truncated the file, so with no bytes to write it is left
        // empty.
        EXPECT_TRUE(bytes.empty() || file.Write(bytes.data(), bytes.size()));
        return path;
    }

    // A picture that decodes, padded with bytes the decoder never reads to size.
    static std::vector<unsigned char> PaddedPicture(size_t size)
    {
        std::vector<unsigned char> bytes = MakeBmp(10, 8, 200, 40, 40);
        // size must not be below the length of the picture itself, or resize would cut into it.
        bytes.resize(size, 0);
        return bytes;
    }

    // A stored template through the table, as another session left it.
    SQLUINTEGER StoreTemplate(const char* name, const Points& points)
    {
        // The points are appended below, so those of an earlier template have to go first.
        table->Clear();
        table->SetShortName(name);
        for (const auto& point : points)
        {
            table->PointIDs.Add(point.first);
            table->PointNames.Add(point.second);
        }
        EXPECT_EQ(table->InsertWithPoints(), wxDB_SUCCESS) << vibro->GetLastError();
        EXPECT_TRUE(db->CommitTrans());
        return table->ID;
    }

    static void AddPoints(wxMechTemplateDlg& editor, const Points& points)
    {
        wxGrid* grid = editor.GetGrid();
        for (const auto& point : points)
        {
            ClickButton(editor, ID_TEMPLATE_ADD);
            // An open cell editor has text of its own that it may save when it closes; it is
            // closed before the values are set, so that it cannot replace them.
            grid->DisableCellEditControl();
            // The new row is taken to be the last one, wherever the cursor stood before.
            const int row = grid->GetNumberRows() - 1;
            grid->SetCellValue(row, 0, point.first);
            grid->SetCellValue(row, 1, point.second);
        }
    }

    std::vector<wxString> StoredPointIds(SQLUINTEGER id) { return ::StoredPointIds(*db, id); }
    long StoredNumber(const wxString& sql, SQLUINTEGER id) { return ::StoredNumber(*db, sql, id); }

    std::unique_ptr<wxDbMechTemplate> table;
    const TempFolder folder{"template"};
    int written = 0;
    // Answers every message box with Yes without showing it and keeps its text.
    ModalAnswers answer;
    LogCapture log;
};

TEST_F(TemplateDialogsTest, AnAddedTemplateChangedToThreePointsKeepsThemInGridOrder)
{
    wxMechTemplatesDlg list(nullptr, table.get());
    const wxString picture = WriteFile(PaddedPicture(65534));
    // In place before the click on Add, which does not return until the editor is closed.
    WhenModal<wxMechTemplateDlg>(
        [&](wxMechTemplateDlg* editor)
        {
            ASSERT_NE(editor, nullptr);
            editor->GetNameCtrl()->SetValue("Pump");
            editor->GetCommentCtrl()->SetValue("Horizontal pump");
            EXPECT_TRUE(editor->ChoosePicture(picture));
            AddPoints(*editor, {{"M1", "Motor NDE"},
                                {"M2", "Motor DE"},
                                {"P1", "Pump DE"},
                                {"P2", "Pump NDE"},
                                {"P3", "Pump axial"}});
            ClickButton(*editor, wxID_OK);
        });
    ClickButton(list, ID_TEMPLATES_ADD);
    wxListCtrl* rows = list.GetList();
    ASSERT_EQ(rows->GetItemCount(), 1);
    EXPECT_EQ(rows->GetItemText(0, 1), "Pump");
    EXPECT_EQ(rows->GetItemText(0, 2), "5");
    // The item data of a row is the template's ID, which the checks on the server need.
    const SQLUINTEGER id = static_cast<SQLUINTEGER>(rows->GetItemData(0));
    EXPECT_EQ(StoredPointIds(id), (std::vector<wxString>{"M1", "M2", "P1", "P2", "P3"}));

    WhenModal<wxMechTemplateDlg>(
        [&](wxMechTemplateDlg* editor)
        {
            ASSERT_NE(editor, nullptr);
            wxGrid* grid = editor->GetGrid();
            ASSERT_EQ(grid->GetNumberRows(), 5);
            // Rows 1 and 3 are M2 and P2. Deleting both in one step leaves M1, P1, P3; the cursor
            // then goes to P3 in row 2, and Up swaps it with P1, so M1, P3, P1 is stored.
            grid->SelectRow(1);
            // true adds the row to the selection; without it row 3 would replace row 1.
            grid->SelectRow(3, true);
            ClickButton(*editor, ID_TEMPLATE_DELETE);
            ASSERT_EQ(grid->GetNumberRows(), 3);
            grid->SetGridCursor(2, 0);
            ClickButton(*editor, ID_TEMPLATE_UP);
            ClickButton(*editor, wxID_OK);
        });
    ClickButton(list, ID_TEMPLATES_CHANGE);
    EXPECT_EQ(StoredPointIds(id), (std::vector<wxString>{"M1", "P3", "P1"}));
    EXPECT_EQ(rows->GetItemText(0, 2), "3");
    // The second edit never touched the picture, so saving the points must leave it at its full
    // length.
    EXPECT_EQ(StoredNumber("SELECT Size FROM mechtemplates WHERE ID = ?", id), 65534);
    EXPECT_EQ(StoredNumber("SELECT LENGTH(Image) FROM mechtemplates WHERE ID = ?", id), 65534);
    EXPECT_TRUE(log.Errors().empty());
}

struct PictureFileCase
{
    const char* name;
    // The size of the file when OK is pressed, not when it is chosen.
    size_t bytes;
    bool accepted;
};

class PictureFileTest : public TemplateDialogsTest, public ::testing::WithParamInterface<PictureFileCase>
{
};

// The file is chosen while it decodes and changes before OK.
TEST_P(PictureFileTest, OnlyFilesOfOneTo65534BytesAreTaken)
{
    const PictureFileCase& c = GetParam();
    // 1000 bytes are within the range, so the choice succeeds and only the check made at OK can
    // refuse the file.
    const wxString path = WriteFile(PaddedPicture(1000));
    bool stayedOpen = false;
    WhenModal<wxMechTemplateDlg>(
        [&](wxMechTemplateDlg* editor)
        {
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(editor->ChoosePicture(path));
            WriteFile(c.bytes == 0 ? std::vector<unsigned char>() : PaddedPicture(c.bytes), path);
            ClickButton(*editor, wxID_OK);
            // Read right after the click: an accepted OK has ended the modal state, a refused one
            // has not.
            stayedOpen = editor->IsModal();
        });
    wxMechTemplateDlg editor(nullptr, table.get());
    EXPECT_EQ(editor.ShowModal() == wxID_OK, c.accepted);
    EXPECT_EQ(stayedOpen, !c.accepted);
    EXPECT_EQ(log.HasErrorContaining("Load Image \"" + path + "\" Error!"), !c.accepted);
    // The table is new and empty, so a refusal must leave its Size at 0.
    EXPECT_EQ(table->Size, c.accepted ? c.bytes : 0u);
}

const PictureFileCase kPictureFileCases[] = {
    {"Largest", 65534, true},
    {"OneByteTooMany", 65535, false},
    {"Empty", 0, false},
};

INSTANTIATE_TEST_SUITE_P(Files, PictureFileTest, ::testing::ValuesIn(kPictureFileCases),
                         [](const ::testing::TestParamInfo<PictureFileCase>& info)
                         { return info.param.name; });

struct PointIdCase
{
    const char* name;
    // The text of the configuration the editor runs under; empty means that no collector is set.
    const char* config;
    const char* id;
    bool accepted;
};

class PointIdTest : public TemplateDialogsTest, public ::testing::WithParamInterface<PointIdCase>
{
};

TEST_P(PointIdTest, TheIdLengthFollowsTheDefaultCollector)
{
    const PointIdCase& c = GetParam();
    // Declared before the editor, so it is in place when the editor is built and is still there
    // when the editor is destroyed.
    const MemoryConfig config(c.config);
    bool stayedOpen = false;
    WhenModal<wxMechTemplateDlg>(
        [&](wxMechTemplateDlg* editor)
        {
            ASSERT_NE(editor, nullptr);
            // The valid first row puts the doubtful ID into row 1. The cursor check can then tell
            // an editor that goes to the refused row from one that goes to the top.
            AddPoints(*editor, {{"A1", "First"}, {c.id, "Second"}});
            ClickButton(*editor, wxID_OK);
            stayedOpen = editor->IsModal();
            if (stayedOpen)
            {
                EXPECT_EQ(editor->GetGrid()->GetGridCursorRow(), 1);
                EXPECT_TRUE(editor->GetGrid()->IsCellEditControlEnabled());
            }
        });
    wxMechTemplateDlg editor(nullptr, table.get());
    EXPECT_EQ(editor.ShowModal() == wxID_OK, c.accepted);
    EXPECT_EQ(stayedOpen, !c.accepted);
    // The points reach the table only when all of them pass: after a refusal not even the valid A1
    // is there.
    EXPECT_EQ(table->PointIDs.size(), c.accepted ? 2u : 0u);
}

// The cases stand on both sides of each limit: without a setting ABC passes and ABCD does not;
// with collector 17 the limit lies between seven and eight characters.
const PointIdCase kPointIdCases[] = {
    {"UnsetTakesThree", "", "ABC", true},
    {"UnsetRefusesFour", "", "ABCD", false},
    {"CollectorOneRefusesFour", "[SettingsUI]\nDefault collector=1\n", "ABCD", false},
    {"OtherCollectorTakesSeven", "[SettingsUI]\nDefault collector=17\n", "ABCDEFG", true},
    {"OtherCollectorRefusesEight", "[SettingsUI]\nDefault collector=17\n", "ABCDEFGH", false},
    {"EmptyIsRefused", "", "", false},
};

INSTANTIATE_TEST_SUITE_P(Ids, PointIdTest, ::testing::ValuesIn(kPointIdCases),
                         [](const ::testing::TestParamInfo<PointIdCase>& info) { return info.param.name; });

TEST_F(TemplateDialogsTest, AFailedAddOrChangeIsRolledBack)
{
    const SQLUINTEGER id = StoreTemplate("Fan", {{"F1", "Fan bearing"}});
    // The server itself refuses the point. Its row needs the ID of the template, so in an add the
    // template is already inserted when the failure comes, and only a rollback can take it out
    // again.
    Sql("CREATE TRIGGER refuse_bad_point BEFORE INSERT ON mechtemplatepoints FOR EACH ROW "
        "BEGIN IF NEW.TextID = 'BAD' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    wxMechTemplatesDlg list(nullptr, table.get());
    ASSERT_EQ(list.GetList()->GetItemCount(), 1);

    WhenModal<wxMechTemplateDlg>(
        [&](wxMechTemplateDlg* editor)
        {
            ASSERT_NE(editor, nullptr);
            editor->GetNameCtrl()->SetValue("Copy");
            // Three characters pass the editor's check of the ID length, so the failure comes from
            // the server.
            AddPoints(*editor, {{"BAD", "Refused"}});
            ClickButton(*editor, wxID_OK);
        });
    ClickButton(list, ID_TEMPLATES_ADD);
    EXPECT_EQ(list.GetList()->GetItemCount(), 1);
    EXPECT_EQ(StoredNumber("SELECT COUNT(*) FROM mechtemplates WHERE ID <> ?", id), 0);

    WhenModal<wxMechTemplateDlg>(
        [&](wxMechTemplateDlg* editor)
        {
            ASSERT_NE(editor, nullptr);
            editor->GetNameCtrl()->SetValue("Renamed");
            AddPoints(*editor, {{"BAD", "Refused"}});
            ClickButton(*editor, wxID_OK);
        });
    ClickButton(list, ID_TEMPLATES_CHANGE);
    EXPECT_EQ(list.GetList()->GetItemText(0, 1), "Fan");
    EXPECT_EQ(StoredPointIds(id), (std::vector<wxString>{"F1"}));
    // Read from the server as well, because the list could still show the old name after the row
    // had changed.
    db->ExecSql("SELECT ShortName FROM mechtemplates");
    wxString name;
    EXPECT_TRUE(db->GetNext() && db->GetStatement().GetText(1, name));
    EXPECT_EQ(name, "Fan");
    // The exact list also shows that no further message box came up.
    EXPECT_EQ(answer.Messages(),
              (std::vector<wxString>{"Can not add the template", "Can not update the template"}));
}

TEST_F(TemplateDialogsTest, DeletingTakesThePointsAlongAndLeavesTheOtherNumbers)
{
    const SQLUINTEGER first = StoreTemplate("One", {{"A", "a"}});
    const SQLUINTEGER second = StoreTemplate("Two", {{"B", "b"}, {"C", "c"}});
    StoreTemplate("Three", {});
    wxMechTemplatesDlg list(nullptr, table.get());
    wxListCtrl* rows = list.GetList();
    ASSERT_EQ(rows->GetItemCount(), 3);
    rows->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ClickButton(list, ID_TEMPLATES_DELETE);
    ASSERT_EQ(rows->GetItemCount(), 2);
    // The rows keep their numbers 1 and 3; nothing is renumbered to close the gap left by 2.
    EXPECT_EQ(rows->GetItemText(0, 0), "1");
    EXPECT_EQ(rows->GetItemText(1, 0), "3");
    EXPECT_TRUE(StoredPointIds(second).empty());
    EXPECT_EQ(StoredPointIds(first), (std::vector<wxString>{"A"}));

    // The remaining row moves up, so row 0 is deleted twice. With the list empty, Delete and
    // Change have no template to work on and must be disabled.
    for (int left = 2; left > 0; --left)
    {
        rows->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        ClickButton(list, ID_TEMPLATES_DELETE);
    }
    EXPECT_EQ(rows->GetItemCount(), 0);
    EXPECT_FALSE(list.FindWindow(ID_TEMPLATES_DELETE)->IsEnabled());
    EXPECT_FALSE(list.FindWindow(ID_TEMPLATES_CHANGE)->IsEnabled());
    // StoredNumber binds one marker, so "all points" is written as a scheme_id other than 0.
    EXPECT_EQ(StoredNumber("SELECT COUNT(*) FROM mechtemplatepoints WHERE scheme_id <> ?", 0), 0);
}

TEST_F(TemplateDialogsTest, OkAfterACancelledEditHandsOverTheStoredSelectedTemplate)
{
    StoreTemplate("First", {{"A", "a"}});
    const SQLUINTEGER second = StoreTemplate("Second", {{"B", "b"}, {"C", "c"}});
    // Storing left "Second" in the buffer; without the clearing, the checks at the end would pass
    // even if the dialog loaded nothing.
    table->Clear();
    WhenModal<wxMechTemplatesDlg>(
        [&](wxMechTemplatesDlg* list)
        {
            ASSERT_NE(list, nullptr);
            list->GetList()->SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            // Nested, because the editor opens from within the list's own modal loop, at the click
            // on Add below.
            WhenModal<wxMechTemplateDlg>(
                [&](wxMechTemplateDlg* editor)
                {
                    ASSERT_NE(editor, nullptr);
                    EXPECT_EQ(editor->GetNameCtrl()->GetValue(), "Second");
                    // Name and points are changed but OK is not pressed, so the edit is cancelled.
                    // Neither "Edited" nor D may be left in the shared buffer after OK in the
                    // list.
                    editor->GetNameCtrl()->SetValue("Edited");
                    AddPoints(*editor, {{"D", "d"}});
                });
            ClickButton(*list, ID_TEMPLATES_ADD);
            ClickButton(*list, ID_TEMPLATES_OK);
        });
    wxMechTemplatesDlg list(nullptr, table.get());
    // The list ends with the ID of its own button, so callers compare with ID_TEMPLATES_OK and not
    // with wxID_OK.
    EXPECT_EQ(list.ShowModal(), ID_TEMPLATES_OK);
    EXPECT_EQ(table->ID, second);
    EXPECT_EQ(table->GetShortName(), "Second");
    EXPECT_EQ(table->PointIDs.size(), 2u);
}

TEST_F(TemplateDialogsTest, TheEditorShowsALargePictureReducedToItsBox)
{
    wxImage image(2000, 1000);
    // A single colour compresses well, which keeps the file of two million pixels small enough to
    // be loaded as a template's picture.
    image.SetRGB(wxRect(0, 0, 2000, 1000), 20, 120, 200);
    const wxString path = folder.File("large.png");
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
    table->Clear();
    ASSERT_TRUE(table->LoadPictureFile(path));
    wxMechTemplateDlg editor(nullptr, table.get());
    // The editor is never shown: its constructor already reduces the picture, by 2000 / 480.
    EXPECT_EQ(editor.GetPictureCtrl()->GetBitmap().GetSize(), wxSize(479, 239));
}

TEST_F(TemplateDialogsTest, HelpRequestsReachTheWindowAboveWithTheirTopics)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main");
    std::vector<long> topics;
    frame->Bind(wxEVT_HELP, [&](wxHelpEvent& event) { topics.push_back(event.GetExtraLong()); });
    {
        // Both dialogs live on the stack and must be gone before the frame, which deletes the
        // children it still has.
        wxMechTemplatesDlg list(frame, table.get());
        // As a child of the list, the editor sends its request through the list. It arrives with
        // 100711 because ForwardHelp sets a topic only where there is none.
        wxMechTemplateDlg editor(&list, table.get());
        PressHelpKey(list);
        PressHelpKey(editor);
    }
    frame->Destroy();
    EXPECT_EQ(topics, (std::vector<long>{kTemplatesHelpTopic, kTemplateHelpTopic}));
}
} // namespace
