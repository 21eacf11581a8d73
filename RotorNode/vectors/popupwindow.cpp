#include "RotorNode/vectors/popupwindow.h"

PopupWindowDestroyed::PopupWindowDestroyed(wxWindow* parent, int flags)
    : wxPopupTransientWindow(parent, flags)
{
    // The lists' commands go on to the panel that opened them.
    SetExtraStyle(GetExtraStyle() & ~wxWS_EX_BLOCK_EVENTS);
    SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)));
}

void PopupWindowDestroyed::OnDismiss()
{
    wxPopupTransientWindow::OnDismiss();
    Destroy();
}
