// The MX-6200 reader without its disk: the files the user picks are read in the order picked, and a
// cancelled choice reads nothing. The chooser is the reader's own, replaced here for the file dialog.

#include "devices/devc_mx-6200/devcentmx6200.h"
#include "devices/devc_mx-6200/tests/mx6200_reports.h"
#include "platform/disks/fake_disk_root.h"

#include "testsupport/memory_config.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

namespace
{
TEST(MX6200ChosenFiles, ReadInTheOrderChosen)
{
    FakeDiskRoot noDisk;
    MemoryConfig config(wxString(), "/MX-6200");
    TempFolder folder;
    TextReport report;
    for (const char* name : {"b", "a", "nopicture"})
    {
        report.filename = name;
        folder.Write(std::string(name) + ".txt", TextReportLines(report));
        if (std::string(name) != "nopicture")
            folder.Write(std::string(name) + ".bmp", "BM");
    }
    wxDeviceCenteringMX6200 reader;
    reader.LoadSettings();
    wxString title;
    wxString mask;
    reader.SetChooser(
        [&](wxWindow*, const wxString& asked, const wxString& wildcard, wxArrayString& files)
        {
            title = asked;
            mask = wildcard;
            for (const char* name : {"b", "nopicture", "a"})
                files.Add(wxString::FromUTF8(folder.File(std::string(name) + ".txt")));
            return true;
        });
    ASSERT_TRUE(reader.Load(nullptr));
    EXPECT_EQ(title, "Load alignment reports");
    EXPECT_EQ(mask, "*.txt");
    ASSERT_EQ(reader.GetCount(), 2);
    wxString name;
    ASSERT_TRUE(reader.GetRecordName(0, name));
    EXPECT_EQ(name, "b");
    ASSERT_TRUE(reader.GetRecordName(1, name));
    EXPECT_EQ(name, "a");
    EXPECT_EQ(reader.GetRecordText(1), wxString::FromUTF8(folder.File("a.bmp")));
    // Without the disk there is nothing to clear.
    EXPECT_FALSE(reader.ClearDevice());

    reader.SetChooser([](wxWindow*, const wxString&, const wxString&, wxArrayString&) { return false; });
    EXPECT_FALSE(reader.Load(nullptr));
    EXPECT_EQ(reader.GetCount(), 0);
}
} // namespace
