// Route collector modules as the main program loads them: through the plug-in loader by the export
// "wxDeviceMBaseFactory", the collector deleted before its module.
#pragma once

#include "devices/route/devicembase.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>

#include <memory>

class CollectorLoader : public DLLFactory<FactoryBase<wxDeviceMBase>>
{
public:
    explicit CollectorLoader(const char* file) : DLLFactory(file, "wxDeviceMBaseFactory") {}
    wxDeviceMBase* CreateObject() { return CreateFromFactory(); }
};

// The module base of folder with one collector made from it; the collector goes first.
class LoadedCollector
{
public:
    LoadedCollector(const char* folder, const char* base)
    {
        SetProgramFolder(folder);
        m_loader = std::make_unique<CollectorLoader>(MakePluginFileName(base).c_str());
        if (m_loader->IsOk())
            m_collector.reset(m_loader->CreateObject());
    }
    ~LoadedCollector() { m_collector.reset(); }
    LoadedCollector(const LoadedCollector&) = delete;
    LoadedCollector& operator=(const LoadedCollector&) = delete;

    wxDeviceMBase* get() const { return m_collector.get(); }
    wxDeviceMBase* operator->() const { return m_collector.get(); }
    explicit operator bool() const { return m_collector != nullptr; }

private:
    std::unique_ptr<CollectorLoader> m_loader;
    std::unique_ptr<wxDeviceMBase> m_collector;
};
