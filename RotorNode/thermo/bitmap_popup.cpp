#include "RotorNode/thermo/bitmap_popup.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/statbmp.h>

namespace
{
constexpr int kShownMs = 5000;
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(wxBitmapPopup, wxPopupWindow)
    EVT_TIMER(wxID_ANY, wxBitmapPopup::OnTimer)
wxEND_EVENT_TABLE()
// clang-format on

wxBitmapPopup::wxBitmapPopup(wxWindow* parent, const wxBitmap& bitmap, const wxPoint& at,
                             wxBitmapPopup** owner)
    : wxPopupWindow(parent, wxBORDER_SIMPLE), m_timer(this), m_owner(owner)
{
    new wxStaticBitmap(this, wxID_ANY, bitmap, wxPoint(0, 0), bitmap.GetSize());
    SetClientSize(bitmap.GetSize());
    // The display under the mouse: the popup may open on any screen of the desktop.
    const int index = wxDisplay::GetFromPoint(wxGetMousePosition());
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    const wxSize size = GetSize();
    wxPoint position = at;
    if (position.x + size.x > area.GetRight() + 1)
        position.x = area.GetRight() + 1 - size.x;
    if (position.y + size.y > area.GetBottom() + 1)
        position.y = area.GetBottom() + 1 - size.y;
    SetPosition(position);
    m_timer.StartOnce(kShownMs);
    Raise();
    ShowWithEffect(wxSHOW_EFFECT_EXPAND);
}

wxBitmapPopup::~wxBitmapPopup()
{
    if (m_owner)
        *m_owner = nullptr;
}

void wxBitmapPopup::OnTimer(wxTimerEvent&)
{
    // Not deleted inside the timer's own event: the owner forgets the popup now, the application deletes
    // it when idle.
    if (m_owner)
        *m_owner = nullptr;
    m_owner = nullptr;
    Hide();
    wxTheApp->ScheduleForDestruction(this);
}
