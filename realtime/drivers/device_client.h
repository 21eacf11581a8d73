// One loaded device driver of the real-time program: the library with its device object, and the
// measurement parameters the driver was last used with, kept in the driver's group of the configuration
// (named after the device) under "Devices".
#pragma once

#include "realtime/drivers/device_owner.h"

#include <wx/clntdata.h>
#include <wx/string.h>

#include <memory>

class wxConfigBase;

class wxDeviceClientData : public wxClientData
{
public:
    // Loads the driver from the module file of the program folder and, when it makes a device, reads the
    // device's group below the current path of the process configuration (the caller stands on
    // "Devices"): the measurement parameters, the channels "Chan1", "Chan2", ... as long as they exist, and
    // the device's own keys. Without a device the object stays empty, for the caller to delete.
    explicit wxDeviceClientData(const wxString& file);
    ~wxDeviceClientData() override;

    // Rewrites the device's group below the current path: "Dll" (the module's base name), the parameters,
    // the channel groups and the device's own keys. Nothing without a device.
    void Save();

    const wxString& GetPath() const { return m_path; }
    // Null when the library, its export or the device is missing (the reason in GetError).
    cDeviceBase* GetDevice() const { return m_driver->Get(); }
    wxString GetError() const { return m_driver->GetError(); }
    sMeasParams& GetParams() { return m_params; }

private:
    void Load(wxConfigBase* config);

    wxString m_path;
    std::unique_ptr<cDeviceBaseImpl> m_driver;
    sMeasParams m_params;
};
