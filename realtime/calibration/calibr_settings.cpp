#include "realtime/calibration/calibr_settings.h"

#include "realtime/startup/config_number.h"

#include <wx/config.h>
#include <wx/window.h>

void sCalibrSettings::Load(wxConfigBase* config, wxWindow& dialog)
{
    const wxConfigPathChanger inGroup(config, "/Calibr/");
    dialog.Move(static_cast<int>(config->ReadLong("X", 0)), static_cast<int>(config->ReadLong("Y", 0)));
    length = config->ReadLong("Length", 8192);
    rates.low = ReadConfigNumber(config, "FreqLow", 8000);
    rates.middle = ReadConfigNumber(config, "FreqDef", 16000);
    rates.high = ReadConfigNumber(config, "FreqHigh", 32000);
    amplMult = ReadConfigNumber(config, "AmplMult", 0.04);
    errDacGood = ReadConfigNumber(config, "ErrDACgood", 0.005);
    errDacBad = ReadConfigNumber(config, "ErrDACbad", 0.05);
    errAdcGood = ReadConfigNumber(config, "ErrADCgood", 0.05);
}

void sCalibrSettings::Save(wxConfigBase* config, const wxWindow& dialog) const
{
    const wxConfigPathChanger inGroup(config, "/Calibr/");
    const wxPoint position = dialog.GetPosition();
    config->Write("X", position.x);
    config->Write("Y", position.y);
    config->Write("Length", length);
    WriteConfigNumber(config, "FreqLow", rates.low);
    WriteConfigNumber(config, "FreqDef", rates.middle);
    WriteConfigNumber(config, "FreqHigh", rates.high);
    WriteConfigNumber(config, "AmplMult", amplMult);
    WriteConfigNumber(config, "ErrDACgood", errDacGood);
    WriteConfigNumber(config, "ErrDACbad", errDacBad);
    WriteConfigNumber(config, "ErrADCgood", errAdcGood);
}

void LoadDeviceSettings(wxConfigBase* config, cDeviceBase& device)
{
    const wxConfigPathChanger inDevice(config, "/Devices/" + device.GetName() + "/");
    device.LoadSettings(config);
}

void SaveDeviceSettings(wxConfigBase* config, cDeviceBase& device)
{
    const wxConfigPathChanger inDevice(config, "/Devices/" + device.GetName() + "/");
    device.SaveSettings(config);
}
