// Route collector modules as the main program loads them: through the plug-in loader by the export
// "wxDeviceMBaseFactory", the collector deleted before its module.
#pragma once

#include "devices/route/devicem_factory.h"
#include "wxUtils/program_folder.h"

// The module base of folder with one collector made from it.
class LoadedCollector : public wxDeviceMLoaded
{
public:
    LoadedCollector(const char* folder, const char* base) : wxDeviceMLoaded(Prepare(folder, base)) {}

private:
    static std::string Prepare(const char* folder, const char* base)
    {
        SetProgramFolder(folder);
        return MakePluginFileName(base);
    }
};
