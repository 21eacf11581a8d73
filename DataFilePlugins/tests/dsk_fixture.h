// Test support of the data-file reader tests: packing of binary records, and the host's loader of the .dsk
// plug-in module.
#pragma once

#include "DataFilePlugins/dl_plugin.h"
#include "wxUtils/dllfactory.h"

#include <cstring>
#include <memory>
#include <string>

// Appends the little-endian bytes of value.
template <class T>
void Put(std::string& bytes, T value)
{
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
}

// The host's loader, as the real-time program declares it.
class DL_PluginLoader : public DLLFactory<FactoryBase<DL_Plugin>>
{
public:
    DL_PluginLoader(const char* file, const char* exportName) : DLLFactory(file, exportName) {}
    DL_Plugin* CreateObject() { return CreateFromFactory(); }
};

// The DL_Dsku module of the program folder through its export DL_PluginFactory.
std::unique_ptr<DL_PluginLoader> LoadDskPlugin();

// A reader module of the program folder by its base name, through DL_PluginFactory.
std::unique_ptr<DL_PluginLoader> LoadDataFilePlugin(const std::string& base);
