// The animated splash window of the start: plays an animation once over the hidden main window, then
// closes itself and shows that window.
#pragma once

#include <wx/animate.h>
#include <wx/frame.h>
#include <wx/generic/animate.h>
#include <wx/splash.h>
#include <wx/timer.h>

class wxSplashScreenAnim : public wxFrame
{
public:
    // The animation is played by the toolkit's generic player (the native one cannot tell frame delays):
    // make it with wxGenericAnimationCtrl::CreateCompatibleAnimation. splashStyle takes wxSPLASH_CENTRE_ON_
    // PARENT, wxSPLASH_CENTRE_ON_SCREEN and wxSPLASH_TIMEOUT; a time-out of 0 or less lasts one play.
    // Allocate it with new and keep no pointer: it destroys itself.
    wxSplashScreenAnim(const wxAnimation& animation, long splashStyle, int milliseconds, wxWindow* parent,
                       wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize,
                       long style = wxSIMPLE_BORDER | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
    wxSplashScreenAnim();
    ~wxSplashScreenAnim() override;

    void OnTimer(wxTimerEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    int GetTimeout() const { return m_milliseconds; }

private:
    wxGenericAnimationCtrl* m_animationCtrl = nullptr;
    long m_splashStyle = 0;
    int m_milliseconds = 0;
    wxTimer m_timer;

    wxDECLARE_DYNAMIC_CLASS(wxSplashScreenAnim);
    wxDECLARE_EVENT_TABLE();
};

// The time of one play of an animation: the sum of its frame delays, a frame without a positive delay
// counted as kMinSplashFrameDelay.
constexpr int kMinSplashFrameDelay = 100;
int GetAnimationPlayTime(const wxAnimation& animation);
