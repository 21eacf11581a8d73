/*
 * Ties one driver to its stored settings: construction loads the driver and, if that yields a
 * device, reads its measurement parameters, and Save writes them back. Both work in a group named
 * after the device below the configuration's current path, so the caller must stand at the same
 * path each time. The device handles its own keys last, inside that group.
 */
#include "realtime/drivers/device_client.h"

#include <wx/config.h>

wxDeviceClientData::wxDeviceClientData(const wxString& file)
    : m_path(file), m_driver(std::make_unique<cDeviceBaseImpl>(file.ToStdString()))
{
    wxConfigBase* config = wxConfigBase::Get();
    // Load uses the device for the group name and its own settings, so it must not run without
    // one.
    if (GetDevice() && config)
        Load(config);
}

wxDeviceClientData::~wxDeviceClientData() = default;

void wxDeviceClientData::Load(wxConfigBase* config)
{
    cDeviceBase* device = GetDevice();
    const wxConfigPathChanger inGroup(config, device->GetName() + "/");
    // A fresh record supplies the value for each key that is missing, so a first run starts from
    // the defaults.
    const sMeasParams defaults;
    m_params.Mode = static_cast<std::int32_t>(config->ReadLong("Mode", defaults.Mode));
    m_params.Sync = config->ReadBool("Sync", defaults.Sync);
    m_params.Freq1 = config->ReadDouble("Freq1", defaults.Freq1);
    m_params.Freq2 = config->ReadDouble("Freq2", defaults.Freq2);
    m_params.Length = static_cast<std::int32_t>(config->ReadLong("Length", defaults.Length));
    m_params.Navg = static_cast<std::int32_t>(config->ReadLong("Navg", defaults.Navg));
    // The first gap ends the list: with "Chan1" and "Chan3" stored, only "Chan1" is read.
    for (int k = 1;; ++k)
    {
        const wxString channel = wxString::Format("Chan%d", k);
        if (!config->HasGroup(channel))
            break;
        const wxConfigPathChanger inChannel(config, channel + "/");
        const wxString avs = config->Read("AVS", "A");
        m_params.AddChannel(static_cast<std::int32_t>(config->ReadLong("ChNum", 0)),
                            config->ReadDouble("Ampl", 0.0),
                            avs.empty() ? 'A' : static_cast<char>(avs[0].GetValue()));
    }
    // Called while inGroup still holds, so the device reads its keys from its own group, not from
    // the caller's path.
    device->LoadSettings(config);
}

void wxDeviceClientData::Save()
{
    cDeviceBase* device = GetDevice();
    wxConfigBase* config = wxConfigBase::Get();
    if (!device || !config)
        return;
    const wxString name = device->GetName();
    // Clears leftovers before the group is entered: going from four channels to two would
    // otherwise keep "Chan3" and "Chan4". The device's own keys go too, which is why SaveSettings
    // has to follow below.
    config->DeleteGroup(name);
    const wxConfigPathChanger inGroup(config, name + "/");
    // Load does not read this key; the file name comes in through the constructor.
    config->Write("Dll", wxString(StripPluginFileName(m_path.ToStdString())));
    config->Write("Mode", static_cast<long>(m_params.Mode));
    config->Write("Sync", m_params.Sync);
    config->Write("Freq1", m_params.Freq1);
    config->Write("Freq2", m_params.Freq2);
    config->Write("Length", static_cast<long>(m_params.Length));
    config->Write("Navg", static_cast<long>(m_params.Navg));
    for (size_t k = 0; k < m_params.Chans.size(); ++k)
    {
        const sMeasChannel& channel = m_params.Chans[k];
        const wxConfigPathChanger inChannel(config, wxString::Format("Chan%d/", static_cast<int>(k + 1)));
        config->Write("ChNum", static_cast<long>(channel.ChNum));
        config->Write("Ampl", channel.Ampl);
        config->Write("AVS", wxString(channel.AVS));
    }
    device->SaveSettings(config);
}
