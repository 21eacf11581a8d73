/*
 * Gives a help request the dialog's topic unless it already carries one, then passes it to the
 * parent.
 */
#include "RotorNode/templates/template_help.h"

#include <wx/cshelp.h>
#include <wx/event.h>
#include <wx/window.h>

void ForwardHelp(wxWindow& dialog, wxHelpEvent& event, long topic)
{
    if (event.GetExtraLong() == 0)
        event.SetExtraLong(topic);
    if (wxWindow* parent = dialog.GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
}
