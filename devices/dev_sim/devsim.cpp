#include "devices/dev_sim/devsim.h"

#include "devices/dev_sim/devsimdlg.h"

#include <wx/config.h>
#include <wx/intl.h>

namespace
{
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
    m_blocks = 0;
    m_time = 0.0;
    m_blockEnd = std::chrono::steady_clock::now();
    return true;
}

void cDeviceSim::Close()
{
    FreeData();
    StopOutput();
    m_opened = false;
}

bool cDeviceSim::IsMyDevice(const wxString& path)
{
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
    return true;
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
    for (sOutputParams& output : m_outputs)
        output.On = false;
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
    for (int input = 0; input < kInputs; ++input)
        config->Write(wxString::Format("Sensitivity%d", input + 1), m_sensitivity[input]);
}

bool cDeviceSim::LoadSettings(wxConfigBase* config)
{
    if (!config)
        return false;
    m_failBlock = static_cast<int>(config->ReadLong("FailBlock", 0));
    m_reportLength = static_cast<int>(config->ReadLong("ReportLength", 0));
    m_reportFreq1 = config->ReadDouble("ReportFreq1", 0.0);
    m_deviceId = config->Read("DeviceId", wxString());
    for (int input = 0; input < kInputs; ++input)
        m_sensitivity[input] =
            config->ReadDouble(wxString::Format("Sensitivity%d", input + 1), kDefaultSensitivity);
    return true;
}

void cDeviceSim::FreeData()
{
    m_waveBuffers.clear();
    m_spectrumBuffers.clear();
    m_waveforms.clear();
    m_spectra.clear();
}
