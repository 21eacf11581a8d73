// The strip attribute dialog: the chart attribute dialog with a group for the strip's history size and
// shift, all edited on the clone that the strip takes back after OK.
#pragma once

#include "wxCurva/dialogs/curvaattrdlg.h"

class wxStripChart;
class wxTextCtrl;

class wxStripAttrDlg : public wxCurvaAttrDlg
{
public:
    wxStripAttrDlg(wxWindow* parent, wxStripChart& chart, const wxString& title);

    // Texts that do not read leave their value; the shift is clamped to 0 ... 1.
    void OnOK(wxCommandEvent& event);

private:
    // The clone, a strip since the dialog is made on one.
    wxStripChart& Strip();

    wxTextCtrl* m_history;
    wxTextCtrl* m_shift;

    wxDECLARE_EVENT_TABLE();
};
