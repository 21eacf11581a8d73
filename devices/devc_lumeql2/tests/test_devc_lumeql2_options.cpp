// The LUMEQ-L-II reader's options through the module: the port dialog over a copy of its settings, taken
// on OK and dropped on Cancel.

#include "devices/serial/comportdlg.h"
#include "testsupport/reader_loader.h"

#include "testsupport/dialogs.h"
#include "testsupport/memory_config.h"

#include <gtest/gtest.h>
#include <wx/choice.h>

#include <vector>

namespace
{
TEST(LumeqLOptions, OkTakesTheDialogsSettingsCancelKeepsThem)
{
    MemoryConfig config(wxString(), "/LUMEQ-L-II");
    LoadedCenteringReader reader(KESTRON_PROGRAM_DIR, "devc_lumeql2");
    ASSERT_TRUE(reader) << reader.loader->GetError();
    reader->LoadSettings();
    std::vector<wxString> titles;
    for (const auto& [title, confirm] :
         {std::pair<const char*, bool>{"", false}, {"Configure KESTRON MX-L", true}})
    {
        WhenModal<wxComPortDlg>(
            [&, confirm = confirm](wxComPortDlg* dialog)
            {
                ASSERT_NE(dialog, nullptr);
                titles.push_back(dialog->GetTitle());
                // No port of this machine is chosen: OK keeps the stored one.
                dialog->GetPortChoice()->SetSelection(wxNOT_FOUND);
                dialog->GetRateChoice()->SetStringSelection("9600");
                if (confirm)
                    ClickButton(*dialog, wxID_OK);
            });
        EXPECT_EQ(reader->ShowOptions(nullptr, title), confirm) << title;
        EXPECT_EQ(reader->GetLocation(), confirm ? "COM1,9600,None,8,0" : "COM1,19200,None,8,0");
    }
    EXPECT_EQ(titles, (std::vector<wxString>{"Port properties ", "Configure KESTRON MX-L"}));
}
} // namespace
