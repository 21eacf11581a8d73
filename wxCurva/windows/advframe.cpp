/*
 * Turns the bare position reports of a frame into a move with a start and an end, and hangs
 * snapping and translucency on them. OnMove sends the start event at the first report and re-arms
 * a one-shot timer at each one; when the timer runs out, OnMoveTimer snaps the frame and sends the
 * end event. m_moving tells whether a run is open, and m_snapped holds the position snapping asked
 * for, so that its own report opens no new run.
 */
#include "wxCurva/windows/advframe.h"

#include "wxCurva/windows/advsnap.h"
#include "wxUtils/settingsui.h"

#include <wx/display.h>

namespace
{
constexpr int kOpaque = 255;
constexpr int kTranslucent = 168;
constexpr int kMoveEndDelay = 250;
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxAdvFrame, wxFrame)
    EVT_ACTIVATE(wxAdvFrame::OnFocus)
    EVT_MOVE_START(wxAdvFrame::OnMoveS)
    EVT_MOVE_END(wxAdvFrame::OnMoveE)
    EVT_MOVE(wxAdvFrame::OnMove)
wxEND_EVENT_TABLE()
// clang-format on

wxAdvFrame::wxAdvFrame()
{
    Init();
}

wxAdvFrame::wxAdvFrame(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style, const wxString& name)
    : wxFrame(parent, id, title, pos, size, style, name)
{
    Init();
}

wxAdvFrame::~wxAdvFrame() = default;

void wxAdvFrame::Init()
{
    // SetOwner gives the timer its ID, so it has to come before the Bind that filters on that ID.
    m_moveEnd.SetOwner(this);
    Bind(wxEVT_TIMER, &wxAdvFrame::OnMoveTimer, this, m_moveEnd.GetId());
}

int wxAdvFrame::GetBorderCorrection()
{
    return 0;
}

bool wxAdvFrame::IsSettingOn(const wxString& name)
{
    return wxSettingsUI::GetBool(name, false);
}

bool wxAdvFrame::Show(bool show)
{
    // Done before the frame is shown, so that it does not first appear off the screens.
    if (show)
        RescueOffScreen();
    // False when the frame was shown already, so a repeated Show(true) does not raise it again.
    const bool changed = wxFrame::Show(show);
    // A window manager need not give a new frame the keyboard by itself: one opened from a menu stayed
    // behind the window it was opened from, which kept the keys. Raising presents it, asking the manager to
    // activate it.
    if (show && changed)
        Raise();
    return changed;
}

void wxAdvFrame::RescueOffScreen()
{
    const wxRect frame = GetRect();
    // One top corner on a display is enough to stay: at x = -300 with width 800 the right corner
    // is at 500, within reach of the mouse on a display that starts at 0.
    if (wxDisplay::GetFromPoint(frame.GetTopLeft()) == wxNOT_FOUND &&
        wxDisplay::GetFromPoint(wxPoint(frame.x + frame.width, frame.y)) == wxNOT_FOUND)
        Move(0, 0);
}

void wxAdvFrame::SnapToBorders()
{
    const wxRect frame = GetRect();
    const int index = wxDisplay::GetFromPoint(frame.GetTopLeft());
    const wxRect display = index == wxNOT_FOUND ? wxGetClientDisplayRect()
                                                : wxDisplay(static_cast<unsigned>(index)).GetGeometry();
    const wxPoint snapped = AdvFrameSnap(frame.GetTopLeft(), frame.GetSize(), display, GetBorderCorrection());
    if (snapped != frame.GetTopLeft())
    {
        // Stored before Move, as the report of this move may arrive during the call and OnMove
        // compares against it.
        m_snapped = snapped;
        Move(snapped);
    }
}

void wxAdvFrame::SetAlpha(int alpha)
{
    if (CanSetTransparent())
        SetTransparent(static_cast<wxByte>(alpha));
}

void wxAdvFrame::OnFocus(wxActivateEvent& event)
{
    if (IsSettingOn("TransparenceOnFocus"))
        SetAlpha(event.GetActive() ? kOpaque : kTranslucent);
    event.Skip();
}

void wxAdvFrame::OnMoveS(wxMoveEvent& event)
{
    if (IsSettingOn("TransparenceOnMove"))
        SetAlpha(kTranslucent);
    event.Skip();
}

void wxAdvFrame::OnMoveE(wxMoveEvent& event)
{
    if (IsSettingOn("TransparenceOnMove"))
        SetAlpha(kOpaque);
    event.Skip();
}

void wxAdvFrame::OnMove(wxMoveEvent& event)
{
    event.Skip();
    if (!IsShown())
        return;
    // The move snapping made is no move of the user's.
    if (!m_moving && m_snapped == event.GetPosition())
    {
        // Forgotten after one match, so a later move by the user to the same place counts as a
        // move.
        m_snapped = wxDefaultPosition;
        return;
    }
    if (!m_moving)
    {
        // Set before the start event goes out, so a move made by one of its handlers does not
        // start a second run.
        m_moving = true;
        wxMoveEvent start(event.GetPosition(), wxEVT_MOVE_START);
        start.SetEventObject(this);
        ProcessWindowEvent(start);
    }
    // Starting a running timer restarts it, so the delay counts from the last report.
    m_moveEnd.StartOnce(kMoveEndDelay);
}

void wxAdvFrame::OnMoveTimer(wxTimerEvent&)
{
    // Cleared before snapping: OnMove recognises the snapped position only while no run is open,
    // and would otherwise re-arm the timer.
    m_moving = false;
    if (IsSettingOn("StickyOnBorders"))
        SnapToBorders();
    // The position is read after snapping, not taken from the last report.
    wxMoveEvent end(GetPosition(), wxEVT_MOVE_END);
    end.SetEventObject(this);
    ProcessWindowEvent(end);
}
