// Indicator labels and their stored rows on the private server: the stored look and deleting a node's labels.
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/plant/db_mnemo.h"
#include "wxDbVibro/ui/indicator_text.h"

#include <wx/settings.h>

#include <gtest/gtest.h>

namespace
{
class IndicatorStore : public VibroTestCase
{
protected:
    IndicatorStore() : VibroTestCase({"mnemo"}) {}

    // ASSERT macros need a void function and leave only this helper, so a failed insert marks the
    // test as failed but the caller goes on.
    void InsertLabel(SQLUINTEGER node, SQLUINTEGER tag)
    {
        wxDbVibroMnemo labels(db, "mnemo", true);
        labels.ID = node;
        labels.TagID = tag;
        labels.SetShortName("L");
        ASSERT_EQ(labels.Insert(), wxDB_SUCCESS) << vibro->GetLastError();
        ASSERT_TRUE(db->CommitTrans());
    }

    // A query that fails also counts as 0. The commit ends the transaction that the reading
    // opened.
    int CountLabels(SQLUINTEGER node)
    {
        wxDbVibroMnemo labels(db, "mnemo", false);
        labels.SetWhereClause("ID=?", wxDbParams().AddULong(node));
        int count = 0;
        if (labels.Query())
            while (labels.GetNext())
                ++count;
        db->CommitTrans();
        return count;
    }
};

// The row is filled in memory and never inserted; ApplyStoredLook reads its fields directly.
TEST_F(IndicatorStore, StoredLookMasksColoursAndKeepsState)
{
    wxIndicatorText label("P1", "", wxFont(), *wxYELLOW, *wxBLACK, *wxGREEN, nullptr);
    label.FormatValue(2.7, *wxRED, "Alarm", nullptr);

    wxDbVibroMnemo row(db, "mnemo", false);
    row.SetFormat("%d");
    row.SetFont("Sans Bold 11");
    // The lowest byte is red: 0xAB563412 gives red 0x12, green 0x34 and blue 0x56. The top byte
    // 0xAB is dropped and the 128 passed to ApplyStoredLook becomes the background's alpha, while
    // the text colour stays opaque.
    row.BgColor = 0xAB563412;
    row.FgColor = 0xFF0000FF;
    label.ApplyStoredLook(row, 128);

    EXPECT_EQ(label.GetFormat(), "%d");
    // The new format is applied to the number kept from FormatValue, so 2.7 now reads "2" while
    // the state and its colour stay.
    EXPECT_EQ(label.GetValueText(), "2");
    EXPECT_EQ(label.GetStateText(), "Alarm");
    EXPECT_EQ(label.GetStateColour(), *wxRED);
    EXPECT_EQ(label.GetBgColour(), wxColour(0x12, 0x34, 0x56, 128));
    EXPECT_EQ(label.GetTextColour(), wxColour(0xFF, 0, 0, wxALPHA_OPAQUE));
    EXPECT_EQ(label.GetFont().GetPointSize(), 11);
    EXPECT_EQ(label.GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
}

// A description that cannot be read as a font, the empty one included, must give the default GUI
// font and not an invalid one.
TEST_F(IndicatorStore, ForeignFontDescriptionGivesGuiFont)
{
    wxIndicatorText label("P1", "", wxFont(), *wxYELLOW, *wxBLACK, *wxGREEN, nullptr);
    wxDbVibroMnemo row(db, "mnemo", false);
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    for (const char* foreign : {"1;10;-1;0;90;90;0;Arial", "Arial,12,Bold", ""})
    {
        row.SetFont(foreign);
        label.ApplyStoredLook(row, 255);
        EXPECT_EQ(label.GetFont(), gui) << foreign;
    }
}

// Tag 1 stands under both nodes, so a deletion that went by tag instead of node would also take
// node 6's label and leave a count of 0.
TEST_F(IndicatorStore, DeletesOnlyTheNodesLabels)
{
    InsertLabel(5, 1);
    InsertLabel(5, 2);
    InsertLabel(6, 1);
    EXPECT_TRUE(wxIndicatorText::DeleteNodeLabels(db, 5));
    ASSERT_TRUE(db->CommitTrans());
    EXPECT_EQ(CountLabels(5), 0);
    EXPECT_EQ(CountLabels(6), 1);
}
} // namespace
