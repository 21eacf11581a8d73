// Indicator labels on a display: box geometry, the selected name's underline and the properties dialog.
#include "testsupport/dialogs.h"
#include "wxDbVibro/dialogs/indicator_text_dlg.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
wxIndicatorText MakeLabel(const wxString& name, const wxString& value)
{
    return wxIndicatorText(name, value, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), *wxYELLOW,
                           *wxBLACK, *wxGREEN, nullptr);
}

class IndicatorDraw : public testing::Test
{
protected:
    // The members are built in declaration order, so the bitmap exists before the drawing context
    // that selects it. The destructor selects the null bitmap first, because a bitmap should not
    // be destroyed while a context still holds it.
    IndicatorDraw() : m_bitmap(200, 100) { dc.SelectObject(m_bitmap); }
    ~IndicatorDraw() override { dc.SelectObject(wxNullBitmap); }

    wxBitmap m_bitmap;
    wxMemoryDC dc;
};

// The expected box starts 8 pixels left of and above the corner (40, 50) and is 30 x 26, so it
// ends at (61, 67). The pointer at (44, 54) lies inside it and therefore does not widen it.
TEST_F(IndicatorDraw, EmptyLabelCoversSquareAroundCorner)
{
    wxIndicatorText label = MakeLabel("", "");
    label.x = 40;
    label.y = 50;
    label.ptrX = 44;
    label.ptrY = 54;
    EXPECT_EQ(label.GetBoundingRect(dc), wxRect(32, 42, 30, 26));
}

TEST_F(IndicatorDraw, BoxWidthDoesNotFollowValue)
{
    wxIndicatorText label = MakeLabel("P1", "1");
    int narrow = 0, h = 0, wide = 0;
    label.Measure(dc, &narrow, &h);
    label.SetValue("123456789", *wxGREEN, "", nullptr);
    label.Measure(dc, &wide, &h);
    EXPECT_EQ(narrow, wide);
    EXPECT_GT(h, 8);
}

// wxRect's right and bottom are inclusive, so 153 and 93 mean that the bounds end 3 pixels past
// the pointer at (150, 90). The left edge stays on x = 10: a label with text has no margin around
// its corner.
TEST_F(IndicatorDraw, BoundsReachThePointer)
{
    wxIndicatorText label = MakeLabel("P1", "2.0");
    label.x = 10;
    label.y = 10;
    label.ptrX = 150;
    label.ptrY = 90;
    const wxRect bounds = label.GetBoundingRect(dc);
    EXPECT_EQ(bounds.GetLeft(), 10);
    EXPECT_EQ(bounds.GetRight(), 153);
    EXPECT_EQ(bounds.GetBottom(), 93);
}

// Draw leaves its last font in the label, and that font is what is checked here. With the name
// emptied it ends bold and without underline, although the label is still drawn as selected.
TEST_F(IndicatorDraw, SelectedNameIsUnderlinedAndValueNever)
{
    wxIndicatorText label = MakeLabel("P1", "2.0");
    label.Draw(dc, true);
    EXPECT_TRUE(label.GetFont().GetUnderlined());
    EXPECT_EQ(label.GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    label.SetName("");
    label.Draw(dc, true);
    EXPECT_FALSE(label.GetFont().GetUnderlined());
    EXPECT_EQ(label.GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
}

TEST(IndicatorDialog, EditsSampleOnly)
{
    wxIndicatorText label = MakeLabel("P1", "");
    label.FormatValue(2.7, *wxRED, "Alarm", nullptr);
    auto dialog = std::make_unique<wxIndicatorTextDlg>(nullptr, &label, "Indicator properties", true);
    auto* name = wxDynamicCast(dialog->FindWindow(ID_INDICATOR_NAME), wxTextCtrl);
    auto* format = wxDynamicCast(dialog->FindWindow(ID_INDICATOR_FORMAT), wxTextCtrl);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->GetValue(), "%.1f");
    // wxTextCtrl::SetValue sends a text event, as typing does, so the sample follows at once
    // without OK being pressed.
    name->SetValue("P2");
    format->SetValue("%d");
    EXPECT_EQ(dialog->GetIndicator().GetName(), "P2");
    // The stored number is formatted again, not the old text: "%d" cuts 2.7 to 2 and does not
    // round it to 3.
    EXPECT_EQ(dialog->GetIndicator().GetValueText(), "2");
    EXPECT_EQ(dialog->GetIndicator().GetStateText(), "");
    EXPECT_EQ(label.GetName(), "P1");
    EXPECT_EQ(label.GetValueText(), "2.7");

    // Assign takes the edited look but not the state: the sample's state text is empty, yet the
    // label keeps "Alarm".
    label.Assign(dialog->GetIndicator());
    EXPECT_EQ(label.GetName(), "P2");
    EXPECT_EQ(label.GetStateText(), "Alarm");
}

TEST(IndicatorDialog, NotEditableKeepsFontAndColourButtons)
{
    const wxIndicatorText label = MakeLabel("P1", "");
    wxIndicatorTextDlg dialog(nullptr, &label, "Indicator properties", false);
    EXPECT_FALSE(dialog.FindWindow(ID_INDICATOR_NAME)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(ID_INDICATOR_FORMAT)->IsEnabled());
    EXPECT_TRUE(dialog.FindWindow(ID_INDICATOR_FONT)->IsEnabled());
    EXPECT_TRUE(dialog.FindWindow(ID_INDICATOR_BGCOLOUR)->IsEnabled());
}
} // namespace
