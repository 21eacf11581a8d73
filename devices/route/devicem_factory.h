// The host's side of a route collector module: the loader that keeps the module and makes collectors
// through its "wxDeviceMBaseFactory" export, and one collector made for one command with its loader.
#pragma once

#include "devices/route/devicembase.h"
#include "wxUtils/dllfactory.h"

#include <memory>
#include <string>

class wxDeviceMBaseFactory : public DLLFactory<FactoryBase<wxDeviceMBase>>
{
public:
    // file is the module's file name in the program folder, as wxDbDeviceM::GetPluginFileName gives it.
    explicit wxDeviceMBaseFactory(const std::string& file);

    // A new collector owned by the caller, who deletes it before this loader; null when the module made none.
    wxDeviceMBase* CreateObject() { return CreateFromFactory(); }
};

// A collector and the loader of its module, released collector first. Empty when the module, its export
// or the object is missing; GetError then says which, for the host to report.
class wxDeviceMLoaded
{
public:
    explicit wxDeviceMLoaded(const std::string& file);
    ~wxDeviceMLoaded();
    wxDeviceMLoaded(const wxDeviceMLoaded&) = delete;
    wxDeviceMLoaded& operator=(const wxDeviceMLoaded&) = delete;

    wxDeviceMBase* get() const { return m_collector.get(); }
    wxDeviceMBase* operator->() const { return m_collector.get(); }
    wxDeviceMBase& operator*() const { return *m_collector; }
    explicit operator bool() const { return m_collector != nullptr; }
    const wxString& GetError() const { return m_loader->GetError(); }

private:
    std::unique_ptr<wxDeviceMBaseFactory> m_loader;
    std::unique_ptr<wxDeviceMBase> m_collector;
};
