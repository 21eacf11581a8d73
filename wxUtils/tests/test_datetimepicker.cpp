// The date-and-time picker as a window: its parts' arrangement, stepping the time with the keys and the
// change events that reach the parent.
#include "wxUtils/datetimepicker.h"

#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

#include <memory>
#include <vector>

namespace
{
// Holds the parent frame and records the change events arriving there. The picker is created as
// its child, so an event is recorded only once it has travelled up from the control.
class DateTimePickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "picker");
        // Time and date changes go into one list in order of arrival, so events.back() is the
        // latest change of either kind.
        frame->Bind(wxEVT_TIME_CHANGED, [this](wxDateEvent& event) { events.push_back(event); });
        frame->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent& event) { events.push_back(event); });
    }
    // Destroying the frame also destroys the pickers, which are its children; the tests do not
    // delete them.
    void TearDown() override { frame->Destroy(); }

    // Creates a picker with id 77 showing 2024-03-05 14:07:09. The frame is shown and laid out
    // before the picker is handed back, as some tests compare the positions of its parts.
    wxDateTimePickerCtrlUniv* Make(long pickerStyle)
    {
        auto* picker = new wxDateTimePickerCtrlUniv(frame, 77, At(14, 7, 9), wxDefaultPosition, wxDefaultSize,
                                                    0, pickerStyle);
        frame->Show();
        frame->Layout();
        return picker;
    }

    static wxDateTime At(int hour, int minute, int second)
    {
        return wxDateTime(5, wxDateTime::Mar, 2024, static_cast<wxDateTime::wxDateTime_t>(hour),
                          static_cast<wxDateTime::wxDateTime_t>(minute),
                          static_cast<wxDateTime::wxDateTime_t>(second));
    }

    // The key as the time part's text field receives it from the keyboard.
    static void Press(wxTimePickerCtrl* time, int key)
    {
        // The text field is an inner child of the time control, so it is searched for; text is
        // null after the loop if no child is one.
        wxTextCtrl* text = nullptr;
        for (wxWindow* child : time->GetChildren())
            if ((text = dynamic_cast<wxTextCtrl*>(child)) != nullptr)
                break;
        // A failed ASSERT leaves only Press; the calling test goes on.
        ASSERT_NE(text, nullptr);
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetEventObject(text);
        // Handlers run inside this call, so the new value and the events can be checked right
        // after it.
        text->ProcessWindowEvent(event);
    }

    static wxString Text(const wxDateTime& value) { return value.Format("%Y-%m-%d %H:%M:%S"); }

    wxFrame* frame = nullptr;
    std::vector<wxDateEvent> events;
};

TEST_F(DateTimePickerTest, ReadsBothPartsAsOneMoment)
{
    wxDateTimePickerCtrlUniv* picker = Make(0);
    EXPECT_EQ(Text(picker->GetValue()), "2024-03-05 14:07:09");
    EXPECT_EQ(picker->GetDatePart()->GetName(), "datectrl");
    EXPECT_EQ(picker->GetTimePart()->GetName(), "timectrl");
    picker->SetValue(wxDateTime(31, wxDateTime::Dec, 2025, 23, 59, 58));
    EXPECT_EQ(Text(picker->GetValue()), "2025-12-31 23:59:58");
    picker->SetValue(wxDateTime());
    EXPECT_EQ(Text(picker->GetValue()), "2025-12-31 23:59:58") << "an invalid value changes nothing";
}

TEST_F(DateTimePickerTest, KeysStepTheTimeAndTheParentSeesTheWholeMoment)
{
    wxDateTimePickerCtrlUniv* picker = Make(0);
    wxTimePickerCtrl* time = picker->GetTimePart();

    // The hour field comes first: up steps it.
    Press(time, WXK_UP);
    EXPECT_EQ(Text(picker->GetValue()), "2024-03-05 15:07:09");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().GetEventType(), wxEVT_TIME_CHANGED);
    // The id is the picker's own 77, so the parent can take the picker as the sender.
    EXPECT_EQ(events.back().GetId(), 77);
    EXPECT_EQ(Text(events.back().GetDate()), "2024-03-05 15:07:09");

    // Right moves to the minutes; down steps them back past zero: the field wraps, the hour stays.
    Press(time, WXK_RIGHT);
    // From 07, seven steps reach 00 and the eighth wraps to 59, while the hour stays 15.
    for (int i = 0; i < 8; ++i)
        Press(time, WXK_DOWN);
    EXPECT_EQ(Text(picker->GetValue()), "2024-03-05 15:59:09");
    EXPECT_EQ(Text(events.back().GetDate()), "2024-03-05 15:59:09");
}

TEST_F(DateTimePickerTest, TheRangeBoundsTheDateButNotTheTime)
{
    wxDateTimePickerCtrlUniv* picker = Make(0);
    // The upper limit lies earlier on the same day than the shown time: the date stays allowed.
    picker->SetRange(wxDateTime(), At(9, 0, 0));
    wxDateTime lower;
    wxDateTime upper;
    ASSERT_TRUE(picker->GetDatePart()->GetRange(&lower, &upper));
    EXPECT_FALSE(lower.IsValid());
    // The limit of 09:00 is widened to the end of its day; with 09:00 kept, the shown 14:07:09
    // would lie beyond it.
    EXPECT_EQ(Text(upper), "2024-03-05 23:59:59");
    Press(picker->GetTimePart(), WXK_UP);
    EXPECT_EQ(Text(picker->GetValue()), "2024-03-05 15:07:09");
}

TEST_F(DateTimePickerTest, PickerStyleChoosesTheArrangement)
{
    wxDateTimePickerCtrlUniv* side = Make(0);
    EXPECT_GT(side->GetTimePart()->GetPosition().x, side->GetDatePart()->GetPosition().x);
    EXPECT_EQ(side->GetTimePart()->GetPosition().y, side->GetDatePart()->GetPosition().y);
    // Shares the frame with the first picker; the positions compared are those of the two parts of
    // one picker.
    wxDateTimePickerCtrlUniv* stacked = Make(wxDTP_VERTICAL);
    EXPECT_GT(stacked->GetTimePart()->GetPosition().y, stacked->GetDatePart()->GetPosition().y);
    EXPECT_EQ(stacked->GetTimePart()->GetPosition().x, stacked->GetDatePart()->GetPosition().x);
}
} // namespace
