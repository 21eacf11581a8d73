// Runs a dialog modally while a test acts on it: the actions run once the modal loop has started, and a
// guard ends a dialog that the actions left open, so a failing test cannot hang the run.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>

inline int RunModal(wxDialog& dialog, std::function<void()> actions)
{
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) { dialog.EndModal(wxID_ABORT); });
    guard.StartOnce(10000);
    dialog.CallAfter(actions);
    return dialog.ShowModal();
}

// Sends the command event of control (a check box, choice or button) as a click would.
inline void Click(wxWindow* control, wxEventType type)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}
