/*
 * Builds configurations from text in memory and checks what the static readers of wxSettingsUI
 * return for them: raw variants, whole numbers, flags and doubles. The readers take entries from
 * the SettingsUI group below the configuration's current path and leave that path as it was.
 * GetValue answers null for a missing or empty entry, while the number readers fall back on the
 * caller's default, also when the text is no number. No page or dialog is created here.
 */
#include "testsupport/scoped_locale.h"
#include "wxUtils/settingsui.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

namespace
{
// The stream may die on return because wxFileConfig reads it to the end in its constructor.
std::unique_ptr<wxFileConfig> Config(const wxString& text)
{
    wxStringInputStream stream(text);
    return std::make_unique<wxFileConfig>(stream);
}
} // namespace

TEST(SettingsValue, StoredTextAsStringVariantMissingOrEmptyAsNull)
{
    auto config = Config("[SettingsUI]\nFlag=True\nCount=12\nRatio=0.25\nEmpty=\n[Other]\nLost=1\n");
    {
        // Relative to the current path: the reader sees /Other/SettingsUI, which is not there.
        const wxConfigPathChanger inOther(config.get(), "/Other/");
        EXPECT_TRUE(wxSettingsUI::GetValue("Flag", config.get()).IsNull());
    }
    EXPECT_TRUE(wxSettingsUI::GetValue("Flag", config.get()).GetBool());
    EXPECT_EQ(wxSettingsUI::GetValue("Count", config.get()).GetLong(), 12);
    EXPECT_DOUBLE_EQ(wxSettingsUI::GetValue("Ratio", config.get()).GetDouble(), 0.25);
    // The text 12 stays a string inside the variant; GetLong above converts it on request.
    const wxVariant count = wxSettingsUI::GetValue("Count", config.get());
    EXPECT_EQ(count.GetType(), "string");
    EXPECT_TRUE(count.GetName().empty());
    EXPECT_TRUE(wxSettingsUI::GetValue("Empty", config.get()).IsNull());
    EXPECT_TRUE(wxSettingsUI::GetValue("Missing", config.get()).IsNull());
    EXPECT_TRUE(wxSettingsUI::GetValue("Lost", config.get()).IsNull());
    EXPECT_EQ(config->GetPath(), "");
}

TEST(SettingsValue, NumbersAndFlagsWithTheirDefaults)
{
    auto config = Config("[SettingsUI]\nCount=12\nNegative=-3\nWord=x\nTail=12x\nEmpty=\nFlag=True\nOff=0\n");
    // The whole text has to be a number: 12x gives the default 7, not 12.
    const struct
    {
        const char* name;
        long value;
    } numbers[] = {{"Count", 12}, {"Negative", -3}, {"Word", 7}, {"Tail", 7}, {"Empty", 7}, {"Missing", 7}};
    for (const auto& n : numbers)
        EXPECT_EQ(wxSettingsUI::GetLong(n.name, 7, config.get()), n.value) << n.name;
    EXPECT_TRUE(wxSettingsUI::GetBool("Flag", false, config.get()));
    EXPECT_FALSE(wxSettingsUI::GetBool("Off", true, config.get()));
    EXPECT_TRUE(wxSettingsUI::GetBool("Missing", true, config.get()));
}

TEST(SettingsValue, NullConfigurationMeansTheProcessOne)
{
    // Set works with raw pointers and leaves the returned one to the caller, hence release here
    // and delete at the end.
    wxConfigBase* previous = wxConfigBase::Set(Config("[SettingsUI]\nStickyOnBorders=False\n").release());
    EXPECT_FALSE(wxSettingsUI::GetValue("StickyOnBorders").GetBool());
    EXPECT_TRUE(wxSettingsUI::GetValue("TransparenceOnMove").IsNull());
    delete wxConfigBase::Set(previous); // Set hands back the old one
}

// The settings page stores a number as its property shows it, in the user's notation; the reader takes the
// C notation first, so a value written by the program itself reads the same under every locale.
TEST(SettingsValue, DoublesInEitherNotationOrTheDefault)
{
    auto config = Config("[SettingsUI]\nWidth=0.01\nComma=0,5\nText=wide\nEmpty=\n");
    // Comma holds 0,5, which is no number in the C notation and gives 7, but reads as 0.5 once the
    // German locale is set.
    const struct
    {
        const char* name;
        double c;
        double german;
    } cases[] = {
        {"Width", 0.01, 0.01}, {"Comma", 7, 0.5}, {"Text", 7, 7}, {"Empty", 7, 7}, {"Missing", 7, 7},
    };
    for (const auto& row : cases)
        EXPECT_DOUBLE_EQ(wxSettingsUI::GetDouble(row.name, 7, config.get()), row.c) << row.name;
    const ScopedLocale german("de_DE.UTF-8");
    for (const auto& row : cases)
        EXPECT_DOUBLE_EQ(wxSettingsUI::GetDouble(row.name, 7, config.get()), row.german) << row.name;
}
