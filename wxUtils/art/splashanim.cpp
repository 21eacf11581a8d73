/*
 * Shows a frame the size of its animation and ends it by a one-shot timer. The timer closes the
 * window, and the close handler, which other ways of closing also reach, destroys the splash and
 * reveals the parent. Without wxSPLASH_TIMEOUT the timer never starts and the splash stays until
 * something closes it.
 */
#include "wxUtils/art/splashanim.h"

#include <algorithm>

namespace
{
const int ID_SPLASH_TIMER = 9999;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(wxSplashScreenAnim, wxFrame);

wxBEGIN_EVENT_TABLE(wxSplashScreenAnim, wxFrame)
    EVT_TIMER(ID_SPLASH_TIMER, wxSplashScreenAnim::OnTimer)
    EVT_CLOSE(wxSplashScreenAnim::OnCloseWindow)
wxEND_EVENT_TABLE()

int GetAnimationPlayTime(const wxAnimation& animation)
{
    // A GIF frame may carry no delay (0, or -1 for "forever"): a time-out of its sum would never run out.
    int total = 0;
    const unsigned int frames = animation.IsOk() ? animation.GetFrameCount() : 0;
    // Short delays are raised as well: 0, 50 and 200 count as 100, 100 and 200, together 400.
    for (unsigned int frame = 0; frame < frames; ++frame)
        total += std::max(animation.GetDelay(frame), kMinSplashFrameDelay);
    // An animation without frames still yields a positive time for the timer.
    return std::max(total, kMinSplashFrameDelay);
}

wxSplashScreenAnim::wxSplashScreenAnim() = default;

wxSplashScreenAnim::wxSplashScreenAnim(const wxAnimation& animation, long splashStyle, int milliseconds,
                                       wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxFrame(parent, id, wxEmptyString, wxPoint(0, 0), wxDefaultSize, style), m_splashStyle(splashStyle),
      m_milliseconds(milliseconds)
{
    // The id must match the event table, or OnTimer is not called.
    m_timer.SetOwner(this, ID_SPLASH_TIMER);
    m_animationCtrl = new wxGenericAnimationCtrl(this, wxID_ANY, animation, pos, size, wxBORDER_NONE);
    SetClientSize(animation.GetSize());

    if (m_splashStyle & wxSPLASH_CENTRE_ON_PARENT)
        CentreOnParent();
    else if (m_splashStyle & wxSPLASH_CENTRE_ON_SCREEN)
        CentreOnScreen();

    if (m_splashStyle & wxSPLASH_TIMEOUT)
    {
        // The computed time is stored, so GetTimeout reports the real one.
        if (m_milliseconds <= 0)
            m_milliseconds = GetAnimationPlayTime(animation);
        m_timer.Start(m_milliseconds, wxTIMER_ONE_SHOT);
    }
    Show(true);
    m_animationCtrl->Play();
}

wxSplashScreenAnim::~wxSplashScreenAnim()
{
    m_timer.Stop();
}

void wxSplashScreenAnim::OnTimer(wxTimerEvent& /*event*/)
{
    Close(true);
}

void wxSplashScreenAnim::OnCloseWindow(wxCloseEvent& /*event*/)
{
    // The main window waits hidden until the splash is gone.
    auto* parent = dynamic_cast<wxTopLevelWindow*>(GetParent());
    m_timer.Stop();
    // Destroy queues the frame for deletion, so the lines after it still run on a live object.
    Destroy();
    if (parent)
        parent->Show(true);
}
