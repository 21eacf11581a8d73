// The check of both inputs of the device under test against the generator device's reference sensor: for
// each input the dialog steps through eight points by frequency and seven by amplitude, correcting the
// generator's level until the reference reads each point's nominal acceleration and recording both devices'
// readings; its report is the check certificate.
#pragma once

#include "realtime/calibration/calibr_settings.h"
#include "realtime/calibration/checkpoints.h"

#include <wx/dialog.h>

#include <memory>
#include <vector>

class ADCFifo;
class wxActivityIndicator;
class wxButton;
class wxSpinCtrlDouble;
class wxStaticText;
class wxTextCtrl;
class wxToggleButton;

class wxCheckDlg : public wxDialog
{
public:
    wxCheckDlg(wxWindow* parent, cDeviceBase* generator, ADCFifo* queue);
    // Saves the settings; the device under test goes.
    ~wxCheckDlg() override;

    bool LoadSettings();
    bool SaveSettings();
    // The next point, the next phase, the next input or the end of the check.
    void NextPoint();
    // Shows frequency and retunes a running generator to it (level above 0: that level too).
    void SetPoint(double frequency, double level);
    // Writes the certificate of the points into the user's report folder: the file, empty when the template
    // "Report/wxVector_Template_Calibr.html" does not open or the file cannot be written (logged).
    wxString WriteReport();

    int GetInput() const { return m_input; }
    int GetPhase() const { return m_phase; }
    int GetPoint() const { return m_point; }
    std::vector<sCheckFreqPoint>& GetFrequencyPoints() { return m_freqPoints; }
    std::vector<sCheckAmplPoint>& GetAmplitudePoints() { return m_amplPoints; }
    double GetBaseFreq() const { return m_baseFreq; }
    int GetGoodCount() const { return m_good; }
    int GetSettleCount() const { return m_settle; }
    wxString GetStatus() const;
    bool IsRunning() const;
    wxSpinCtrlDouble* GetTemperature() const { return m_temperature; }
    wxSpinCtrlDouble* GetHumidity() const { return m_humidity; }
    cDeviceBase* GetDeviceUnderTest() const { return m_test ? m_test->Get() : nullptr; }

private:
    void OnStartStop(wxCommandEvent& event);
    void OnSensor(wxCommandEvent& event);
    void OnReport(wxCommandEvent& event);
    void OnDataReady(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void Start();
    void Stop();
    void Evaluate(const ADCData& block);
    // The input field from the device's sensor text and sensitivity of input.
    void ShowInput(cDeviceBase& device, int input);
    void ShowTesting(int count, const wxString& suffix);
    // The current point's nominal value and frequency; false before the first run.
    bool CurrentPoint(double& nominal, double& frequency, sCheckAmplPoint*& point);

    cDeviceBase* m_generator;
    std::unique_ptr<cDeviceBaseImpl> m_test;
    ADCFifo* m_queue;
    std::unique_ptr<DACThread> m_generatorThread;
    std::unique_ptr<DACThread> m_testThread;
    CompFunction m_compute = nullptr;
    // Of the limits only ErrDACgood is used here; all are kept as read.
    sCalibrSettings m_settings;
    double m_baseFreq = 80;
    std::vector<sCheckFreqPoint> m_freqPoints;
    std::vector<sCheckAmplPoint> m_amplPoints;
    int m_input = -1;
    int m_phase = -1;
    int m_point = -1;
    // Reference blocks still to pass after a correction or a new point, and good ones in a row: both set
    // afresh at every start, so a restarted run never takes a block of the stopped one's level as good.
    int m_settle = 0;
    int m_good = 0;

    wxSpinCtrlDouble* m_temperature = nullptr;
    wxSpinCtrlDouble* m_humidity = nullptr;
    wxTextCtrl* m_unit = nullptr;
    wxStaticText* m_inputLabel = nullptr;
    wxTextCtrl* m_inputText = nullptr;
    wxTextCtrl* m_frequency = nullptr;
    wxTextCtrl* m_output = nullptr;
    wxTextCtrl* m_values[2][3] = {};
    wxStaticText* m_status = nullptr;
    wxButton* m_sensor = nullptr;
    wxToggleButton* m_toggle = nullptr;
    wxActivityIndicator* m_activity = nullptr;
    wxButton* m_report = nullptr;

    wxDECLARE_EVENT_TABLE();
};
