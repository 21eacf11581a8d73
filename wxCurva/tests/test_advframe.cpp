// The frame base on the display: a frame shown wholly off the screens comes back, and a moved frame snaps
// to the display border when the user asks for it.

#include "wxCurva/windows/advframe.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <memory>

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

namespace
{
// The process configuration with "StickyOnBorders" on while it lives.
class StickySettings
{
public:
    StickySettings()
    {
        wxStringInputStream input("[SettingsUI]\nStickyOnBorders=1\n");
        m_config = std::make_unique<wxFileConfig>(input);
        m_previous = wxConfigBase::Set(m_config.get());
    }
    ~StickySettings() { wxConfigBase::Set(m_previous); }

private:
    std::unique_ptr<wxFileConfig> m_config;
    wxConfigBase* m_previous = nullptr;
};

// Lets the toolkit deliver what it has queued for up to ms milliseconds.
void Pump(int ms)
{
    for (int waited = 0; waited < ms; waited += 10)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}
} // namespace

// The display's window system reports the frame's new place; once it rests, the frame snaps to the border.
TEST(FrameSnapping, AMovedFrameSnapsToTheBorderOnceItRests)
{
    const StickySettings sticky;
    auto* frame = new wxAdvFrame(nullptr, wxID_ANY, "Snap", wxPoint(100, 100), wxSize(400, 300));
    frame->Show();
    Pump(400);
    frame->Move(5, 300);
    Pump(800);
    EXPECT_EQ(wxPoint(0, 300), frame->GetPosition());
    frame->Move(20, 300);
    Pump(800);
    EXPECT_EQ(wxPoint(20, 300), frame->GetPosition());
    frame->Destroy();
}
