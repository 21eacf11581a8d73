// Driving real dialogs from the user-interface tests: finding the modal dialog that is open, the controls
// of a window, and running steps inside a modal loop that the code under test opens.
#pragma once

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <functional>
#include <vector>

// The modal dialog of type T that is open now; null when there is none.
template <class T = wxDialog>
T* FindModalDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* dialog = dynamic_cast<T*>(window);
        if (dialog && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

// The windows of exactly class T below root, depth first in creation order. Exactly: on GTK a combo box is
// a choice control too, and a test counting choices must not count it.
template <class T>
std::vector<T*> FindControls(wxWindow& root)
{
    std::vector<T*> found;
    for (wxWindow* child : root.GetChildren())
    {
        if (child->GetClassInfo() == wxCLASSINFO(T))
            found.push_back(static_cast<T*>(child));
        for (T* below : FindControls<T>(*child))
            found.push_back(below);
    }
    return found;
}

// The first window of class T below root; null when there is none.
template <class T>
T* FindControl(wxWindow& root)
{
    const std::vector<T*> found = FindControls<T>(root);
    return found.empty() ? nullptr : found.front();
}

// Queues steps to run inside the next modal loop, on the modal dialog of type T that is then open (null
// when none is). A dialog the steps leave open is ended with endId, so a test never hangs in the loop.
template <class T = wxDialog>
void WhenModal(std::function<void(T*)> steps, int endId = wxID_CANCEL)
{
    wxTheApp->CallAfter(
        [steps, endId]
        {
            T* dialog = FindModalDialog<T>();
            steps(dialog);
            if (dialog && dialog->IsModal())
                dialog->EndModal(endId);
        });
}

// Clicks the button with the given id below window, as the user's click would: the event starts at the
// button and goes up to its parents.
inline void ClickButton(wxWindow& window, int id)
{
    wxWindow* button = window.FindWindow(id);
    if (!button)
        return;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// Presses F1 in window, as the desktop hands a key to the window that has the focus: the char hook goes
// from window up to its top-level window.
inline void PressHelpKey(wxWindow& window)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_F1;
    key.SetEventObject(&window);
    key.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    window.GetEventHandler()->ProcessEvent(key);
}
