// The disk readers' options through the MX-6200 module: the disk settings dialog over the drive id, the
// report folder and the file mask, taken on OK and dropped on Cancel.

#include "devices/disk/devoptionsdlg.h"
#include "testsupport/reader_loader.h"

#include "testsupport/dialogs.h"
#include "testsupport/memory_config.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

namespace
{
TEST(MX6200Options, OkTakesTheFieldsCancelKeepsTheSettings)
{
    MemoryConfig config(wxString(), "/MX-6200");
    LoadedCenteringReader reader(KESTRON_PROGRAM_DIR, "devc_mx-6200");
    ASSERT_TRUE(reader) << reader.loader->GetError();
    reader->LoadSettings();
    for (bool confirm : {false, true})
    {
        wxString title;
        WhenModal<DevOptionsDlg>(
            [&](DevOptionsDlg* dialog)
            {
                ASSERT_NE(dialog, nullptr);
                title = dialog->GetTitle();
                EXPECT_EQ(dialog->GetField(0)->GetValue(), "MSD GO");
                dialog->GetField(1)->SetValue("export");
                dialog->GetField(2)->SetValue("*.rep");
                if (confirm)
                    ClickButton(*dialog, wxID_OK);
            });
        EXPECT_EQ(reader->ShowOptions(nullptr, "Configure KESTRON MX-6200"), confirm);
        EXPECT_EQ(title, "Configure KESTRON MX-6200");
        EXPECT_EQ(reader->GetLocation(), confirm ? "MSD GO:export\\*.rep" : "MSD GO:\\*.txt");
    }
}
} // namespace
