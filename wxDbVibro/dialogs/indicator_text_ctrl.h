// The sample window of the indicator properties dialog: a copy of the label drawn at its centre, with a
// pointer to the window's corner.
#pragma once

#include "wxDbVibro/ui/indicator_text.h"

#include <wx/window.h>

class wxIndicatorTextCtrl : public wxWindow
{
public:
    wxIndicatorTextCtrl(wxWindow* parent, const wxIndicatorText& label, wxWindowID id = wxID_ANY,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // The copy being edited.
    wxIndicatorText& GetIndicator() { return m_label; }

private:
    void OnPaint(wxPaintEvent& event);

    wxIndicatorText m_label;

    wxDECLARE_EVENT_TABLE();
};
