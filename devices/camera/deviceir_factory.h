// The host's side of camera plug-ins: the loader of a camera module and its export "wxDeviceIRBaseFactory",
// keeping the module and making camera objects.
#pragma once

#include "devices/camera/deviceirbase.h"
#include "wxUtils/dllfactory.h"

#include <string>

class wxDeviceIRBaseFactory : public DLLFactory<FactoryBase<wxDeviceIRBase>>
{
public:
    // file: the module's name in the program folder (MakePluginFileName of the devices row's Driver).
    explicit wxDeviceIRBaseFactory(const std::string& file)
        : DLLFactory<FactoryBase<wxDeviceIRBase>>(file.c_str(), kCameraExport)
    {
    }

    // A new camera in the closed state, owned by the caller, who deletes it before this loader; null when
    // the module made none.
    wxDeviceIRBase* CreateObject() { return CreateFromFactory(); }
};
