// Names from the database that become file names: one path component, and the plug-in file name form.

#include "wxDbVibro/plugin_name.h"
#include "wxDbVibro/safe_path.h"

#include <gtest/gtest.h>

namespace
{
TEST(SafePathComponent, KeepsNamesAndNeutralisesSeparators)
{
    EXPECT_EQ(SafePathComponent("RESOURCE"), "RESOURCE");
    EXPECT_EQ(SafePathComponent("../etc/passwd"), ".._etc_passwd");
    EXPECT_EQ(SafePathComponent(".."), "_..");
    EXPECT_EQ(SafePathComponent(""), "_");
    EXPECT_EQ(SafePathComponent(wxString::FromUTF8("Ра\\бота")), wxString::FromUTF8("Ра_бота"));
}
TEST(MakePluginFileName, AppendsTheLetterUAndTheModuleExtension)
{
    EXPECT_EQ(MakePluginFileName("RotorNode"), "RotorNodeu.so");
    EXPECT_EQ(MakePluginFileName("devm_rsk"), "devm_rsku.so");
    // A stored name never leads out of the program folder.
    EXPECT_EQ(MakePluginFileName("../../tmp/evil"), ".._.._tmp_evilu.so");
    EXPECT_EQ(MakePluginFileName(""), "u.so");
}
} // namespace
