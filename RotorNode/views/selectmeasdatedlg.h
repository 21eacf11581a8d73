// The chooser of one of a machine's route measurements by its date and comment, for the reports of a
// chosen date.
#pragma once

#include <wx/dialog.h>

class wxChoice;
class wxDbMechMeas;

class SelectMeasDateDlg : public wxDialog
{
public:
    // measures has its where clause and order set and its query run; the dialog lists its rows, the last
    // one selected. Without a row OK is disabled.
    SelectMeasDateDlg(wxWindow* parent, const wxString& title, wxDbMechMeas* measures);

    // OK's work without closing: the chosen measurement becomes the current row of the table; false
    // without a choice.
    bool TakeSelection();
    wxChoice* GetChoice() const { return m_choice; }

private:
    void OnOK(wxCommandEvent& event);

    wxDbMechMeas* m_measures;
    wxChoice* m_choice;

    wxDECLARE_EVENT_TABLE();
};
