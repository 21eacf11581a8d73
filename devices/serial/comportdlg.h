// "Port properties": the modal dialog over a copy of an instrument's port settings, offering the serial
// ports that the machine has when it opens.
#pragma once

#include "devices/serial/comportsettings.h"

#include <wx/dialog.h>

class ComPort;
class wxCheckBox;
class wxChoice;
class wxFileDirPickerEvent;
class wxFilePickerCtrl;
class wxRadioButton;
class wxTextCtrl;

class wxComPortDlg : public wxDialog
{
public:
    // A non-empty tracePath replaces the copy's Log; the title is "Port properties " + suffix.
    wxComPortDlg(wxWindow* parent, const ComPortSettings& settings, const wxString& tracePath,
                 const wxString& suffix);
    // Over the live settings of an open port, which is listed as "<name>  *" and preselected.
    wxComPortDlg(wxWindow* parent, ComPort* port, const wxString& tracePath, const wxString& suffix);

    // The edited copy; the caller takes it after the dialog ended with OK (5100).
    const ComPortSettings& GetSettings() const { return m_settings; }

    wxChoice* GetPortChoice() const { return m_port; }
    wxChoice* GetRateChoice() const { return m_rate; }
    wxChoice* GetBitsChoice() const { return m_bits; }
    wxChoice* GetParityChoice() const { return m_parity; }
    wxChoice* GetStopChoice() const { return m_stop; }
    wxRadioButton* GetDtrOn() const { return m_dtrOn; }
    wxRadioButton* GetDtrOff() const { return m_dtrOff; }
    wxRadioButton* GetRtsOn() const { return m_rtsOn; }
    wxRadioButton* GetRtsOff() const { return m_rtsOff; }
    wxTextCtrl* GetTimeoutField(int index) const { return m_timeouts[index]; }
    wxFilePickerCtrl* GetLogPicker() const { return m_log; }
    wxChoice* GetLogFormatChoice() const { return m_logFormat; }

private:
    void Build(const wxString& tracePath, const wxString& suffix);
    void FillPorts();
    wxWindow* MakeCommunicationPage(wxWindow* book);
    wxWindow* MakeTimeoutsPage(wxWindow* book);
    wxWindow* MakeLoggingPage(wxWindow* book);

    void OnOK(wxCommandEvent& event);
    void OnLogFile(wxFileDirPickerEvent& event);

    ComPort* m_openPort = nullptr;
    ComPortSettings m_settings;
    int m_portCount = 0;
    wxChoice* m_port = nullptr;
    wxChoice* m_rate = nullptr;
    wxChoice* m_bits = nullptr;
    wxChoice* m_parity = nullptr;
    wxChoice* m_stop = nullptr;
    wxCheckBox* m_rtsCts = nullptr;
    wxCheckBox* m_xonXoff = nullptr;
    wxRadioButton* m_dtrOn = nullptr;
    wxRadioButton* m_dtrOff = nullptr;
    wxRadioButton* m_rtsOn = nullptr;
    wxRadioButton* m_rtsOff = nullptr;
    wxTextCtrl* m_timeouts[3] = {nullptr, nullptr, nullptr};
    wxFilePickerCtrl* m_log = nullptr;
    wxCheckBox* m_relative = nullptr;
    wxChoice* m_logFormat = nullptr;

    wxDECLARE_EVENT_TABLE();
};
