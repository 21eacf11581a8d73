#include "wxUtils/settingsui.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

namespace
{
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
    const wxVariant count = wxSettingsUI::GetValue("Count", config.get());
    EXPECT_EQ(count.GetType(), "string");
    EXPECT_TRUE(count.GetName().empty());
    EXPECT_TRUE(wxSettingsUI::GetValue("Empty", config.get()).IsNull());
    EXPECT_TRUE(wxSettingsUI::GetValue("Missing", config.get()).IsNull());
    EXPECT_TRUE(wxSettingsUI::GetValue("Lost", config.get()).IsNull());
    EXPECT_EQ(config->GetPath(), "");
}

TEST(SettingsValue, NullConfigurationMeansTheProcessOne)
{
    wxConfigBase* previous = wxConfigBase::Set(Config("[SettingsUI]\nStickyOnBorders=False\n").release());
    EXPECT_FALSE(wxSettingsUI::GetValue("StickyOnBorders").GetBool());
    EXPECT_TRUE(wxSettingsUI::GetValue("TransparenceOnMove").IsNull());
    delete wxConfigBase::Set(previous); // Set hands back the old one
}
