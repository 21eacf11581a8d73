// Where a dragged frame ends up next to the display borders, and which stored texts switch a frame
// setting on.

#include "wxCurva/windows/advframe.h"
#include "wxCurva/windows/advsnap.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A 200 x 100 frame on a 1280 x 1024 display at (0, 0), or on a second display at (1280, 0).
struct SnapCase
{
    // Ends up in the test's name, so it must be unique in the table and hold only letters, digits
    // and underscores.
    const char* name;
    wxPoint proposed;
    wxRect display;
    // Pixels by which a snapped frame is pushed past the left, right and bottom borders; the top
    // border ignores it.
    int correction;
    wxPoint snapped;
};

const wxRect kDisplay(0, 0, 1280, 1024);
// Its left border is at x 1280, so a snap that took every left border to be 0 fails on it.
const wxRect kSecond(1280, 0, 1280, 1024);

// For the 200 x 100 frame the snapped place is 1280 - 200 = 1080 at the right and 1024 - 100 = 924
// at the bottom. Without a correction, seven pixels off snaps and eight does not. A correction of
// 7 moves the right target to 1087 and widens the reach: 1070 is ten short of 1080 and still
// snaps.
const SnapCase kSnaps[] = {
    {"LeftSevenInsideSnaps", {7, 300}, kDisplay, 0, {0, 300}},
    {"LeftEightAwayStays", {8, 300}, kDisplay, 0, {8, 300}},
    {"LeftBeyondTheEdgeSnaps", {-7, 300}, kDisplay, 0, {0, 300}},
    {"RightSevenInsideSnaps", {1073, 300}, kDisplay, 0, {1080, 300}},
    {"RightEightAwayStays", {1072, 300}, kDisplay, 0, {1072, 300}},
    {"TopSevenInsideSnaps", {300, 7}, kDisplay, 0, {300, 0}},
    {"TopEightAwayStays", {300, 8}, kDisplay, 0, {300, 8}},
    {"BottomSevenInsideSnaps", {300, 917}, kDisplay, 0, {300, 924}},
    {"BottomEightAwayStays", {300, 916}, kDisplay, 0, {300, 916}},
    {"CornerSnapsBothWays", {5, 920}, kDisplay, 0, {0, 924}},
    {"SecondDisplayLeftBorder", {1284, 500}, kSecond, 0, {1280, 500}},
    {"CorrectionReachesBeyondLeft", {3, 300}, kDisplay, 7, {-7, 300}},
    {"CorrectionReachesBeyondRight", {1070, 300}, kDisplay, 7, {1087, 300}},
    {"CorrectionReachesBeyondBottom", {300, 920}, kDisplay, 7, {300, 931}},
    {"NoCorrectionAtTheTop", {300, 3}, kDisplay, 7, {300, 0}},
};

class Snap : public ::testing::TestWithParam<SnapCase>
{
};

TEST_P(Snap, ToTheBorders)
{
    const SnapCase& c = GetParam();
    EXPECT_EQ(c.snapped, AdvFrameSnap(c.proposed, wxSize(200, 100), c.display, c.correction));
}

INSTANTIATE_TEST_SUITE_P(Frames, Snap, ::testing::ValuesIn(kSnaps),
                         [](const ::testing::TestParamInfo<SnapCase>& info) { return info.param.name; });

// The settings group below the configuration's current path, as the settings pages write it.
class FrameSettings : public ::testing::Test
{
protected:
    // Call it once per test: a second call would replace the first configuration while that is
    // still the current one, and TearDown would no longer restore the original.
    void Use(const wxString& text)
    {
        wxStringInputStream input(text);
        m_config = std::make_unique<wxFileConfig>(input);
        m_previous = wxConfigBase::Set(m_config.get());
    }
    void TearDown() override { wxConfigBase::Set(m_previous); }

    std::unique_ptr<wxFileConfig> m_config;
    wxConfigBase* m_previous = nullptr;
};
} // namespace

TEST_F(FrameSettings, TrueYesAndOneInAnyCaseAreOn)
{
    Use("[SettingsUI]\nStickyOnBorders=YES\nTransparenceOnFocus=1\nTransparenceOnMove=True\n");
    EXPECT_TRUE(wxAdvFrame::IsSettingOn("StickyOnBorders"));
    EXPECT_TRUE(wxAdvFrame::IsSettingOn("TransparenceOnFocus"));
    EXPECT_TRUE(wxAdvFrame::IsSettingOn("TransparenceOnMove"));
    // The lookup reads from the SettingsUI group but must leave the current path at the root,
    // which reads as an empty string.
    EXPECT_EQ("", m_config->GetPath());
}

TEST_F(FrameSettings, MissingEmptyOffAndOtherTextsAreOff)
{
    Use("[SettingsUI]\nStickyOnBorders=\nTransparenceOnFocus=no\nTransparenceOnMove=maybe\n");
    EXPECT_FALSE(wxAdvFrame::IsSettingOn("StickyOnBorders"));
    EXPECT_FALSE(wxAdvFrame::IsSettingOn("TransparenceOnFocus"));
    EXPECT_FALSE(wxAdvFrame::IsSettingOn("TransparenceOnMove"));
    EXPECT_FALSE(wxAdvFrame::IsSettingOn("Unknown"));
}

TEST_F(FrameSettings, AMissingGroupLeavesEverythingOff)
{
    Use("[Other]\nStickyOnBorders=1\n");
    EXPECT_FALSE(wxAdvFrame::IsSettingOn("StickyOnBorders"));
}
