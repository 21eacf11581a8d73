// The host's side of report reader modules: one loader per factory export, each keeping the module and
// making readers of its kind.
#pragma once

#include "devices/report/offroutedevicebase.h"
#include "wxUtils/dllfactory.h"

#include <string>

// The module of file (its name in the program folder) and its export of readers of interface I.
template <class I>
class OffrouteReaderFactory : public DLLFactory<FactoryBase<I>>
{
public:
    OffrouteReaderFactory(const std::string& file, const char* exportName)
        : DLLFactory<FactoryBase<I>>(file.c_str(), exportName)
    {
    }

    // A new reader owned by the caller, who deletes it before this loader; null when the module made none.
    I* CreateObject() { return this->CreateFromFactory(); }
};

class wxDeviceOffrouteBaseFactory : public OffrouteReaderFactory<wxDeviceOffrouteBase>
{
public:
    explicit wxDeviceOffrouteBaseFactory(const std::string& file)
        : OffrouteReaderFactory(file, kOffrouteReaderExport)
    {
    }
};

class wxDeviceBalancingBaseFactory : public OffrouteReaderFactory<wxDeviceBalancingBase>
{
public:
    explicit wxDeviceBalancingBaseFactory(const std::string& file)
        : OffrouteReaderFactory(file, kBalancingReaderExport)
    {
    }
};

class wxDeviceCenteringBaseFactory : public OffrouteReaderFactory<wxDeviceCenteringBase>
{
public:
    explicit wxDeviceCenteringBaseFactory(const std::string& file)
        : OffrouteReaderFactory(file, kCenteringReaderExport)
    {
    }
};
