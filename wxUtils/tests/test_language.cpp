// The start language named on a command line: known names, and the system default for none or an unknown.
#include "wxUtils/language.h"

#include <gtest/gtest.h>
#include <wx/intl.h>

TEST(StartLanguage, UnknownLanguageIsTheSystemLanguage)
{
    EXPECT_EQ(FindLanguageByName(""), wxLANGUAGE_DEFAULT);
    EXPECT_EQ(FindLanguageByName("xx_nosuch"), wxLANGUAGE_DEFAULT);
    EXPECT_EQ(FindLanguageByName("ru"), wxLANGUAGE_RUSSIAN);
    EXPECT_EQ(FindLanguageByName("en_GB"), wxLANGUAGE_ENGLISH_UK);
}
