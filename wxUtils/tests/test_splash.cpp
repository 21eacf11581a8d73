// The animated splash: one play of the animation, then it closes and shows the hidden main window; the
// start's choice between splash and main window.
#include "wxUtils/art/splash_start.h"
#include "wxUtils/art/splashanim.h"

#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Low byte first, as GIF stores its numbers: 300 becomes 0x2c, 0x01.
void Put16(std::string& out, int value)
{
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

// A GIF of 8 x 8 frames with the given delays in milliseconds. Pixels are written as 8-bit codes with a
// clear code before every run, so the code table never grows past 8 bits and needs no compressor.
std::string MakeGif(const std::vector<int>& delays)
{
    std::string gif = "GIF89a";
    Put16(gif, 8);
    Put16(gif, 8);
    gif += static_cast<char>(0xf6); // global table of 128 colours
    gif += '\0';
    gif += '\0';
    // Colour i is (2i, 255 - 2i, 80), so all 128 entries differ and stay within a byte, up to
    // (254, 1, 80).
    for (int i = 0; i < 128; ++i)
        gif += std::string{static_cast<char>(i * 2), static_cast<char>(255 - i * 2), static_cast<char>(80)};
    for (size_t frame = 0; frame < delays.size(); ++frame)
    {
        gif += "\x21\xf9\x04";
        // Zero bytes are appended as single characters because appending a C string stops at its
        // first zero.
        gif += '\0';
        // GIF counts delays in hundredths of a second: 100 ms is written as 10, and anything below
        // 10 ms becomes 0.
        Put16(gif, delays[frame] / 10);
        gif += '\0';
        gif += '\0';
        gif += ',';
        Put16(gif, 0);
        Put16(gif, 0);
        Put16(gif, 8);
        Put16(gif, 8);
        gif += '\0';
        gif += static_cast<char>(7); // code size: 8-bit codes, clear 128, end 129
        std::string codes;
        // A clear code precedes pixels 0 and 32. The 32 codes after it add at most 31 table
        // entries from 130 on, well short of the 256 at which codes would widen to 9 bits.
        for (int pixel = 0; pixel < 64; ++pixel)
        {
            if (pixel % 32 == 0)
                codes += static_cast<char>(128);
            // Each frame starts 40 colours further on, so neighbouring frames differ; the
            // remainder keeps pixel codes below the clear code 128.
            codes += static_cast<char>((pixel + 40 * static_cast<int>(frame)) % 128);
        }
        codes += static_cast<char>(129);
        // A data block has one byte for its length. Here it is 67: 64 pixels, two clear codes and
        // the end code.
        gif += static_cast<char>(codes.size());
        gif += codes;
        gif += '\0';
    }
    gif += ';';
    return gif;
}

// The stream reads from the string without copying it, so the string has to live until Load is
// done.
wxAnimation MakeAnimation(const std::vector<int>& delays)
{
    const std::string gif = MakeGif(delays);
    wxMemoryInputStream stream(gif.data(), gif.size());
    wxAnimation animation = wxGenericAnimationCtrl::CreateCompatibleAnimation();
    EXPECT_TRUE(animation.Load(stream, wxANIMATION_TYPE_GIF));
    return animation;
}

// Runs the event loop until the splash is gone or the limit passes; the time it took.
long WaitUntilGone(wxWeakRef<wxSplashScreenAnim>& splash, long limit)
{
    // The weak reference turns null when the window is destroyed. Yield lets the timers fire, and
    // ProcessIdle deletes the windows whose Destroy was put off until idle time; without it a
    // closed splash would linger until the limit.
    wxStopWatch watch;
    while (splash && watch.Time() < limit)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return watch.Time();
}

// Starts each test with a hidden main window. The splash is held weakly because it normally
// destroys itself, and TearDown removes one that a failed test left behind.
class SplashTest : public ::testing::Test
{
protected:
    void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "Main"); }
    void TearDown() override
    {
        if (m_splash)
            m_splash->Destroy();
        m_frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    wxFrame* m_frame = nullptr;
    wxWeakRef<wxSplashScreenAnim> m_splash;
};

TEST_F(SplashTest, ClosesAfterOnePlayAndShowsTheMainWindow)
{
    const wxAnimation animation = MakeAnimation({100, 200, 300});
    ASSERT_EQ(3u, animation.GetFrameCount());
    // The time-out passed is 0, yet the splash reports 600, the sum of 100, 200 and 300 ms taken
    // from the animation.
    m_splash =
        new wxSplashScreenAnim(animation, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 0, m_frame, wxID_ANY);
    EXPECT_EQ(600, m_splash->GetTimeout());
    EXPECT_TRUE(m_splash->IsShown());
    EXPECT_EQ(wxSize(8, 8), m_splash->GetClientSize());
    EXPECT_FALSE(m_frame->IsShown());

    const long elapsed = WaitUntilGone(m_splash, 5000);
    EXPECT_FALSE(m_splash);
    // The lower bound leaves 50 ms for timer inaccuracy, the upper one is wide enough for a slow
    // machine.
    EXPECT_GE(elapsed, 550);
    EXPECT_LT(elapsed, 3000);
    EXPECT_TRUE(m_frame->IsShown());
}

TEST(SplashPlayTime, FramesWithoutDelayCountAsTheMinimum)
{
    EXPECT_EQ(600, GetAnimationPlayTime(MakeAnimation({100, 200, 300})));
    // Zero delays would make a time-out that never runs out.
    EXPECT_EQ(300, GetAnimationPlayTime(MakeAnimation({0, 0, 0})));
    // The minimum replaces just the zero delay: 100 + 300 = 400.
    EXPECT_EQ(400, GetAnimationPlayTime(MakeAnimation({0, 300})));
    // An animation without frames still gets the time of one minimal frame, not 0.
    EXPECT_EQ(kMinSplashFrameDelay,
              GetAnimationPlayTime(wxGenericAnimationCtrl::CreateCompatibleAnimation()));
}

TEST_F(SplashTest, ZeroDelaysStillTimeOut)
{
    m_splash = new wxSplashScreenAnim(MakeAnimation({0, 0}), wxSPLASH_TIMEOUT, 0, m_frame, wxID_ANY);
    EXPECT_EQ(200, m_splash->GetTimeout());
    WaitUntilGone(m_splash, 3000);
    EXPECT_FALSE(m_splash);
    EXPECT_TRUE(m_frame->IsShown());
}

TEST_F(SplashTest, WithoutTimeOutStaysUntilClosed)
{
    m_splash =
        new wxSplashScreenAnim(MakeAnimation({50, 50}), wxSPLASH_CENTRE_ON_PARENT, 0, m_frame, wxID_ANY);
    // One play takes 100 ms, so 400 ms covers several and shows that the end of a play does not
    // close the splash.
    WaitUntilGone(m_splash, 400);
    ASSERT_TRUE(m_splash);
    EXPECT_FALSE(m_frame->IsShown());
    m_splash->Close();
    WaitUntilGone(m_splash, 1000);
    EXPECT_FALSE(m_splash);
    EXPECT_TRUE(m_frame->IsShown());
}

TEST_F(SplashTest, ParentThatIsNoTopLevelWindowIsNotShown)
{
    auto* panel = new wxPanel(m_frame);
    panel->Hide();
    m_splash = new wxSplashScreenAnim(MakeAnimation({100}), wxSPLASH_TIMEOUT, 0, panel, wxID_ANY);
    WaitUntilGone(m_splash, 3000);
    EXPECT_FALSE(m_splash);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(m_frame->IsShown());

    // Without a parent there is nothing to show afterwards, and the splash still has to close
    // itself.
    wxWeakRef<wxSplashScreenAnim> orphan =
        new wxSplashScreenAnim(MakeAnimation({100}), wxSPLASH_TIMEOUT, 0, nullptr, wxID_ANY);
    WaitUntilGone(orphan, 3000);
    EXPECT_FALSE(orphan);
}

TEST(SplashPlayTime, ProgramSplashPlaysSixteenFrames)
{
    wxAnimation animation = wxGenericAnimationCtrl::CreateCompatibleAnimation();
    // The source folder comes from the build, so the test does not depend on the working
    // directory.
    ASSERT_TRUE(animation.LoadFile(KESTRON_SOURCE_DIR "/wxUtils/art/Omnira.gif"));
    EXPECT_EQ(16u, animation.GetFrameCount());
    EXPECT_EQ(wxSize(240, 120), animation.GetSize());
    EXPECT_EQ(1600, GetAnimationPlayTime(animation));
}

TEST(SplashClass, IsCreatableByName)
{
    // Creation by name goes through the default constructor, so this object has no window behind
    // it and can be deleted directly.
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("wxSplashScreenAnim"));
    ASSERT_TRUE(object);
    EXPECT_TRUE(wxDynamicCast(object.get(), wxSplashScreenAnim));
}

class StartSplashTest : public SplashTest
{
protected:
    void SetUp() override
    {
        // The frame comes from the base fixture; the file adds a valid animation of two frames,
        // 200 ms in total.
        SplashTest::SetUp();
        m_file = m_folder.Write("splash.gif", MakeGif({100, 100}));
    }

    const TempFolder m_folder{"splash"};
    wxString m_file;
};

TEST_F(StartSplashTest, PlaysTheFileThenShowsTheMainWindow)
{
    m_splash = ShowSplash(m_frame, false, m_file);
    ASSERT_TRUE(m_splash);
    EXPECT_FALSE(m_frame->IsShown());
    EXPECT_EQ(200, m_splash->GetTimeout());
    WaitUntilGone(m_splash, 3000);
    EXPECT_TRUE(m_frame->IsShown());
}

TEST_F(StartSplashTest, NoLogoShowsTheMainWindowAtOnce)
{
    EXPECT_EQ(nullptr, ShowSplash(m_frame, true, m_file));
    EXPECT_TRUE(m_frame->IsShown());
    // The main window must also become the application's top window, as no splash will hand over
    // to it later.
    EXPECT_EQ(m_frame, wxTheApp->GetTopWindow());
}

TEST_F(StartSplashTest, MissingOrBrokenFileShowsTheMainWindowAtOnce)
{
    EXPECT_EQ(nullptr, ShowSplash(m_frame, false, m_file + ".missing"));
    EXPECT_TRUE(m_frame->IsShown());
    // Hidden again, or the second check would pass on the result of the first.
    m_frame->Hide();
    // Opening with "wb" empties the valid GIF, and the temporary closes the file at the end of the
    // statement, before ShowSplash reads it.
    wxFFile(m_file, "wb").Write(wxString("not a picture"));
    EXPECT_EQ(nullptr, ShowSplash(m_frame, false, m_file));
    EXPECT_TRUE(m_frame->IsShown());
}
} // namespace
