/*
 * Reads the variable anew on each call; "/" and unset both give "".
 */
#include "platform/disks/disk_root.h"

#include <cstdlib>

std::string DiskRoot()
{
    const char* root = std::getenv(kDiskRootVariable);
    std::string text = root ? root : "";
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}
