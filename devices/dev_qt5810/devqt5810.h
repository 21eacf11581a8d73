// The QT-5810, a two-input vibration instrument on a USB serial port, as an online acquisition device:
// its command protocol, the set-up and reading of one block, the identity, sensors and settings.
#pragma once

#include "devices/online/devicebase.h"
#include "devices/serial/comport.h"
#include "devices/serial/comportsettings.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Results of Acquire besides 0 (block acquired): 1 not opened, the instrument absent or the device closed
// while it waited for the block, 2 bad parameters (a sampling rate the instrument does not take among them),
// 3 no synchronous start, 4 the block came short or long, 5 a reply the device refused (a number missing,
// out of range or not finite).
class cDeviceQT5810 : public cDeviceBase
{
public:
    cDeviceQT5810();
    ~cDeviceQT5810() override;

    bool Open() override;
    // May be called from another thread while Acquire runs: it ends the wait for a block and closes once
    // Acquire has returned, which takes at most the block read's time-out.
    void Close() override;
    bool IsOpened() override { return m_opened; }
    wxString GetLastMessage() override { return m_lastMessage; }
    bool IsMyDevice(const wxString& path) override;
    wxString GetName() override;
    wxString GetInfo() override;
    int ShowSetup(wxWindow* parent, sMeasParams* params) override;
    int GetInputCount() override { return 2; }
    bool GetInputText(int index, wxString& text) override;
    bool GetInputValue(int index, double* value) override;
    // The value rounded to an integer, halves upward.
    bool SetInputValue(int index, double* value) override;
    void SaveSettings(wxConfigBase* config) override;
    bool Reserved28(void*) override { return false; }
    bool LoadSettings(wxConfigBase* config) override;
    int Acquire(sAcqSet* set) override;
    double** GetWaveforms() override { return m_waveforms; }
    double** GetSpectra() override { return m_spectra; }
    void FreeData() override;

    // For the setup dialog.
    ComPort* GetPort() const { return m_port.get(); }
    const ComPortSettings& GetPortSettings() const { return m_settings; }
    void SetPortSettings(const ComPortSettings& settings) { m_settings = settings; }
    int GetChannelMask() const { return m_mask; }
    int GetChannelCount() const { return m_channels; }
    int GetGainCode() const { return m_gain; }
    void SetGainCode(int code) { m_gain = code; }
    void SetChannels(int mask, int count)
    {
        m_mask = mask;
        m_channels = count;
    }
    // The sensor status byte of "$B#" (bits 0, 1: sensor 1, 2 off or broken; bits 2, 3: short circuit), -1
    // when it did not come.
    int ReadSensorStatus();

private:
    // The message formatted with the model name after translation.
    void SetMessage(const wxString& format);
    // "Bad reply" to command, for a reply refused as outside input.
    void SetReplyMessage(const char* command);
    // Sends command and reads the reply of up to 32 bytes up to a NUL into reply; the count read.
    int AskText(const char* command, char* reply);
    // Up to n bytes after command, retried every 100 ms while fewer came, 10 reads in all; false when the
    // tenth read brought nothing.
    bool AskRetrying(const char* command, int n);
    // Returns 0, 2 (bad parameters) or 5 (refused reply), with the message set.
    int Setup(sAcqSet& set);
    int OneShot(bool envelope);
    // Sleeps for the block's duration; false when Close asked to end the wait.
    bool WaitForBlock();
    bool AskSensor(char letter, int index, std::string& text);

    wxString m_lastMessage;
    bool m_opened = false;
    int m_length = 0;
    int m_channels = 0;
    int m_gain = 0;
    int m_mask = 0;
    int m_duration = 0;
    ComPortSettings m_settings;
    std::unique_ptr<ComPort> m_port;
    std::vector<double> m_waveBuffers[2];
    std::vector<double> m_spectrumBuffers[2];
    double* m_waveforms[2] = {nullptr, nullptr};
    double* m_spectra[2] = {nullptr, nullptr};
    int m_rawCount = 0;
    std::vector<std::int16_t> m_raw;
    // The block as it came from the line, before decoding.
    std::vector<unsigned char> m_wire;
    // Held by Acquire while it runs; Close waits for it after it has set m_closing and woken the wait.
    std::mutex m_acquiring;
    std::mutex m_waitMutex;
    std::condition_variable m_wake;
    bool m_closing = false;
};
