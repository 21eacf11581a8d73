// A route collector plug-in of the program folder, loaded for one command: the loader of its module and
// the collector object made by the module's factory, the object released before the module.
#pragma once

#include "devices/route/devicembase.h"
#include "wxUtils/dllfactory.h"

#include <memory>

class wxDbDeviceM;

class wxCollectorLoader : public DLLFactory<FactoryBase<wxDeviceMBase>>
{
public:
    // fileName is a module file name of the program folder (wxDbDeviceM::GetPluginFileName).
    explicit wxCollectorLoader(const char* fileName);
    // A new collector owned by the caller, who deletes it before this loader; null when the module, its
    // export or its factory made none.
    wxDeviceMBase* CreateObject() const { return CreateFromFactory(); }
};

// The collector of a device row, with the loader that holds its module.
class wxLoadedCollector
{
public:
    explicit wxLoadedCollector(const wxDbDeviceM& device);
    ~wxLoadedCollector();
    wxLoadedCollector(const wxLoadedCollector&) = delete;
    wxLoadedCollector& operator=(const wxLoadedCollector&) = delete;

    // Null when the module, its export or the object is missing.
    wxDeviceMBase* Get() const { return m_collector.get(); }

private:
    std::unique_ptr<wxCollectorLoader> m_loader;
    std::unique_ptr<wxDeviceMBase> m_collector;
};
