// The range control on real windows: its start, SetRange and SetValues with their clamping and events, the
// keys on a bar of known length, a drag that would cross the other thumb, clicks beside the thumbs, the
// edits, and a bar without length that the mouse and keys leave alone.

#include "RotorNode/views/rangectrl.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>

#include <gtest/gtest.h>

namespace
{
// Lays the bar out as a paint does, without waiting for one.
class LaidOutRange : public wxRangeCtrl
{
public:
    using wxRangeCtrl::wxRangeCtrl;

    // Works out the bar's rectangle first and then draws, through a client DC because no paint
    // event is running. The accessors below return what these two calls left behind, so the layout
    // has to be repeated after each change of size or values before they are read.
    void LayOut()
    {
        wxClientDC dc(this);
        CalcBarRect(dc, GetClientSize());
        DrawControl(dc);
    }
    int BarLength() const { return m_barLength; }
    int PosLow() const { return m_posLow; }
    int PosHigh() const { return m_posHigh; }
    int Active() const { return m_activeThumb; }
    wxRect Bar() const { return m_barRect; }
    // The low edit is the first of the composite parts. The cast is unchecked, so call this only
    // on a control made with wxRANGE_EDITS.
    wxSpinCtrlDouble* LowEdit() const
    {
        return static_cast<wxSpinCtrlDouble*>(GetCompositeWindowParts().front());
    }
};

// Hosts one control at a time in a frame that is never shown, and records each range event that
// reaches the frame. Key() and Mouse() hand events straight to the control and lay it out again,
// so positions read afterwards match the new values.
class RangeCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Range");
        // The handler sits on the parent, so a recorded event has also shown that it travels up
        // from the control. It compares the sender with range, which Make() has to have set by
        // then.
        frame->Bind(wxEVT_RANGE_CHANGED,
                    [this](wxRangeEvent& event)
                    {
                        events.emplace_back(event.m_low, event.m_high);
                        EXPECT_EQ(event.GetEventObject(), range);
                    });
    }
    void TearDown() override
    {
        frame->Destroy();
        // Destroy() only queues the frame; the idle pass deletes it together with its controls
        // before the next test.
        wxTheApp->ProcessIdle();
    }

    // A control whose bar is width pixels long (no labels: 5 pixels on each side).
    LaidOutRange* Make(int width, int style = wxRANGE_NO_LABELS)
    {
        // A bar of 200 pixels needs a control 210 wide. Zero or negative widths are allowed too:
        // -4 gives a control of 6 pixels, less than the two margins take.
        range = new LaidOutRange(frame, 7, wxDefaultPosition, wxSize(width + 10, 30), 0, style);
        range->SetSize(width + 10, 30);
        range->LayOut();
        return range;
    }

    void Key(int code)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetEventObject(range);
        range->ProcessWindowEvent(key);
        range->LayOut();
    }

    // x counts from the control's left edge, not from the bar's, so callers add Bar().x. leftDown
    // is the button state carried by the event, which tells a drag from a plain move.
    void Mouse(wxEventType type, int x, bool leftDown)
    {
        wxMouseEvent mouse(type);
        mouse.SetPosition(wxPoint(x, range->Bar().y + 2));
        mouse.m_leftDown = leftDown;
        mouse.SetEventObject(range);
        range->ProcessWindowEvent(mouse);
        range->LayOut();
    }

    wxFrame* frame = nullptr;
    // Owned by the frame as its child window; Make() replaces the pointer without destroying the
    // previous control.
    LaidOutRange* range = nullptr;
    std::vector<std::pair<double, double>> events;
};

TEST_F(RangeCtrlTest, StartsOverTheWholeRange)
{
    Make(200, 0);
    EXPECT_EQ(range->m_min, 0);
    EXPECT_EQ(range->m_max, 100);
    EXPECT_EQ(range->m_low, 0);
    EXPECT_EQ(range->m_high, 100);
    EXPECT_EQ(range->m_format, "%.2lf");
    EXPECT_EQ(range->GetMinSize(), wxSize(56, 26));
}

// A range that leaves the old selection outside pulls both ends to its nearest limit: 0 to 100
// under a new range of 200 to 300 becomes 200 to 200. Equal or reversed limits change nothing.
TEST_F(RangeCtrlTest, SetRangeClampsTheSelectionQuietly)
{
    const struct
    {
        const char* name;
        double min, max;
        double low, high; // the selection afterwards, from 0 to 100 on 0 to 100
        double rangeMin, rangeMax;
    } cases[] = {
        {"narrower", 10, 20, 10, 20, 10, 20},
        {"equal ends ignored", 5, 5, 0, 100, 0, 100},
        {"reversed ignored", 6, 5, 0, 100, 0, 100},
        {"wider keeps the selection", -50, 500, 0, 100, -50, 500},
        {"above the selection", 200, 300, 200, 200, 200, 300},
    };
    for (const auto& c : cases)
    {
        // A fresh control for each case, so that each starts from 0 to 100; the edits are wanted
        // to see that the low one follows the clamped value.
        Make(200, wxRANGE_EDITS);
        range->SetRange(c.min, c.max);
        EXPECT_EQ(range->m_low, c.low) << c.name;
        EXPECT_EQ(range->m_high, c.high) << c.name;
        EXPECT_EQ(range->m_min, c.rangeMin) << c.name;
        EXPECT_EQ(range->m_max, c.rangeMax) << c.name;
        EXPECT_EQ(range->LowEdit()->GetValue(), c.low) << c.name;
        range->Destroy();
    }
    EXPECT_TRUE(events.empty());
}

// Clamping comes before the comparison with the old values: -50 and 500 become 0 and 100, which
// are already set, so no event follows even though one was allowed.
TEST_F(RangeCtrlTest, SetValuesClampsAndNotifiesOnlyAChange)
{
    const struct
    {
        const char* name;
        double low, high;
        bool notify;
        double wantLow, wantHigh;
        size_t events;
    } cases[] = {
        {"clamped, unchanged", -50, 500, true, 0, 100, 0},
        {"changed", 30, 60, true, 30, 60, 1},
        {"changed quietly", 30, 60, false, 30, 60, 0},
        {"low above high ignored", 30, 20, true, 0, 100, 0},
        {"equal ends accepted", 40, 40, true, 40, 40, 1},
    };
    for (const auto& c : cases)
    {
        Make(200);
        events.clear();
        range->SetValues(c.low, c.high, c.notify);
        EXPECT_EQ(range->m_low, c.wantLow) << c.name;
        EXPECT_EQ(range->m_high, c.wantHigh) << c.name;
        EXPECT_EQ(events.size(), c.events) << c.name;
        range->Destroy();
    }
}

// On 200 pixels for 100 units one pixel is worth 0.5: an arrow key moves the thumb by 0.5 and a
// page key by ten pixels, or 5. Space hands the keys over to the other thumb.
TEST_F(RangeCtrlTest, KeysStepTheActiveThumbByPixels)
{
    Make(200);
    ASSERT_EQ(range->BarLength(), 200);
    Key(WXK_PAGEUP);
    EXPECT_DOUBLE_EQ(range->m_low, 5) << "10 pixels of 200 over 0 to 100";
    EXPECT_EQ(events.size(), 1u);
    Key(WXK_LEFT);
    EXPECT_DOUBLE_EQ(range->m_low, 4.5);
    Key(WXK_SPACE);
    EXPECT_EQ(range->Active(), 1);
    EXPECT_EQ(events.size(), 2u) << "space changes no value";
    Key(WXK_PAGEUP);
    EXPECT_EQ(range->m_high, 100) << "the high thumb at its end stays";
    EXPECT_EQ(events.size(), 2u);
    Key(WXK_DOWN);
    EXPECT_DOUBLE_EQ(range->m_high, 99.5);
    EXPECT_EQ(events.size(), 3u);
}

// The thumbs start at pixels 40 and 120. Pixel 100 gives 50, but pixel 150 would give 75, beyond
// the high end of 60; that move is dropped and the low end keeps 50 rather than being set to 60.
TEST_F(RangeCtrlTest, DragStopsAtTheOtherThumbAndTellsAtTheRelease)
{
    Make(200);
    range->SetValues(20, 60, false);
    range->LayOut();
    const int x0 = range->Bar().x;
    Mouse(wxEVT_LEFT_DOWN, x0 + range->PosLow(), true);
    Mouse(wxEVT_MOTION, x0 + 100, true);
    EXPECT_DOUBLE_EQ(range->m_low, 50);
    Mouse(wxEVT_MOTION, x0 + 150, true);
    EXPECT_DOUBLE_EQ(range->m_low, 50) << "past the high thumb is refused";
    EXPECT_TRUE(events.empty()) << "nothing told during the drag";
    Mouse(wxEVT_LEFT_UP, x0 + 150, false);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(50.0, 60.0));
}

// With thumbs at pixels 40 and 120, pixel 20 gives 10 for the low end and pixel 180 gives 90 for
// the high end. The click also makes the moved thumb the active one.
TEST_F(RangeCtrlTest, ClickBesideTheThumbsMovesTheNearerHalf)
{
    Make(200);
    range->SetValues(20, 60, false);
    range->LayOut();
    const int x0 = range->Bar().x;
    Mouse(wxEVT_LEFT_DOWN, x0 + 20, true);
    EXPECT_DOUBLE_EQ(range->m_low, 10);
    EXPECT_EQ(range->Active(), 0);
    Mouse(wxEVT_LEFT_UP, x0 + 20, false);
    Mouse(wxEVT_LEFT_DOWN, x0 + 180, true);
    EXPECT_DOUBLE_EQ(range->m_high, 90);
    EXPECT_EQ(range->Active(), 1);
    EXPECT_EQ(events.size(), 2u);
}

// With a bar length of zero or less there is no scale from pixels to values, so the whole sequence
// of keys, press, drag and release has to leave the selection at 0 to 100 without an event.
TEST_F(RangeCtrlTest, BarWithoutLengthIgnoresMouseAndKeys)
{
    for (const int width : {0, -4})
    {
        Make(width);
        EXPECT_LE(range->BarLength(), 0) << width;
        Key(WXK_PAGEUP);
        Key(WXK_RIGHT);
        Mouse(wxEVT_LEFT_DOWN, range->Bar().x, true);
        Mouse(wxEVT_MOTION, range->Bar().x + 3, true);
        Mouse(wxEVT_LEFT_UP, range->Bar().x + 3, false);
        EXPECT_EQ(range->m_low, 0) << width;
        EXPECT_EQ(range->m_high, 100) << width;
        range->Destroy();
    }
    EXPECT_TRUE(events.empty());
}

// Sends the edit's text event directly to the control, with the edit's id and object as its
// source. The 150 lies above both the range's maximum and the high end and is still taken over;
// text that is no number changes nothing and sends no event.
TEST_F(RangeCtrlTest, TypedNumberSetsItsEndAsTyped)
{
    Make(200, wxRANGE_EDITS);
    wxSpinCtrlDouble* low = range->LowEdit();
    wxCommandEvent text(wxEVT_TEXT, low->GetId());
    text.SetEventObject(low);
    text.SetString("150");
    range->ProcessWindowEvent(text);
    EXPECT_EQ(range->m_low, 150) << "not clamped";
    EXPECT_EQ(events.size(), 1u);
    text.SetString("abc");
    range->ProcessWindowEvent(text);
    EXPECT_EQ(range->m_low, 150);
    EXPECT_EQ(events.size(), 1u);
}
} // namespace
