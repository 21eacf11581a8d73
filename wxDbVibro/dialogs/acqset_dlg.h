// The dialog "Acquisition parameter set" that edits the current row of an acquisition set table.
#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxDbVibroAcqset;
class wxSpinCtrl;
class wxTextCtrl;

enum
{
    ID_ACQSET_INPUT = 5125,
    ID_ACQSET_OK = 5100
};

class wxAcqsetDlg : public wxDialog
{
public:
    // The table stays the caller's; on OK its row buffers hold the edited set and the dialog ends with
    // ID_ACQSET_OK; the caller writes the row.
    wxAcqsetDlg(wxWindow* parent, wxDbVibroAcqset* table);

    // Raw signal (0) or envelope (1): which choices apply, the ranges of the input, and for an envelope
    // 4096 samples, free start and the filter nearest below the stored one.
    void OnInput(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxTextCtrl* GetNameControl() const { return m_name; }
    wxChoice* GetInputControl() const { return m_input; }
    wxChoice* GetWindowControl() const { return m_window; }
    wxChoice* GetRangeControl() const { return m_range; }
    wxChoice* GetFilterControl() const { return m_filter; }
    wxChoice* GetLengthControl() const { return m_length; }
    wxSpinCtrl* GetAveragesControl() const { return m_averages; }
    wxCheckBox* GetSyncControl() const { return m_sync; }

private:
    void ShowInput(int input);

    wxDbVibroAcqset* m_table;
    wxTextCtrl* m_name;
    wxTextCtrl* m_description;
    wxChoice* m_input;
    wxChoice* m_window = nullptr;
    wxChoice* m_range;
    wxChoice* m_filter;
    wxChoice* m_length;
    wxSpinCtrl* m_averages;
    wxCheckBox* m_sync;

    wxDECLARE_EVENT_TABLE();
};
