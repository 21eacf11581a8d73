// The picture library dialogs over the private server's images table: filling, underlined exact sizes,
// the size choice, renaming and deleting.

#include "platform/odbc/connection.h"
#include "testsupport/db_environment.h"
#include "testsupport/picture_bytes.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/dialogs/db_image_dlg.h"
#include "wxDbVibro/ui/db_images.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listctrl.h>

#include <memory>

namespace
{
// Each test stores pictures in the images table, opens a dialog over one shared wxDbVibroImg and
// calls the dialog's handlers directly with hand-made events, without a modal loop. Results are
// read from the list control and, for renames and deletions, from the table itself. The fixture
// opens the table object after the base class has connected and releases it before the base class
// cleans up, since it works on that connection.
class ImageDialogs : public VibroTestCase
{
protected:
    ImageDialogs() : VibroTestCase({"images"}) {}
    static void SetUpTestSuite() { wxInitAllImageHandlers(); }
    void SetUp() override
    {
        VibroTestCase::SetUp();
        // After a fatal failure in the base SetUp the connection may be missing, so no table is
        // opened on it.
        if (!HasFatalFailure())
            table = std::make_unique<wxDbVibroImg>(db, true);
    }
    void TearDown() override
    {
        table.reset();
        VibroTestCase::TearDown();
    }
    void Store(const char* name, const std::vector<unsigned char>& bytes, bool icon)
    {
        ASSERT_TRUE(db->ExecSql("INSERT INTO images (IsIcon, ShortName, Size, Image) VALUES (?, ?, ?, ?)",
                                wxDbParams()
                                    .AddULong(icon ? 1 : 0)
                                    .AddText(name)
                                    .AddULong(static_cast<std::uint32_t>(bytes.size()))
                                    .AddBlob(bytes.data(), bytes.size())));
        ASSERT_TRUE(db->CommitTrans());
    }
    static std::vector<unsigned char> Bmp(int width, int height)
    {
        return MakeBmp(width, height, 10, 200, 30);
    }
    // The id must belong to a control of the dialog, because the result of FindWindow is used
    // unchecked.
    bool Enabled(wxWindow& dialog, int id) { return dialog.FindWindow(id)->IsEnabled(); }

    std::unique_ptr<wxDbVibroImg> table;
};
} // namespace

TEST_F(ImageDialogs, IconDialogListsIconsAndUnderlinesStoredSizes)
{
    Store("several", MakeIco({16, 24, 32}), true);
    Store("one bmp", Bmp(20, 20), true);
    Store("picture", Bmp(100, 50), false);
    auto* dialog = new wxDbIconDlg(nullptr, table.get());
    wxListCtrl* list = dialog->GetList();
    // Three rows are stored, but "picture" has IsIcon 0 and stays out of the icon list.
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0), "several");
    EXPECT_TRUE(list->GetItemFont(0).GetUnderlined());
    // An item that was never given a font may return an invalid one, so IsOk is asked before
    // GetUnderlined.
    EXPECT_FALSE(list->GetItemFont(1).IsOk() && list->GetItemFont(1).GetUnderlined());
    EXPECT_EQ(list->GetItemState(0, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    for (int id : {ID_IMAGE_DELETE, ID_IMAGE_CHANGE, ID_IMAGE_OK})
        EXPECT_TRUE(Enabled(*dialog, id)) << id;

    // SetSelection sends no event in wxWidgets, so the handler has to be called by hand
    // afterwards.
    auto* choice = static_cast<wxChoice*>(dialog->FindWindow(ID_ICON_SIZE));
    choice->SetSelection(1);
    wxCommandEvent size(wxEVT_CHOICE, ID_ICON_SIZE);
    dialog->OnIconSize(size);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_TRUE(list->GetItemFont(0).GetUnderlined());

    // Renaming keeps the first 62 characters; an empty label changes nothing.
    wxListEvent edit(wxEVT_LIST_END_LABEL_EDIT, ID_IMAGE_LIST);
    edit.m_itemIndex = 0;
    edit.m_item.SetText(wxString(70, 'r'));
    dialog->OnEdit(edit);
    edit.m_item.SetText(wxString());
    dialog->OnEdit(edit);
    wxDbVibroImg reader(db, false);
    // The item data of a list entry is the ID of its row, which leads from the list back to the
    // table.
    reader.SetWhereClause("ID = ?", wxDbParams().AddLong(static_cast<long>(list->GetItemData(0))));
    ASSERT_TRUE(reader.Query() && reader.GetNextWithImage());
    EXPECT_EQ(reader.GetShortName(), wxString(62, 'r'));

    // Deleting the selected entry.
    wxCommandEvent del(wxEVT_BUTTON, ID_IMAGE_DELETE);
    dialog->OnDel(del);
    EXPECT_EQ(list->GetItemCount(), 1);
    // Three rows less the deleted one. Count takes in the whole table here, not just the reader's
    // WHERE, which names a single ID.
    EXPECT_EQ(reader.Count(), 2u);
    dialog->Destroy();
}

TEST_F(ImageDialogs, EmptyPictureDialogDisablesItsButtons)
{
    Store("icon", MakeIco({16}), true);
    auto* dialog = new wxDbImageDlg(nullptr, table.get());
    // The only stored row is an icon, so the picture dialog has nothing to list although the table
    // is not empty.
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 0);
    for (int id : {ID_IMAGE_DELETE, ID_IMAGE_CHANGE, ID_IMAGE_OK, ID_IMAGE_SAVE})
        EXPECT_FALSE(Enabled(*dialog, id)) << id;
    EXPECT_TRUE(Enabled(*dialog, ID_IMAGE_ADD));
    // Nothing selected: OK, Delete, Change and Save do nothing.
    wxCommandEvent ok(wxEVT_BUTTON, ID_IMAGE_OK);
    dialog->OnOK(ok);
    dialog->OnDel(ok);
    dialog->OnChange(ok);
    dialog->OnSave(ok);
    EXPECT_EQ(table->Count(), 1u);
    dialog->Destroy();
}
