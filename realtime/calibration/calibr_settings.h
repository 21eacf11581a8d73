// The settings of the calibration and check dialogs that both keep in the ini's group "Calibr", and the
// device under test's own settings.
#pragma once

#include "realtime/calibration/calibr_run.h"

class wxConfigBase;
class wxWindow;

// The settings of group "Calibr" that the calibration and check dialogs share: the dialog's position, the
// block length, the rates, the generator's volts per m/s^2 RMS and the deviation limits.
struct sCalibrSettings
{
    long length = 8192;
    sCalibrRates rates;
    double amplMult = 0.04;
    double errDacGood = 0.005;
    double errDacBad = 0.05;
    double errAdcGood = 0.05;

    // The dialog moved to ("X", "Y"); the configuration's path is "/Calibr" meanwhile.
    void Load(wxConfigBase* config, wxWindow& dialog);
    void Save(wxConfigBase* config, const wxWindow& dialog) const;
};

// The device's own settings in its group of "Devices", the main window's group for a device of its name.
void LoadDeviceSettings(wxConfigBase* config, cDeviceBase& device);
void SaveDeviceSettings(wxConfigBase* config, cDeviceBase& device);
