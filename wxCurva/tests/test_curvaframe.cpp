// Chart frames keep their position with the window's settings in a group named after them, and put the
// configuration's path back whatever the name holds.

#include "chartfixture.h"

#include "wxCurva/windows/curvachartex.h"
#include "wxCurva/windows/curvaframe.h"

#include <wx/display.h>

namespace
{
// A frame the test can call iconised: the display of the tests has no window manager to iconise it.
class IconisedFrame : public wxCurvaFrame
{
public:
    using wxCurvaFrame::wxCurvaFrame;
    bool IsIconized() const override { return iconised; }
    bool iconised = false;
};

class ChartFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new IconisedFrame(nullptr, nullptr, "Spectrum", wxPoint(30, 40), wxSize(640, 480));
        frame->Chart().AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
    }
    void TearDown() override { frame->Destroy(); }

    IconisedFrame* frame = nullptr;
};
} // namespace

TEST_F(ChartFrame, SavesPositionAndWindowInTheTitlesGroup)
{
    ChartConfig config;
    ASSERT_TRUE(frame->Save(wxString()));
    EXPECT_EQ("/Chart", wxConfigBase::Get()->GetPath());
    EXPECT_EQ("30,40,640,480", wxConfigBase::Get()->Read("Spectrum/Position", wxString()));
    EXPECT_TRUE(wxConfigBase::Get()->HasEntry("Spectrum/SashPosition"));
    EXPECT_TRUE(wxConfigBase::Get()->HasGroup("Spectrum/AxesY"));
}

TEST_F(ChartFrame, SavingWhileIconisedKeepsTheStoredPosition)
{
    ChartConfig config("[Chart/Stored]\nPosition=1,2,300,200\n");
    frame->iconised = true;
    ASSERT_TRUE(frame->Save("Stored"));
    EXPECT_EQ("1,2,300,200", wxConfigBase::Get()->Read("Stored/Position", wxString()));
    EXPECT_TRUE(wxConfigBase::Get()->HasEntry("Stored/SashPosition"));
}

TEST_F(ChartFrame, LoadsTheStoredRectangleOrTheDefault)
{
    {
        ChartConfig config("[Chart/Stored]\nPosition=10,20,700,500\n");
        ASSERT_TRUE(frame->Load("Stored"));
        EXPECT_EQ(wxRect(10, 20, 700, 500), frame->GetRect());
    }
    {
        ChartConfig config;
        ASSERT_TRUE(frame->Load("Missing"));
        // Nothing stored: most of the screen, centred.
        const wxRect screen = wxDisplay().GetClientArea();
        const wxRect placed = frame->GetRect();
        EXPECT_TRUE(screen.Contains(placed)) << placed.x << "," << placed.y;
        EXPECT_GT(placed.width, screen.width * 3 / 4);
        EXPECT_NEAR(placed.x - screen.x, screen.GetRight() - placed.GetRight(), 1);
        EXPECT_EQ("/Chart", wxConfigBase::Get()->GetPath());
    }
}

// A title that holds the separator enters two groups; the path comes back all the same, so the next save
// lands where it belongs.
TEST_F(ChartFrame, ATitleWithASeparatorLeavesThePathAsItWas)
{
    ChartConfig config;
    frame->SetTitle("Pump 1/Motor");
    ASSERT_TRUE(frame->Save(wxString()));
    EXPECT_EQ("/Chart", wxConfigBase::Get()->GetPath());
    EXPECT_EQ("30,40,640,480", wxConfigBase::Get()->Read("Pump 1/Motor/Position", wxString()));
    ASSERT_TRUE(frame->Load(wxString()));
    EXPECT_EQ("/Chart", wxConfigBase::Get()->GetPath());
}
