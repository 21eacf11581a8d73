// The "Indicator properties" dialog: name, format, font and colours of an indicator label, edited on a
// sample copy that the caller takes over after OK.
#pragma once

#include "wxDbVibro/dialogs/indicator_text_ctrl.h"

#include <wx/dialog.h>

class wxTextCtrl;

enum
{
    ID_INDICATOR_NAME = 3001,
    ID_INDICATOR_FORMAT = 3002,
    ID_INDICATOR_FONT = 3003,
    ID_INDICATOR_BGCOLOUR = 3004,
    ID_INDICATOR_OK = 5100,
    ID_INDICATOR_CANCEL = 5101
};

class wxIndicatorTextDlg : public wxDialog
{
public:
    // Name and format can be changed only when editable; font and colours always.
    wxIndicatorTextDlg(wxWindow* parent, const wxIndicatorText* label, const wxString& title, bool editable);

    // The edited copy; the caller's label changes only when the caller assigns from it.
    const wxIndicatorText& GetIndicator() const { return m_sample->GetIndicator(); }

private:
    void OnName(wxCommandEvent& event);
    void OnFormat(wxCommandEvent& event);
    void OnFont(wxCommandEvent& event);
    void OnBgColour(wxCommandEvent& event);

    wxIndicatorTextCtrl* m_sample = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_format = nullptr;
    // Text events of the fields being filled come before the sample is ready for them.
    bool m_ready = false;

    wxDECLARE_EVENT_TABLE();
};
