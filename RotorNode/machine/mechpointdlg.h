// The dialog of one measurement point: its id and description, the data of its fault frequencies and the
// acquisition sets and vector groups of what is measured at it. It changes the caller's point row in
// memory only.
#pragma once

#include <wx/dialog.h>
#include <wx/vector.h>

class wxChoice;
class wxComboBox;
class wxTextCtrl;
class wxUpdateUIEvent;
class wxDbMechPoints;
class wxTreeNodePanelMa;

enum
{
    ID_POINT_BEARING = 5035,
    ID_POINT_ENVELOPE_SET = 5050,
    ID_POINT_OPT_NAME = 5109
};

// The topic of the help book that the dialog asks for.
constexpr long kPointHelpTopic = 100310;

class wxMechPointDlg : public wxDialog
{
public:
    // kinds: indexes into the panel's waveform, spectrum, envelope waveform and envelope spectrum lists
    // (-1 leaves a list without selection); bearing: the text shown for the point's bearing.
    wxMechPointDlg(wxTreeNodePanelMa* parent, wxDbMechPoints* point, const wxString& bearing,
                   const wxVector<int>& kinds);
    ~wxMechPointDlg() override;

    wxString GetBearingName() const;
    // The selection of kind list k in the order of the constructor's kinds.
    int GetKindSelection(int k) const;

private:
    void OnBearing(wxCommandEvent& event);
    void OnOptNameText(wxCommandEvent& event);
    void OnUpdateEnvelopeSet(wxUpdateUIEvent& event);
    void OnOK(wxCommandEvent& event);

    wxDbMechPoints* m_point;
    wxTextCtrl* m_textId = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxTextCtrl* m_bearingName = nullptr;
    wxChoice* m_bearing = nullptr;
    wxTextCtrl* m_factor = nullptr;
    wxComboBox* m_optName = nullptr;
    wxTextCtrl* m_optFactor = nullptr;
    // Waveform, spectrum, envelope waveform, envelope spectrum.
    wxChoice* m_kinds[4] = {};
    wxChoice* m_rawSet = nullptr;
    wxChoice* m_envSet = nullptr;

    wxDECLARE_EVENT_TABLE();
};
