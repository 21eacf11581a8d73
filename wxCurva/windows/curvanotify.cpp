/*
 * Finds the event handler two levels above a chart and sends it menu commands, either processed
 * before the call returns or queued; a missing parent or grandparent drops the command.
 */
#include "wxCurva/windows/curvanotify.h"

#include <wx/event.h>
#include <wx/window.h>

namespace
{
wxEvtHandler* Window(wxWindow* chart)
{
    wxWindow* parent = chart->GetParent();
    wxWindow* window = parent ? parent->GetParent() : nullptr;
    return window ? window->GetEventHandler() : nullptr;
}
} // namespace

void CurvaNotifyWindow(wxWindow* chart, int id, int value)
{
    wxEvtHandler* window = Window(chart);
    if (!window)
        return;
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(chart);
    event.SetInt(value);
    window->ProcessEvent(event);
}

void CurvaPostWindow(wxWindow* chart, int id)
{
    wxEvtHandler* window = Window(chart);
    if (!window)
        return;
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(chart);
    // wxPostEvent queues a copy, so the local event may go out of scope.
    wxPostEvent(window, event);
}
