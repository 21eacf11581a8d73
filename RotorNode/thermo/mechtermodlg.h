// The dialog of a thermogram: its zone, operator and comment, with its date, camera and temperatures
// shown. OK writes them into the thermogram row; storing and archiving are the caller's.
#pragma once

#include <wx/dialog.h>

class wxChoice;
class wxDbMechTermoConf;
class wxDbMechTermoData;
class wxGrid;
class wxRotorNode;
class wxScalarStatesMap;
class wxTextCtrl;

enum
{
    ID_TERMODLG_ZONE = 5110
};

class wxDbMechTermoDlg : public wxDialog
{
public:
    // zones always holds the zone the choice shows (ID 0 for none) and is left on the one chosen; states
    // gives the limit colours.
    wxDbMechTermoDlg(wxWindow* parent, wxRotorNode* machine, wxDbMechTermoData* thermogram,
                     wxDbMechTermoConf* zones, wxScalarStatesMap* states);

    wxChoice* GetZoneChoice() const { return m_zone; }
    wxTextCtrl* GetOperatorCtrl() const { return m_operator; }
    wxTextCtrl* GetCommentCtrl() const { return m_comment; }
    wxGrid* GetTemperatureGrid() const { return m_grid; }

private:
    // The three cells in the limit colours of the zone the row object holds; white without one.
    void ColourCells(bool found);
    void OnZoneChoice(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxChoice* m_zone = nullptr;
    wxTextCtrl* m_operator = nullptr;
    wxTextCtrl* m_comment = nullptr;
    wxGrid* m_grid = nullptr;
    wxDbMechTermoData* m_thermogram;
    wxDbMechTermoConf* m_zones;
    wxScalarStatesMap* m_states;

    wxDECLARE_EVENT_TABLE();
};
