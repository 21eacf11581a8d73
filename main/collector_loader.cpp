#include "main/collector_loader.h"

#include "wxDbVibro/routes/db_resource.h"

wxCollectorLoader::wxCollectorLoader(const char* fileName) : DLLFactory(fileName, "wxDeviceMBaseFactory")
{
}

wxLoadedCollector::wxLoadedCollector(const wxDbDeviceM& device)
    : m_loader(std::make_unique<wxCollectorLoader>(device.GetPluginFileName().utf8_str()))
{
    if (m_loader->IsOk())
        m_collector.reset(m_loader->CreateObject());
}

wxLoadedCollector::~wxLoadedCollector()
{
    // The collector's destructor is code of the module the loader frees.
    m_collector.reset();
    m_loader.reset();
}
