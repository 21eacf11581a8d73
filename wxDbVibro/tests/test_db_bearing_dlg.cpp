// The bearing catalogue over the private server: the list filtered by standard and by a find text that
// holds the server's quote and wildcard characters, sorted by padded designations and by geometry, the
// pictures of the marks, and the table of an older schema without a standard column.

#include "platform/odbc/connection.h"
#include "testsupport/dialogs.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/dialogs/db_bearing_dlg.h"
#include "wxDbVibro/plant/db_bearings.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Holds nine marks with fixed IDs, which the tests use to name a selected row. The marks of the
// third standard carry a quote, a percent sign and an underscore, so a find text that is not
// escaped gives a wrong list.
class BearingCatalogue : public VibroTestCase
{
protected:
    BearingCatalogue() : VibroTestCase({"bearnmarks", "beartypebasetogost", "bearserbasetogost"}) {}

    void SetUp() override
    {
        VibroTestCase::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here before any SQL runs.
        if (HasFatalFailure())
            return;
        // gost_name matches the first three entries of the standard choice: 0 for ISO, 1 for GOST,
        // 2 for the others. The doubled quote in A1''x stores a single one.
        Sql("INSERT INTO bearnmarks (ID, NameP, Din, Dout, Drol, Nrol, Angl, gost_name) VALUES "
            "(1, '6205', 25, 52, 7.9, 9, 0, 0), (2, '205', 25, 52, 7.8, 9, 0, 1), (3, '16206', 20, 47, 6, 8, "
            "0, 1),"
            " (4, 'NU205', 25, 56, 8, 12, 0, 0), (5, 'A1''x', 10, 30, 5.1, 7, 15, 2), (6, 'B%2', 12, 32, "
            "5.2, 7, 0, 2),"
            " (7, 'C_3', 14, 34, 5.3, 7, 0, 2), (8, 'CX3', 16, 36, 5.4, 7, 0, 2), (9, '6305', 25, 62, 11.5, "
            "8, 0, 0)");
        Sql("INSERT INTO beartypebasetogost (BaseType, GostType) VALUES ('6', 0), ('NU', 2)");
        Sql("INSERT INTO bearserbasetogost (BaseSer, GostSer, GostType) VALUES (2, 2, 0), (2, 2, -1)");
    }

    void TearDown() override
    {
        // bearnmarks_current exists only after the test of the older schema. Its substitute table
        // must be dropped before the rename, which needs the name bearnmarks free. db may be null
        // when the setup failed.
        if (db && db->TableExists("bearnmarks_current"))
        {
            db->ExecSql("DROP TABLE bearnmarks");
            db->ExecSql("RENAME TABLE bearnmarks_current TO bearnmarks");
        }
        VibroTestCase::TearDown();
    }

    long Count(const wxString& sql)
    {
        // -1 stays when the query or the fetch fails, so a failure never looks like a count of
        // zero.
        SQLINTEGER count = -1;
        SQLLEN length = 0;
        if (db->ExecSql(sql) && db->GetNext())
            db->GetData(1, SQL_C_SLONG, &count, sizeof(count), &length);
        // Ends the reading transaction, so the next count sees the table as it is then.
        db->RollbackTrans();
        return count;
    }

    // The texts of column 1 from top to bottom, so one comparison covers both which marks are
    // listed and their order.
    static std::vector<std::string> Labels(const wxListCtrl& list)
    {
        std::vector<std::string> labels;
        for (long i = 0; i < list.GetItemCount(); ++i)
            labels.push_back(list.GetItemText(i, 1).utf8_string());
        return labels;
    }

    static int Picture(const wxListCtrl& list, long item)
    {
        wxListItem info;
        info.SetId(item);
        // Only the image index is requested; the control fills in just the fields named by the
        // mask.
        info.SetMask(wxLIST_MASK_IMAGE);
        list.GetItem(info);
        return info.GetImage();
    }
};
} // namespace

TEST_F(BearingCatalogue, TheListFollowsStandardFindTextAndSortKind)
{
    wxDbVibroBearnM table(db, true);
    table.ClearMemberVars();
    auto* dialog = new wxDbBearnMsDlg(nullptr, &table);
    wxListCtrl& list = *dialog->GetList();
    ASSERT_NE(dialog->GetStandardChoice(), nullptr);

    // Under sort kind 1 with all standards, 205 counts as "0205", 16206 as "6206" and NU205 as
    // "U205", which puts 16206 between 6205 and 6305. Kind 4 runs by Drol, from 5.1 for A1'x to
    // 11.5 for 6305. Unescaped, "_" or "%" would match every mark. "620" under GOST finds 16206
    // but not 6205, because both filters apply together.
    const struct
    {
        int standard;
        const char* find;
        int sort;
        std::vector<std::string> labels;
    } cases[] = {
        // All: by the last four characters padded with '0'; ISO marks by the last five.
        {3, "", 1, {"205", "B%2", "C_3", "CX3", "6205", "16206", "6305", "A1'x", "NU205"}},
        {0, "", 1, {"6205", "6305", "NU205"}},
        {1, "", 1, {"205", "16206"}},
        {2, "", 1, {"A1'x", "B%2", "C_3", "CX3"}},
        {0, "", 3, {"6205", "NU205", "6305"}},
        {3, "", 4, {"A1'x", "B%2", "C_3", "CX3", "16206", "205", "6205", "NU205", "6305"}},
        {3, "_", 1, {"C_3"}},
        {3, "%", 1, {"B%2"}},
        {3, "'", 1, {"A1'x"}},
        {3, "20", 1, {"205", "6205", "16206", "NU205"}},
        {1, "620", 1, {"16206"}},
        {3, "nothing", 1, {}},
    };
    for (const auto& c : cases)
    {
        dialog->GetStandardChoice()->SetSelection(c.standard);
        // ChangeValue sends no text event, unlike SetValue, so the list is filled by the FillList
        // call below, with the sort kind of the case.
        dialog->GetFindText()->ChangeValue(wxString::FromUTF8(c.find));
        EXPECT_EQ(dialog->FillList(c.sort), static_cast<int>(c.labels.size())) << c.find << " " << c.standard;
        EXPECT_EQ(Labels(list), c.labels)
            << "find '" << c.find << "', standard " << c.standard << ", sort " << c.sort;
    }

    // Pictures: ISO marks by their type code, GOST marks by the 4th character from the end, others unknown.
    dialog->GetStandardChoice()->SetSelection(3);
    dialog->GetFindText()->ChangeValue(wxString());
    dialog->FillList(4);
    const std::vector<std::string> byDrol = Labels(list);
    // In Drol order: four marks of other standards show 9. 16206 is GOST and its 4th character
    // from the end is 6, while 205 has no 4th character and gets 0. Of the ISO marks, 6205 and
    // 6305 map type "6" to 0 and NU205 maps "NU" to 2.
    const std::vector<int> pictures = {9, 9, 9, 9, 6, 0, 0, 2, 0};
    // A fatal check, because the loop indexes the labels by the length of the pictures.
    ASSERT_EQ(byDrol.size(), pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(Picture(list, static_cast<long>(i)), pictures[i]) << byDrol[i];
    dialog->Destroy();
}

TEST_F(BearingCatalogue, TypingAndIsoToGostSelectTheBestMatch)
{
    wxDbVibroBearnM table(db, true);
    table.ClearMemberVars();
    auto* dialog = new wxDbBearnMsDlg(nullptr, &table);
    wxListCtrl& list = *dialog->GetList();

    // SetValue sends the text event, so the dialog filters and selects as it does while a user
    // types.
    dialog->GetFindText()->SetValue("05");
    ASSERT_EQ(Labels(list), (std::vector<std::string>{"205", "6205", "6305", "NU205"}));
    EXPECT_EQ(dialog->GetSelectedId(), 2) << "the first label that ends in 05";
    dialog->GetFindText()->SetValue("6205");
    ASSERT_EQ(Labels(list), (std::vector<std::string>{"6205"}));
    EXPECT_EQ(dialog->GetSelectedId(), 1);

    // 6205 in GOST is 205: the GOST marks holding it, the exact one selected.
    wxCommandEvent press(wxEVT_BUTTON, ID_BEARING_ISO_TO_GOST);
    // The event is handled before this call returns, so the effects can be checked at once.
    dialog->ProcessWindowEvent(press);
    EXPECT_EQ(dialog->GetFindText()->GetValue(), "205");
    EXPECT_EQ(dialog->GetStandardChoice()->GetSelection(), 1);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"205"}));
    EXPECT_EQ(dialog->GetSelectedId(), 2);

    dialog->GetFindText()->SetValue("62");
    dialog->ProcessWindowEvent(press);
    EXPECT_EQ(dialog->GetFindText()->GetValue(), "62") << "two characters convert nothing";
    dialog->Destroy();
}

TEST_F(BearingCatalogue, AnOlderTableWithoutStandardsSortsAndPicturesAsGost)
{
    // The current table is set aside under another name, not dropped, and TearDown puts it back.
    Sql("RENAME TABLE bearnmarks TO bearnmarks_current");
    Sql("CREATE TABLE bearnmarks (ID INT UNSIGNED NOT NULL PRIMARY KEY, NameP VARCHAR(18) NOT NULL DEFAULT "
        "'', "
        "Din DOUBLE NOT NULL DEFAULT 0, Dout DOUBLE NOT NULL DEFAULT 0, Angl DOUBLE NOT NULL DEFAULT 0, Drol "
        "DOUBLE NOT NULL DEFAULT 0, Nrol INT NOT NULL DEFAULT 0, Dnrol INT NOT NULL DEFAULT 0)");
    Sql("INSERT INTO bearnmarks (ID, NameP) VALUES (1, '6205'), (2, '205'), (3, '7A05'), (4, '16305')");
    wxDbVibroBearnM table(db, true);
    // The table object must notice the missing column itself; the dialog then has no standard
    // choice to offer.
    ASSERT_FALSE(table.HasStandard());
    table.ClearMemberVars();
    auto* dialog = new wxDbBearnMsDlg(nullptr, &table);
    EXPECT_EQ(dialog->GetStandardChoice(), nullptr);
    // All marks are treated as GOST and sorted by their last four characters: "0205", "6205",
    // "6305" for 16305, then "7A05".
    EXPECT_EQ(Labels(*dialog->GetList()), (std::vector<std::string>{"205", "6205", "16305", "7A05"}));
    // The 4th character from the end again: none for 205, so 0, then 6, 6 and 7.
    const std::vector<int> pictures = {0, 6, 6, 7};
    for (size_t i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(Picture(*dialog->GetList(), static_cast<long>(i)), pictures[i]) << i;
    dialog->Destroy();
}

TEST_F(BearingCatalogue, MarksAreAddedChangedAndDeletedAndEachIsCommitted)
{
    wxDbVibroBearnM table(db, true);
    table.ClearMemberVars();
    table.ID = 2;
    auto* dialog = new wxDbBearnMsDlg(nullptr, &table);
    ASSERT_EQ(dialog->GetSelectedId(), 2) << "the list opens on the table's row";

    // Add, from the selected mark as template; OK refuses until every field holds a number.
    bool refused = false;
    // Set up before the click, because the click opens a modal dialog and does not return until
    // that dialog closes.
    WhenModal<wxDbBearnMDlg>(
        [&refused](wxDbBearnMDlg* mark)
        {
            ASSERT_NE(mark, nullptr);
            EXPECT_FALSE(mark->FindWindow(ID_BEARING_OK)->IsEnabled()) << "nothing changed yet";
            // The fields are reached by position: 0 is the designation, 1 is Din and, further
            // down, 4 is Drol. A new text field placed between them would shift these indexes.
            std::vector<wxTextCtrl*> texts = FindControls<wxTextCtrl>(*mark);
            ASSERT_EQ(texts.size(), 5u);
            EXPECT_EQ(texts[0]->GetValue(), "205");
            texts[0]->SetValue("305");
            EXPECT_TRUE(mark->FindWindow(ID_BEARING_OK)->IsEnabled());
            texts[1]->SetValue("wide");
            ClickButton(*mark, ID_BEARING_OK);
            // The dialog is still modal after OK, so "wide" was not accepted. The flag is checked
            // outside, which also proves that this handler ran.
            refused = mark->IsModal();
            texts[1]->SetValue("30");
            wxSpinCtrl* count = FindControl<wxSpinCtrl>(*mark);
            ASSERT_NE(count, nullptr);
            count->SetValue(3);
            EXPECT_EQ(count->GetValue(), 6) << "no fewer than 6 rolling elements";
            ClickButton(*mark, ID_BEARING_OK);
        });
    ClickButton(*dialog, ID_BEARING_ADD);
    EXPECT_TRUE(refused);
    EXPECT_EQ(dialog->GetSelectedId(), 10) << "the highest ID and one";
    // Discards whatever the dialog did not commit, so the count below finds the row only if adding
    // it was committed.
    db->RollbackTrans();
    // Dout 52 and GOST come from the template 205, Din 30 from the text field, and Nrol 6 from the
    // spin control's lower limit and not from the template's 9.
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM bearnmarks WHERE ID = 10 AND NameP = '305' AND Din = 30 AND Dout = 52 "
              "AND Nrol = 6 AND gost_name = 1"),
        1);

    WhenModal<wxDbBearnMDlg>(
        [](wxDbBearnMDlg* mark)
        {
            ASSERT_NE(mark, nullptr);
            FindControls<wxTextCtrl>(*mark)[4]->SetValue("6.5");
            ClickButton(*mark, ID_BEARING_OK);
        });
    // The added mark is still selected, so the change goes to ID 10.
    ClickButton(*dialog, ID_BEARING_CHANGE);
    db->RollbackTrans();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bearnmarks WHERE ID = 10 AND Drol = 6.5"), 1);

    // The last listed mark deleted: nothing left to delete or change.
    dialog->GetStandardChoice()->SetSelection(1);
    // Under GOST, "305" matches just the new mark, as 6305 is an ISO mark. Deleting it therefore
    // empties the list, and the buttons that need a selection must go off.
    dialog->GetFindText()->SetValue("305");
    ASSERT_EQ(dialog->GetList()->GetItemCount(), 1);
    ClickButton(*dialog, ID_BEARING_DELETE);
    db->RollbackTrans();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM bearnmarks WHERE ID = 10"), 0);
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 0);
    EXPECT_FALSE(dialog->FindWindow(ID_BEARING_DELETE)->IsEnabled());
    EXPECT_FALSE(dialog->FindWindow(ID_BEARING_CHANGE)->IsEnabled());
    dialog->Destroy();
}
