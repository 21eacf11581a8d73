/*
 * Both constructors hand PluginOwner a module file and its factory's export name.
 */
#include "realtime/frame/data_owners.h"

DL_PluginImpl::DL_PluginImpl(const std::string& file) : PluginOwner(file, "DL_PluginFactory")
{
}

DLMS_BaseImpl::DLMS_BaseImpl(const std::string& file) : PluginOwner(file, "DLMS_BaseFactory")
{
}
