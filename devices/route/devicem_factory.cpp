#include "devices/route/devicem_factory.h"

wxDeviceMBaseFactory::wxDeviceMBaseFactory(const std::string& file)
    : DLLFactory(file.c_str(), "wxDeviceMBaseFactory")
{
}

wxDeviceMLoaded::wxDeviceMLoaded(const std::string& file)
    : m_loader(std::make_unique<wxDeviceMBaseFactory>(file))
{
    if (m_loader->IsOk())
        m_collector.reset(m_loader->CreateObject());
}

wxDeviceMLoaded::~wxDeviceMLoaded()
{
    // The collector's destructor is code of the module the loader frees.
    m_collector.reset();
}
