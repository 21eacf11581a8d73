// The frame base on the display: a frame shown wholly off the screens comes back.

#include "wxCurva/advframe.h"

#include <wx/display.h>

#include <gtest/gtest.h>

namespace
{
struct RescueCase
{
    const char* name;
    wxPoint stored;
    wxPoint shown;
};

// A 400 x 300 frame; the test display is 1280 x 1024 at (0, 0).
const RescueCase kRescues[] = {
    {"WhollyOffScreenComesToTheOrigin", {-5000, -5000}, {0, 0}},
    {"TopRightCornerOnTheDisplayStays", {-300, 100}, {-300, 100}},
    {"OnTheDisplayStays", {100, 120}, {100, 120}},
};

class OffScreen : public ::testing::TestWithParam<RescueCase>
{
};

TEST_P(OffScreen, ShowingTheFrame)
{
    const RescueCase& c = GetParam();
    ASSERT_EQ(wxRect(0, 0, 1280, 1024), wxDisplay(0u).GetGeometry());
    auto* frame = new wxAdvFrame(nullptr, wxID_ANY, "Rescue", c.stored, wxSize(400, 300));
    frame->Show();
    EXPECT_EQ(c.shown, frame->GetPosition());
    frame->Destroy();
}

INSTANTIATE_TEST_SUITE_P(Frames, OffScreen, ::testing::ValuesIn(kRescues),
                         [](const ::testing::TestParamInfo<RescueCase>& info) { return info.param.name; });
} // namespace
