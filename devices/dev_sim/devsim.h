// The simulator, an online acquisition device without hardware: eight inputs, each a sine of its own
// frequency and level, delivered at the pace of a real block, and two generator outputs, the first of which
// drives input 0 (the reference of a calibration). Its settings can make it fail a block, report another
// block length or sampling frequency than it was asked for, claim a device-interface path, and make output 0
// drive a shaker of a given gain whose vibration it writes to a file that a simulated instrument follows.
#pragma once

#include "devices/online/devicebase.h"

#include <chrono>
#include <mutex>
#include <vector>

// Results of Acquire besides 0: 1 not opened, 2 bad parameters, 3 the block the settings make fail.
class cDeviceSim : public cDeviceBase
{
public:
    static constexpr int kInputs = 8;
    static constexpr int kOutputs = 2;

    cDeviceSim();
    ~cDeviceSim() override;

    bool Open() override;
    void Close() override;
    bool IsOpened() override { return m_opened; }
    wxString GetLastMessage() override { return m_lastMessage; }
    // True when the path holds the DeviceId setting, letter case aside; never without one.
    bool IsMyDevice(const wxString& path) override;
    wxString GetName() override;
    wxString GetInfo() override;
    int ShowSetup(wxWindow* parent, sMeasParams* params) override;
    int GetInputCount() override { return kInputs; }
    bool GetInputText(int index, wxString& text) override;
    bool GetInputValue(int index, double* value) override;
    bool SetInputValue(int index, double* value) override;
    int GetOutputCount() override { return kOutputs; }
    // Output calls may come from the user-interface thread while another thread acquires: the outputs have
    // a lock of their own, which Acquire takes only to read them.
    bool SetOutput(int channel, sOutputParams* params) override;
    bool GetOutput(int channel, sOutputParams* params) override;
    bool StopOutput() override;
    // Keys "FailBlock" (the n-th block after Open fails, 0 never), "ReportLength" and "ReportFreq1" (the
    // block length and sampling frequency written back in place of the asked ones, 0 keeps them; the block
    // has that many samples, none for a length below 1, at that frequency when it is above 0),
    // "DeviceId", "Sensitivity1" to "Sensitivity8" (mV/g), "ShakerGain" (m/s^2 RMS per volt of output 0,
    // which input 0 then measures; 0: input 0 carries the output's volts as the sine's peak) and
    // "ShakerFile" (where output 0's vibration is written at every change: "<RMS m/s^2> <Hz>", "0 0" off).
    void SaveSettings(wxConfigBase* config) override;
    bool Reserved28(void*) override { return false; }
    bool LoadSettings(wxConfigBase* config) override;
    // Returns when the block time (Length / Freq1) has passed since the previous block ended, or since
    // this call when the host came late.
    int Acquire(sAcqSet* set) override;
    double** GetWaveforms() override { return m_waveforms.empty() ? nullptr : m_waveforms.data(); }
    double** GetSpectra() override { return m_spectra.empty() ? nullptr : m_spectra.data(); }
    void FreeData() override;

    // The sine of an input while output 0 does not drive it: frequency in Hz and RMS level in the unit of
    // its sensor letter.
    static double InputFrequency(int input) { return 100.0 * (input + 1); }
    static double InputLevel(int input) { return 0.5 * (input + 1); }

    int GetFailBlock() const { return m_failBlock; }
    void SetFailBlock(int block) { m_failBlock = block; }
    void SetReportLength(int length) { m_reportLength = length; }
    void SetReportFreq1(double frequency) { m_reportFreq1 = frequency; }
    void SetDeviceId(const wxString& id) { m_deviceId = id; }
    void SetShaker(double gain, const wxString& file);

private:
    // The samples of one input for the block starting at m_time.
    void Generate(int input, int length, double frequency, const sOutputParams& drive, double* out) const;
    // Under the output lock.
    void WriteShaker() const;

    bool m_opened = false;
    wxString m_lastMessage;
    int m_failBlock = 0;
    int m_reportLength = 0;
    double m_reportFreq1 = 0.0;
    wxString m_deviceId;
    double m_sensitivity[kInputs];
    double m_shakerGain = 0.0;
    wxString m_shakerFile;

    int m_blocks = 0;
    // Seconds of signal delivered since Open, so that successive blocks continue each sine.
    double m_time = 0.0;
    std::chrono::steady_clock::time_point m_blockEnd;

    std::mutex m_outputLock;
    sOutputParams m_outputs[kOutputs];

    std::vector<std::vector<double>> m_waveBuffers;
    std::vector<std::vector<double>> m_spectrumBuffers;
    std::vector<double*> m_waveforms;
    std::vector<double*> m_spectra;
};
