// The calibration of one input of the device under test against the generator device's reference sensor:
// the generator shakes at the target, its level is corrected until the reference reads the target, and the
// readings of both devices are shown block by block with their running means and deviations; "Correct"
// then rescales the input's stored sensitivity by the ratio of the means.
#pragma once

#include "realtime/calibration/calibr_settings.h"

#include <wx/dialog.h>

#include <memory>

class ADCFifo;
class wxActivityIndicator;
class wxToggleButton;
class wxButton;
class wxChoice;
class wxSizer;
class wxSpinCtrlDouble;
class wxTextCtrl;

class wxCalibrDlg : public wxDialog
{
public:
    // generator: the main window's selected device; queue: the main window's, into which evaluated blocks
    // go; channel: the input to select, -1 for none.
    wxCalibrDlg(wxWindow* parent, cDeviceBase* generator, ADCFifo* queue, int channel);
    // Saves the settings; the device under test goes.
    ~wxCalibrDlg() override;

    bool LoadSettings();
    bool SaveSettings();
    double SampleRateFor(double frequency) const { return m_settings.rates.For(frequency); }
    // The sensitivity of the run's input times test mean / reference mean, when they differ by more than
    // 1 %; false when the device under test is missing or does not open, or the write fails.
    bool Correct();

    double GetReferenceMean() const { return m_refMean; }
    double GetTestMean() const { return m_testMean; }
    cDeviceBase* GetDeviceUnderTest() const { return m_test ? m_test->Get() : nullptr; }
    bool IsRunning() const;
    // Row 0 reference, 1 test; column 0 instant, 1 average, 2 deviation.
    wxTextCtrl* GetValueField(int row, int column) const { return m_values[row][column]; }
    wxTextCtrl* GetOutputField() const { return m_output; }
    wxChoice* GetChannelChoice() const { return m_channel; }
    wxSpinCtrlDouble* GetSensorField() const { return m_sensor; }
    wxSpinCtrlDouble* GetValueSpin() const { return m_value; }
    wxChoice* GetQuantityChoice() const { return m_quantity; }

private:
    void OnChannel(wxCommandEvent& event);
    void OnQuantity(wxCommandEvent& event);
    void OnStartStop(wxCommandEvent& event);
    void OnCorrect(wxCommandEvent& event);
    void OnDataReady(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void ReadChannel(int channel);
    void Start();
    void Stop();
    // One block's evaluation: its value against the target, the means, the level correction.
    void Evaluate(const ADCData& block);

    cDeviceBase* m_generator;
    std::unique_ptr<cDeviceBaseImpl> m_test;
    ADCFifo* m_queue;
    std::unique_ptr<DACThread> m_generatorThread;
    std::unique_ptr<DACThread> m_testThread;
    CompFunction m_compute = nullptr;
    sCalibrSettings m_settings;
    double m_refMean = 0.0;
    double m_testMean = 0.0;
    int m_refCount = 0;
    // The input of the run, which Correct rescales.
    int m_runChannel = -1;
    wxString m_sensorText;

    wxSpinCtrlDouble* m_frequency = nullptr;
    wxChoice* m_parameter = nullptr;
    wxChoice* m_quantity = nullptr;
    wxSpinCtrlDouble* m_value = nullptr;
    wxChoice* m_channel = nullptr;
    wxSpinCtrlDouble* m_sensor = nullptr;
    wxTextCtrl* m_output = nullptr;
    wxTextCtrl* m_values[2][3] = {};
    wxToggleButton* m_toggle = nullptr;
    wxActivityIndicator* m_activity = nullptr;
    wxButton* m_correct = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The grid of value fields of the calibration dialogs: a header row of heads, then per row its label and
// three read-only fields (right-aligned, green on black, 11-point bold) into fields; labels translated.
wxSizer* MakeValueGrid(wxWindow* box, const char* const (&heads)[3], const char* const (&rows)[2],
                       wxTextCtrl* (&fields)[2][3]);
// The start/stop toggle's picture for its state.
void SetToggleBitmap(wxToggleButton* toggle, bool pressed);
// "%.3f" below 0.1, else "%#.3g".
wxString CalibrValueText(double value);
