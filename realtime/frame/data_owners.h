// The owners of one data-file reader ("DL_*" modules, export "DL_PluginFactory") and of one measurement-set
// plug-in ("DLMS_*" modules, export "DLMS_BaseFactory") of the program folder.
#pragma once

#include "DataFileMSPlugins/dlms_base.h"
#include "DataFilePlugins/dl_plugin.h"
#include "realtime/drivers/plugin_owner.h"

class DL_PluginImpl : public PluginOwner<DL_Plugin>
{
public:
    explicit DL_PluginImpl(const std::string& file);
};

class DLMS_BaseImpl : public PluginOwner<DLMS_Base>
{
public:
    explicit DLMS_BaseImpl(const std::string& file);
};
