// "KESTRON QT-5810 setup": the online device's dialog over the real-time program's measurement parameters,
// with the device's port, its identity and sensor status, the acquisition settings and the inputs.
#pragma once

#include "devices/online/acq_records.h"

#include <wx/dialog.h>

class cDeviceQT5810;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxTextCtrl;

class DevQT5810Dlg : public wxDialog
{
public:
    // The record changes only through OK; the port commands act on the device at once.
    DevQT5810Dlg(wxWindow* parent, cDeviceQT5810* device, sMeasParams* params);

    wxChoice* GetSignalChoice() const { return m_signal; }
    wxComboBox* GetFrequencyCombo() const { return m_frequency; }
    wxChoice* GetBandChoice() const { return m_band; }
    wxChoice* GetLengthChoice() const { return m_length; }
    wxChoice* GetGainChoice() const { return m_gain; }
    wxCheckBox* GetSyncCheck() const { return m_sync; }
    wxCheckBox* GetInputCheck(int input) const { return m_inputs[input].check; }
    wxTextCtrl* GetPortText() const { return m_portText; }

private:
    struct InputRow
    {
        wxTextCtrl* name = nullptr;
        wxCheckBox* check = nullptr;
        wxChoice* quantity = nullptr;
    };

    void FillAcquisitionChoices(bool envelope, int checkedInputs);
    // The length list of raw mode: all seven lengths for one input, the first four for two.
    void FillLengths(int checkedInputs);
    void EnablePortButtons();
    bool IsEnvelope() const;

    void OnPortProperties(wxCommandEvent& event);
    void OnClosePort(wxCommandEvent& event);
    void OnDeviceStatus(wxCommandEvent& event);
    void OnSignalChoice(wxCommandEvent& event);
    void OnChannelCheck(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    cDeviceQT5810* m_device;
    sMeasParams* m_params;
    wxTextCtrl* m_portText = nullptr;
    wxButton* m_info = nullptr;
    wxButton* m_close = nullptr;
    wxChoice* m_signal = nullptr;
    wxComboBox* m_frequency = nullptr;
    wxChoice* m_band = nullptr;
    wxChoice* m_length = nullptr;
    wxChoice* m_gain = nullptr;
    wxCheckBox* m_sync = nullptr;
    InputRow m_inputs[2];

    wxDECLARE_EVENT_TABLE();
};

// The text of the device status box: the identity one item a line, then each sensor's text, state and
// sensitivity.
wxString SensorStatusText(cDeviceQT5810& device);
