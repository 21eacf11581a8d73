// A picture shown next to the mouse for a while: the preview of a thermogram under the mouse in the
// thermography page's grid. It closes itself after five seconds.
#pragma once

#include <wx/popupwin.h>
#include <wx/timer.h>

class wxBitmapPopup : public wxPopupWindow
{
public:
    // Shows bitmap with its top left corner at the screen point at, moved left and up as far as it takes to
    // stay on the display under the mouse. *owner is set to null when the popup goes.
    wxBitmapPopup(wxWindow* parent, const wxBitmap& bitmap, const wxPoint& at, wxBitmapPopup** owner);
    ~wxBitmapPopup() override;

private:
    void OnTimer(wxTimerEvent& event);

    wxTimer m_timer;
    wxBitmapPopup** m_owner;

    wxDECLARE_EVENT_TABLE();
};
