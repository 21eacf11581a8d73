// The dialog of a thermography zone: its place, temperature scale and palette, its four limits, its
// isotherm band and dew-point colouring. OK writes them into the zone row; storing is the caller's.
#pragma once

#include <wx/dialog.h>

class wxBitmapComboBox;
class wxCheckBox;
class wxColourPickerCtrl;
class wxDbMechTermoConf;
class wxRangeCtrl;
class wxRangeEvent;
class wxTextCtrl;

// Ids of the range controls.
enum
{
    ID_TERMOCONF_SCALE = 5001,
    ID_TERMOCONF_LOW_LIMITS = 5002,
    ID_TERMOCONF_HIGH_LIMITS = 5003
};

class wxTermoConfDlg : public wxDialog
{
public:
    // isNew: the controls start from the defaults of a new zone (palette 0, scale -40 to 1200, no limit
    // active, isotherm off in red over the scale, dew point off in blue), not from the row.
    wxTermoConfDlg(wxWindow* parent, wxDbMechTermoConf* zone, bool isNew);

    wxTextCtrl* GetLocationCtrl() const { return m_location; }
    wxTextCtrl* GetDescriptionCtrl() const { return m_description; }
    wxRangeCtrl* GetScaleCtrl() const { return m_scale; }
    wxRangeCtrl* GetLowLimitsCtrl() const { return m_lowLimits; }
    wxRangeCtrl* GetHighLimitsCtrl() const { return m_highLimits; }

private:
    // The limits stay within the scale and the low limits below the high ones: Tmin <= LoLo <= Lo <= Hi <=
    // HiHi <= Tmax.
    void OnScaleRange(wxRangeEvent& event);
    void OnLowLimits(wxRangeEvent& event);
    void OnHighLimits(wxRangeEvent& event);
    void OnOK(wxCommandEvent& event);

    wxDbMechTermoConf* m_zone;
    wxTextCtrl* m_location = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxBitmapComboBox* m_palette = nullptr;
    wxRangeCtrl* m_scale = nullptr;
    wxRangeCtrl* m_lowLimits = nullptr;
    wxRangeCtrl* m_highLimits = nullptr;
    wxCheckBox* m_useIsotherm = nullptr;
    wxColourPickerCtrl* m_isothermColour = nullptr;
    wxRangeCtrl* m_isotherm = nullptr;
    wxCheckBox* m_useDewpoint = nullptr;
    wxColourPickerCtrl* m_dewpointColour = nullptr;

    wxDECLARE_EVENT_TABLE();
};
