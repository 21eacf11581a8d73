// The frame every chart frame and main window derives from: a frame shown is activated, one shown wholly
// off the screens comes back to (0, 0), and, as the user's "SettingsUI" settings say, it snaps to the display
// borders after a move and is translucent while inactive or while being moved.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

class wxAdvFrame : public wxFrame
{
public:
    wxAdvFrame();
    wxAdvFrame(wxWindow* parent, int id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE,
               const wxString& name = wxFrameNameStr);
    ~wxAdvFrame() override;

    // A frame becoming shown is also raised and activated.
    bool Show(bool show = true) override;

    // The pixels by which a snapped frame reaches beyond the display edge. Windows 10 draws an invisible
    // resize border of that width; the window managers of this platform place the visible frame, so 0.
    static int GetBorderCorrection();
    // "StickyOnBorders", "TransparenceOnFocus" or "TransparenceOnMove" of the process configuration.
    static bool IsSettingOn(const wxString& name);

protected:
    void OnFocus(wxActivateEvent& event);
    void OnMoveS(wxMoveEvent& event);
    void OnMoveE(wxMoveEvent& event);

private:
    void Init();
    // Moves a frame whose top corners both lie off every display to (0, 0).
    void RescueOffScreen();
    // The window manager drives the drag and reports only positions: the first of a run of moves starts
    // it, a pause of kMoveEndDelay ms ends it, and snapping applies to the position it ended at.
    void OnMove(wxMoveEvent& event);
    void OnMoveTimer(wxTimerEvent& event);
    void SnapToBorders();
    void SetAlpha(int alpha);

    wxTimer m_moveEnd;
    bool m_moving = false;
    wxPoint m_snapped = wxDefaultPosition;

    wxDECLARE_EVENT_TABLE();
};
