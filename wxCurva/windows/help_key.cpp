/*
 * Turns F1 into a help event for a window and passes help events up to its parent with a topic
 * attached.
 */
#include "wxCurva/windows/help_key.h"

#include <wx/cshelp.h>
#include <wx/event.h>
#include <wx/window.h>

void BindHelpKey(wxWindow& window, long topic)
{
    window.Bind(wxEVT_CHAR_HOOK,
                [&window](wxKeyEvent& key)
                {
                    // Any other key, or F1 with a modifier, is skipped so that it still gets its
                    // normal handling.
                    if (key.GetKeyCode() != WXK_F1 || key.GetModifiers() != wxMOD_NONE)
                    {
                        key.Skip();
                        return;
                    }
                    wxHelpEvent help(wxEVT_HELP, window.GetId(), wxDefaultPosition,
                                     wxHelpEvent::Origin_Keyboard);
                    help.SetEventObject(&window);
                    window.GetEventHandler()->ProcessEvent(help);
                });
    if (topic != 0)
        window.Bind(wxEVT_HELP, [&window, topic](wxHelpEvent& event) { ForwardHelp(window, event, topic); });
}

void ForwardHelp(wxWindow& window, wxHelpEvent& event, long topic)
{
    // Zero means that no topic was named yet. The innermost window that names one wins, as those
    // above it find a value already there.
    if (event.GetExtraLong() == 0)
        event.SetExtraLong(topic);
    if (wxWindow* parent = window.GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
}
