/*
 * Runs the simulator's life around its blocks: opening and closing, sensitivities, generator
 * outputs, settings and the shaker file. SetOutput and StopOutput store the drive under the output
 * lock and pass it on to the shaker file, and Acquire later copies output 0 from the same array.
 * Open resets the counters of a run but leaves the settings, so these may be loaded before it.
 * Close releases the last block and switches the outputs off.
 */
#include "devices/dev_sim/devsim.h"

#include "devices/dev_sim/devsimdlg.h"

#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/intl.h>

#include <locale.h>

#include <cstdio>
#include <cstring>

namespace
{
// Also stands in for a missing key in LoadSettings, so an input never saved reads the same as in a
// new device.
constexpr double kDefaultSensitivity = 100.0;
}

cDeviceSim::cDeviceSim()
{
    for (double& sensitivity : m_sensitivity)
        sensitivity = kDefaultSensitivity;
}

cDeviceSim::~cDeviceSim() = default;

bool cDeviceSim::Open()
{
    m_opened = true;
    m_lastMessage.clear();
    // Acquire raises this before it compares it with the block set to fail, so the count begins
    // anew with each Open.
    m_blocks = 0;
    m_time = 0.0;
    m_blockEnd = std::chrono::steady_clock::now();
    return true;
}

void cDeviceSim::Close()
{
    FreeData();
    // Also writes "0 0" to the shaker file if one is set, so its reader sees the vibration end
    // with the device.
    StopOutput();
    m_opened = false;
}

bool cDeviceSim::IsMyDevice(const wxString& path)
{
    // An empty id would be found in every path, hence the first test.
    return !m_deviceId.empty() && path.Lower().Contains(m_deviceId.Lower());
}

wxString cDeviceSim::GetName()
{
    return "Simulator";
}

wxString cDeviceSim::GetInfo()
{
    if (!m_opened)
        return GetName();
    return wxString::Format(_("%s, %d inputs, %d outputs"), GetName(), kInputs, kOutputs);
}

int cDeviceSim::ShowSetup(wxWindow* parent, sMeasParams* params)
{
    DevSimDlg dialog(parent, params);
    return dialog.ShowModal();
}

bool cDeviceSim::GetInputText(int index, wxString& text)
{
    if (index < 0 || index >= kInputs)
        return false;
    // Input 0 is given as 100 Hz even while output 0 drives it at another frequency.
    text = wxString::Format(_("Sine %g Hz"), InputFrequency(index));
    return true;
}

bool cDeviceSim::GetInputValue(int index, double* value)
{
    if (index < 0 || index >= kInputs || !value)
        return false;
    *value = m_sensitivity[index];
    return true;
}

bool cDeviceSim::SetInputValue(int index, double* value)
{
    if (index < 0 || index >= kInputs || !value)
        return false;
    m_sensitivity[index] = *value;
    return true;
}

bool cDeviceSim::SetOutput(int channel, sOutputParams* params)
{
    if (channel < 0 || channel >= kOutputs || !params)
        return false;
    const std::lock_guard<std::mutex> guard(m_outputLock);
    m_outputs[channel] = *params;
    // Called with the lock held, as WriteShaker does not take it and a std::mutex must not be
    // locked twice by one thread.
    if (channel == 0)
        WriteShaker();
    return true;
}

void cDeviceSim::SetShaker(double gain, const wxString& file)
{
    // Gain and path change together, so WriteShaker cannot combine a new gain with an old file.
    const std::lock_guard<std::mutex> guard(m_outputLock);
    m_shakerGain = gain;
    m_shakerFile = file;
}

void cDeviceSim::WriteShaker() const
{
    if (m_shakerFile.empty())
        return;
    const sOutputParams& drive = m_outputs[0];
    // With a gain of 20, an output of 0.5 V at 80 Hz is written as "10 80".
    const double acceleration = drive.On ? drive.Ampl * m_shakerGain : 0.0;
    char line[64];
    // The C notation for the instrument that reads it, whatever the locale; whole at once for a reader that
    // opens it meanwhile.
    const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t old = uselocale(c);
    // 17 digits bring a double back exactly. A number takes at most 24 characters, so two with
    // blank, newline and NUL need 51 of the 64.
    std::snprintf(line, sizeof line, "%.17g %.17g\n", acceleration, drive.On ? drive.Freq : 0.0);
    uselocale(old);
    freelocale(c);
    const wxString temporary = m_shakerFile + ".new";
    {
        // The inner block closes the file before the rename. A failed open or write returns early
        // and leaves the previous file in place.
        wxFFile out(temporary, "w");
        if (!out.IsOpened() || !out.Write(line, std::strlen(line)))
            return;
    }
    wxRenameFile(temporary, m_shakerFile, true);
}

bool cDeviceSim::GetOutput(int channel, sOutputParams* params)
{
    if (channel < 0 || channel >= kOutputs || !params)
        return false;
    const std::lock_guard<std::mutex> guard(m_outputLock);
    *params = m_outputs[channel];
    return true;
}

bool cDeviceSim::StopOutput()
{
    const std::lock_guard<std::mutex> guard(m_outputLock);
    // Only the switch is cleared; amplitude and frequency stay readable through GetOutput.
    for (sOutputParams& output : m_outputs)
        output.On = false;
    WriteShaker();
    return true;
}

void cDeviceSim::SaveSettings(wxConfigBase* config)
{
    if (!config)
        return;
    config->Write("FailBlock", m_failBlock);
    config->Write("ReportLength", m_reportLength);
    config->Write("ReportFreq1", m_reportFreq1);
    config->Write("DeviceId", m_deviceId);
    config->Write("ShakerGain", m_shakerGain);
    config->Write("ShakerFile", m_shakerFile);
    for (int input = 0; input < kInputs; ++input)
        config->Write(wxString::Format("Sensitivity%d", input + 1), m_sensitivity[input]);
}

bool cDeviceSim::LoadSettings(wxConfigBase* config)
{
    if (!config)
        return false;
    // A missing key sets its default and does not keep the present value. The names must match
    // those in SaveSettings.
    m_failBlock = static_cast<int>(config->ReadLong("FailBlock", 0));
    m_reportLength = static_cast<int>(config->ReadLong("ReportLength", 0));
    m_reportFreq1 = config->ReadDouble("ReportFreq1", 0.0);
    m_deviceId = config->Read("DeviceId", wxString());
    SetShaker(config->ReadDouble("ShakerGain", 0.0), config->Read("ShakerFile", wxString()));
    for (int input = 0; input < kInputs; ++input)
        m_sensitivity[input] =
            config->ReadDouble(wxString::Format("Sensitivity%d", input + 1), kDefaultSensitivity);
    return true;
}

void cDeviceSim::FreeData()
{
    // The pointer lists refer into these buffers, so all four go together. Pointers fetched
    // earlier from GetWaveforms or GetSpectra are invalid afterwards.
    m_waveBuffers.clear();
    m_spectrumBuffers.clear();
    m_waveforms.clear();
    m_spectra.clear();
}
