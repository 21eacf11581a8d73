// The root under which the disk layer reads sysfs and the mount table and finds udisksctl: "/" on the
// machine, a folder holding copies of them in the tests.
#pragma once

#include <string>

// The environment variable that names another root; unset or empty: "/".
constexpr const char* kDiskRootVariable = "KESTRON_DISK_ROOT";

// The root with no trailing "/" ("" for the machine's own), so root + "/sys" is the sysfs folder.
std::string DiskRoot();
