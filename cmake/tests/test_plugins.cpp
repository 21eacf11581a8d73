// Every plug-in module of the build, as the list of kestron_check_plugins names them: loaded through the
// plug-in loader by each family export it has, one object made and deleted before its loader; a library
// of functions has each of its exports found.

#include "DataFileMSPlugins/dlms_base.h"
#include "DataFileMSPlugins/wxconfbase.h"
#include "DataFilePlugins/dl_plugin.h"
#include "RotorNode/nodebase/treenodebase.h"
#include "devices/camera/deviceirbase.h"
#include "devices/online/devicebase.h"
#include "devices/report/offroutedevicebase.h"
#include "devices/route/devicembase.h"
#include "testsupport/memory_config.h"
#include "testsupport/test_plugin.h"
#include "wxUtils/dllfactory.h"
#include "wxUtils/program_folder.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Plugin
{
    std::string folder;
    std::string file;
    // The factory function first.
    std::vector<std::string> exports;
};

void PrintTo(const Plugin& plugin, std::ostream* out)
{
    *out << plugin.file;
}

std::vector<Plugin> ReadPlugins()
{
    std::vector<Plugin> plugins;
    std::ifstream list(KESTRON_PLUGIN_LIST);
    std::string line;
    while (std::getline(list, line))
    {
        std::istringstream fields(line);
        std::string path;
        if (!(fields >> path))
            continue;
        const wxFileName name(path);
        Plugin plugin{name.GetPath().ToStdString(), name.GetFullName().ToStdString(), {}};
        for (std::string symbol; fields >> symbol;)
            plugin.exports.push_back(symbol);
        plugins.push_back(plugin);
    }
    return plugins;
}

// A host's loader of interface I, bound to the export it is given.
template <class I>
class Loader : public DLLFactory<FactoryBase<I>>
{
public:
    Loader(const std::string& file, const std::string& exportName)
        : DLLFactory<FactoryBase<I>>(file.c_str(), exportName.c_str())
    {
    }
    I* CreateObject() { return this->CreateFromFactory(); }
};

template <class I>
void MakeOne(const Plugin& plugin, const std::string& exportName)
{
    SCOPED_TRACE(exportName);
    Loader<I> loader(plugin.file, exportName);
    ASSERT_TRUE(loader.IsOk()) << loader.GetError();
    std::unique_ptr<I> object(loader.CreateObject());
    EXPECT_NE(object, nullptr) << loader.GetError();
}

// The families by their factory export, each with the interface its hosts make objects of.
const std::map<std::string, std::function<void(const Plugin&, const std::string&)>>& Families()
{
    static const std::map<std::string, std::function<void(const Plugin&, const std::string&)>> families = {
        {"wxTreeNodeBaseFactory", MakeOne<wxTreeNodeBase>},
        {"wxDeviceMBaseFactory", MakeOne<wxDeviceMBase>},
        {"cDeviceBaseFactory", MakeOne<cDeviceBase>},
        {"wxDeviceOffrouteBaseFactory", MakeOne<wxDeviceOffrouteBase>},
        {"wxDeviceBalancingBaseFactory", MakeOne<wxDeviceBalancingBase>},
        {"wxDeviceCenteringBaseFactory", MakeOne<wxDeviceCenteringBase>},
        {"wxDeviceIRBaseFactory", MakeOne<wxDeviceIRBase>},
        {"DL_PluginFactory", MakeOne<DL_Plugin>},
        {"DLMS_BaseFactory", MakeOne<DLMS_Base>},
        {"wxConfBaseFactory", MakeOne<wxConfBase>},
        {"wxTestPluginBaseFactory", MakeOne<wxTestPluginBase>},
    };
    return families;
}

// Libraries whose hosts call plain functions by name: the computation library, the setup check.
class FunctionLibrary : public DLLManager
{
public:
    explicit FunctionLibrary(const std::string& file) : DLLManager(file.c_str()) {}
    using DLLManager::FindExport;
};

const std::map<std::string, const char*> kFunctionLibraries = {
    {"comp_1.so", "CompRMS_F1_F2"}, {"DbPrecheck.so", "EntryPoint1_5"}, {"user_functions.so", "EchoFirst"}};

class EveryPlugin : public ::testing::TestWithParam<Plugin>
{
protected:
    // Collectors and devices read their settings from the process configuration: one in memory.
    MemoryConfig config;
};

TEST_P(EveryPlugin, LoadsAndMakesOneObject)
{
    const Plugin& plugin = GetParam();
    ASSERT_FALSE(plugin.exports.empty());
    SetProgramFolder(plugin.folder);
    if (Families().count(plugin.exports.front()))
    {
        // A module may serve several families, one export each (the disk instrument's collector and
        // report readers).
        for (const std::string& symbol : plugin.exports)
        {
            const auto family = Families().find(symbol);
            if (family != Families().end())
                family->second(plugin, symbol);
        }
        return;
    }
    const auto functions = kFunctionLibraries.find(plugin.file);
    ASSERT_NE(functions, kFunctionLibraries.end())
        << plugin.file << ": no family for the export " << plugin.exports.front() << "; add it to this test";
    EXPECT_EQ(plugin.exports.front(), functions->second);
    FunctionLibrary library(plugin.file);
    ASSERT_TRUE(library.IsOk()) << library.GetError();
    for (const std::string& symbol : plugin.exports)
        EXPECT_NE(library.FindExport(symbol.c_str()), nullptr) << symbol;
}

TEST(PluginList, HoldsTheProgramsModules)
{
    std::vector<std::string> files;
    for (const Plugin& plugin : ReadPlugins())
        files.push_back(plugin.file);
    for (const char* file : {"RotorNodeu.so", "PlantNodeu.so", "devb_qt5810u.so", "devm_rsku.so",
                             "dev_qt5810u.so", "DL_Dsku.so", "DLMS_Packu.so", "comp_1.so", "DbPrecheck.so",
                             "devIR_hxfileu.so", "devIR_thermapiu.so", "devIR_irsdku.so"})
        EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << file;
}

std::string CaseName(const ::testing::TestParamInfo<Plugin>& info)
{
    std::string name = wxFileName(info.param.file).GetName().ToStdString();
    for (char& c : name)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Modules, EveryPlugin, ::testing::ValuesIn(ReadPlugins()), CaseName);
} // namespace
