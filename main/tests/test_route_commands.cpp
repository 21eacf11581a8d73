// When the main window offers its routes: the routes pane follows the routes switch of the settings page,
// and loading and unloading need it on and a default collector as well.
#include "main/route_commands.h"

#include "testsupport/memory_config.h"

#include <gtest/gtest.h>

TEST(RouteCommandRules, PaneAndTransferFollowTheStoredSettings)
{
    struct Case
    {
        const char* name;
        const char* settings;
        bool shown;
        bool transfer;
    };
    const Case cases[] = {
        {"nothing stored", "", true, false},
        {"a default collector", "Default collector=3\n", true, true},
        {"no default collector", "Default collector=0\nVibration=True\n", true, false},
        {"routes switched off", "Default collector=3\nVibration=False\n", false, false},
        {"an unreadable switch counts as on", "Default collector=3\nVibration=maybe\n", true, true},
        {"an unreadable collector counts as none", "Default collector=first\n", true, false},
    };
    for (const Case& c : cases)
    {
        const MemoryConfig config(wxString("[SettingsUI]\n") + c.settings);
        EXPECT_EQ(wxRouteCommands::IsListShown(), c.shown) << c.name;
        EXPECT_EQ(wxRouteCommands::IsTransferEnabled(), c.transfer) << c.name;
    }
}
