// The strip attribute dialog: edits a copy of a strip chart's history size and shift, which the chart
// takes back after OK.
#pragma once

#include <wx/dialog.h>

class wxStripChart;
class wxTextCtrl;

class wxStripAttrDlg : public wxDialog
{
public:
    wxStripAttrDlg(wxWindow* parent, wxStripChart& chart, const wxString& title);

    // The edited copy.
    wxStripChart& GetChart() { return *m_chart; }

    // Texts that do not read leave their value; the shift is clamped to 0 ... 1.
    void OnOK(wxCommandEvent& event);

private:
    wxStripChart* m_chart;
    wxTextCtrl* m_history;
    wxTextCtrl* m_shift;

    wxDECLARE_EVENT_TABLE();
};
