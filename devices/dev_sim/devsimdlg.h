// "Simulator setup": the simulator's dialog over the real-time program's measurement parameters, the
// sampling frequency, the block length and the inputs to acquire.
#pragma once

#include "devices/online/acq_records.h"

#include <wx/dialog.h>

class wxCheckListBox;
class wxChoice;

class DevSimDlg : public wxDialog
{
public:
    // The record changes only through OK; an input kept keeps its range and sensor letter, a new one is an
    // accelerometer.
    DevSimDlg(wxWindow* parent, sMeasParams* params);

    wxChoice* GetFrequencyChoice() const { return m_frequency; }
    wxChoice* GetLengthChoice() const { return m_length; }
    wxCheckListBox* GetInputList() const { return m_inputs; }

private:
    void OnOK(wxCommandEvent& event);

    sMeasParams* m_params;
    wxChoice* m_frequency = nullptr;
    wxChoice* m_length = nullptr;
    wxCheckListBox* m_inputs = nullptr;

    wxDECLARE_EVENT_TABLE();
};
