// The dialog "Vector data properties": a vector's acquisition properties, and its description, type and
// rotation frequency for the user to edit, with an estimate of that frequency by the computation library.
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxChoice;
class wxDbVibroAv;
class wxTextCtrl;
class wxVectorData;

enum
{
    ID_VECTOROPTION_SPEED = 3000,
    ID_VECTOROPTION_DESCRIPTION = 3001,
    ID_VECTOROPTION_TYPE = 3002,
    ID_VECTOROPTION_AUTO = 3003,
    ID_VECTOROPTION_OK = 5100
};

class wxVectorOptionDlg : public wxDialog
{
public:
    // The description and type are editable only for a wxDbVectorData; archive is the archivevector table
    // object that the record was loaded from (its Type buffer is shown and set), by default the record's
    // own archive row. Both stay the caller's, who stores the row after OK.
    wxVectorOptionDlg(wxWindow* parent, wxVectorData* vector, wxDbVibroAv* archive = nullptr);

    // F0 from the rotation frequency text; with a database record also its title and the row's Type.
    // A text that is no number keeps the dialog open.
    void OnOK(wxCommandEvent& event);
    // "EstimateRPM" of comp_1 into the rotation frequency text ("%.4g").
    void OnAuto(wxCommandEvent& event);
    void OnChange(wxCommandEvent& event);

    wxTextCtrl* GetSpeedControl() const { return m_speed; }
    wxTextCtrl* GetDescriptionControl() const { return m_description; }
    wxChoice* GetTypeControl() const { return m_type; }
    wxButton* GetOkButton() const { return m_ok; }
    // The read-only property texts in their order: kind, window, input, start, quantity, sampling rate,
    // averages, length, range use.
    wxString GetPropertyText(int index) const;

private:
    void AddProperty(wxWindow* parent, wxSizer* grid, const wxString& label, const wxString& value);

    wxVectorData* m_vector;
    wxDbVibroAv* m_archive;
    wxTextCtrl* m_description;
    wxChoice* m_type;
    wxTextCtrl* m_speed;
    wxButton* m_ok;
    std::vector<wxTextCtrl*> m_properties;

    wxDECLARE_EVENT_TABLE();
};
