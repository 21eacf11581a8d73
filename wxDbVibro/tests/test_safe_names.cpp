// Names from the database that become file names: one path component.

#include "wxDbVibro/files/safe_path.h"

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
} // namespace
