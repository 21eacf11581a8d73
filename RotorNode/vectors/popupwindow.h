// The pop-up lists of the vector charts (peaks, series, fault-frequency sets): transient windows built
// anew for each command, whose events reach the panel, and which destroy themselves when dismissed.
#pragma once

#include <wx/popupwin.h>

class PopupWindowDestroyed : public wxPopupTransientWindow
{
public:
    PopupWindowDestroyed(wxWindow* parent, int flags = wxBORDER_NONE);

protected:
    void OnDismiss() override;
};
