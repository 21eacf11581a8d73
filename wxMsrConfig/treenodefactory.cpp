/*
 * Passes the plug-in's file name and export name on to the loader base.
 */
#include "wxMsrConfig/treenodefactory.h"

wxTreeNodeBaseFactory::wxTreeNodeBaseFactory(const std::string& file)
    : DLLFactory(file.c_str(), "wxTreeNodeBaseFactory")
{
}
