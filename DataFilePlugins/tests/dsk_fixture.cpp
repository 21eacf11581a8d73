/*
 * Sets the program folder before building the loader of a reader module, whose file name comes
 * from its base name.
 */
#include "DataFilePlugins/tests/dsk_fixture.h"

#include "wxUtils/program_folder.h"

std::unique_ptr<DL_PluginLoader> LoadDataFilePlugin(const std::string& base)
{
    SetProgramFolder(KESTRON_PROGRAM_DIR);
    return std::make_unique<DL_PluginLoader>(MakePluginFileName(base).c_str(), "DL_PluginFactory");
}

std::unique_ptr<DL_PluginLoader> LoadDskPlugin()
{
    return LoadDataFilePlugin("DL_Dsk");
}
