// Report reader modules as the machine node loads them: through the plug-in loader by the export of the
// reader's kind, the reader deleted before its module; and the reports an alignment reader lists.
#pragma once

#include "RotorNode/records/centering_data.h"
#include "devices/report/offroutedevice_factory.h"
#include "wxUtils/program_folder.h"

#include <algorithm>
#include <memory>
#include <vector>

// One reader of interface I made through the host's loader Factory from the module base of folder; empty
// (loader->GetError says why) when the module, its export or the object is missing.
template <class Factory, class I>
struct LoadedReader
{
    LoadedReader(const char* folder, const char* base)
    {
        SetProgramFolder(folder);
        loader = std::make_unique<Factory>(MakePluginFileName(base));
        if (loader->IsOk())
            reader.reset(loader->CreateObject());
    }
    ~LoadedReader() { reader.reset(); }
    LoadedReader(const LoadedReader&) = delete;
    LoadedReader& operator=(const LoadedReader&) = delete;

    explicit operator bool() const { return reader != nullptr; }
    I* operator->() const { return reader.get(); }
    I& operator*() const { return *reader; }

    std::unique_ptr<Factory> loader;
    std::unique_ptr<I> reader;
};

using LoadedOffrouteReader = LoadedReader<wxDeviceOffrouteBaseFactory, wxDeviceOffrouteBase>;
using LoadedBalancingReader = LoadedReader<wxDeviceBalancingBaseFactory, wxDeviceBalancingBase>;
using LoadedCenteringReader = LoadedReader<wxDeviceCenteringBaseFactory, wxDeviceCenteringBase>;

// Copies of the reports an alignment reader lists, in its order; a copy that fails stays freshly constructed.
inline std::vector<sCenteringData> ListedReports(wxDeviceCenteringBase& reader)
{
    std::vector<sCenteringData> records(static_cast<std::size_t>(std::max(reader.GetCount(), 0)));
    for (std::size_t i = 0; i < records.size(); ++i)
        reader.GetRecord(static_cast<int>(i), records[i]);
    return records;
}
