// The QT-5810 module's dialogs: the disk settings through OK and Cancel, the choice of routes when the disk
// holds more than one, and the report readers' file dialog when the disk is missing.

#include "devices/devb_qt5810/tests/qt5810_disk.h"
#include "devices/disk/devoptionsdlg.h"
#include "testsupport/modal_driver.h"
#include "testsupport/reader_loader.h"

#include "testsupport/dialogs.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

namespace
{
// Both rounds work on one array, Cancel first. The order carries the test: after an OK round the
// array would hold "routes", and the check that field 1 opens with "reports" would fail in the
// round after it.
TEST(DiskOptionsDialog, OkCopiesTheFieldsCancelKeepsTheSettings)
{
    wxString settings[3] = {"KESTRON QT-5810", "reports", "*.*"};
    for (int id : {wxID_CANCEL, wxID_OK})
    {
        DevOptionsDlg dialog(nullptr, "Configure KESTRON QT-5810", settings);
        EXPECT_EQ(dialog.GetTitle(), "Configure KESTRON QT-5810");
        EXPECT_EQ(dialog.GetField(1)->GetValue(), "reports");
        // The lambda edits all three fields in both rounds and then ends the dialog, so the way of
        // closing is the one difference between them. RunModal hands back the id the dialog was
        // closed with.
        const int result = RunModal(dialog,
                                    [&]
                                    {
                                        dialog.GetField(0)->SetValue("OTHER");
                                        dialog.GetField(1)->SetValue("routes");
                                        dialog.GetField(2)->SetValue("*.pnt");
                                        // OK goes through the button, so the dialog's own handling
                                        // of it copies the fields. Cancel ends the modal loop
                                        // directly with its id.
                                        if (id == wxID_OK)
                                            Click(dialog.FindWindow(wxID_OK), wxEVT_BUTTON);
                                        else
                                            dialog.EndModal(wxID_CANCEL);
                                    });
        EXPECT_EQ(result, id);
        EXPECT_EQ(settings[0], id == wxID_OK ? "OTHER" : "KESTRON QT-5810");
    }
    // The last round was OK, so the other two fields must have reached the array as well.
    EXPECT_EQ(settings[1], "routes");
    EXPECT_EQ(settings[2], "*.pnt");
}

// The same dialog, reached through the collector's ShowOptions. Field 1 is the folder: with "data"
// in it the location reads drive id, colon, folder, slash, mask, while the two untouched fields
// keep their defaults.
TEST(DiskOptionsDialog, ThroughTheCollector)
{
    Qt5810Disk disk;
    ASSERT_TRUE(disk.collector);
    // The answer is set up before ShowOptions, because that call returns no sooner than the dialog
    // closes.
    WhenModal<DevOptionsDlg>(
        [](DevOptionsDlg* dialog)
        {
            ASSERT_NE(dialog, nullptr);
            dialog->GetField(1)->SetValue("data");
            ClickButton(*dialog, wxID_OK);
        });
    EXPECT_TRUE(disk.collector->ShowOptions(nullptr, "Configure"));
    EXPECT_EQ(disk.collector->GetLocation(), "KESTRON QT-5810:data/*.*");
}

class RouteChoice : public ::testing::Test
{
protected:
    // Two routes whose folder names sort differently as text ("12" before "9") and as numbers (9
    // before 12), so a list in the wrong order shows. Route 9 has an empty second description
    // line, which leaves its label without brackets. Open comes last, when the folders are in
    // place.
    void SetUp() override
    {
        ASSERT_TRUE(disk.collector);
        MeasuredPoint point;
        point.samples = std::vector<std::int16_t>(8, 10);
        WriteBytes(disk.Reports() / "12/descript.ini", "Line A\r\nPumps\r\n");
        WriteBytes(disk.Reports() / "12/0/001.pnt", PointFileBytes(point));
        WriteBytes(disk.Reports() / "9/descript.ini", "Line B\r\n\r\n");
        WriteBytes(disk.Reports() / "9/0/001.pnt", PointFileBytes(point));
        WriteBytes(disk.Reports() / "9/0/002.pnt", PointFileBytes(point));
        ASSERT_TRUE(disk.collector->Open());
    }

    Qt5810Disk disk;
};

TEST_F(RouteChoice, TheChosenRoutesOnly)
{
    // Filled inside the handler and checked after BeforeGet returns, since the list control is
    // gone with its dialog by then.
    wxArrayString shown;
    WhenModal<wxMultiChoiceDialog>(
        [&shown](wxMultiChoiceDialog* dialog)
        {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetTitle(), "Routes list");
            // The route numbers' order, whatever the listing gave.
            auto* list = FindControl<wxCheckListBox>(*dialog);
            ASSERT_NE(list, nullptr);
            shown = list->GetStrings();
            // An array of one element with the value 1: the second entry, "Line A (Pumps)", which
            // is route 12. Route 9 stays unselected and must not appear in Routes.
            dialog->SetSelections(wxArrayInt(1, 1));
            ClickButton(*dialog, wxID_OK);
        });
    ASSERT_TRUE(disk.collector->BeforeGet());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Line B");
    EXPECT_EQ(shown[1], "Line A (Pumps)");
    ASSERT_EQ(disk.collector->Routes.size(), 1u);
    EXPECT_EQ(disk.collector->Routes[0].ID, 12);
}

// Cancels the file dialog as soon as it is shown, keeping what it showed.
class FileDialogAnswer : public wxModalDialogHook
{
public:
    // The hook works for as long as the object lives. The destructor has to unregister it, or
    // wxWidgets would go on calling a destroyed object.
    FileDialogAnswer() { Register(); }
    ~FileDialogAnswer() override { Unregister(); }

    wxString title;
    wxString wildcard;

protected:
    // wxWidgets calls this before a modal dialog appears. wxID_NONE lets the dialog run as usual;
    // another id becomes the result of ShowModal without a window being shown, so the test needs
    // no user.
    int Enter(wxDialog* dialog) override
    {
        auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
        if (!chooser)
            return wxID_NONE;
        title = chooser->GetMessage();
        wildcard = chooser->GetWildcard();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

TEST(ReportReaders, WithoutTheDiskTheUserChoosesFiles)
{
    // No disk is added to this root, which is what sends both readers to the file dialog.
    FakeDiskRoot root;
    MemoryConfig config;
    LoadedBalancingReader balancing(KESTRON_PROGRAM_DIR, "devb_qt5810");
    LoadedOffrouteReader offroute(KESTRON_PROGRAM_DIR, "devb_qt5810");
    ASSERT_TRUE(balancing) << balancing.loader->GetError();
    ASSERT_TRUE(offroute) << offroute.loader->GetError();
    // One hook answers both loads. The second title overwrites the first, so seeing "Load
    // Off-route reports" proves that the second reader asked too.
    FileDialogAnswer answer;
    EXPECT_FALSE(balancing->Load(nullptr));
    EXPECT_EQ(answer.title, "Load balancing reports");
    // Every name, as "*.*" takes on the instrument's disk.
    EXPECT_EQ(answer.wildcard, "*");
    EXPECT_FALSE(offroute->Load(nullptr));
    EXPECT_EQ(answer.title, "Load Off-route reports");
    EXPECT_EQ(offroute->GetCount(), 0);
}

// The settings can be changed with no disk set up. The readers join folder and mask with a
// backslash, where the collector uses a slash.
TEST(ReportReaders, DiskSettingsThroughTheReader)
{
    MemoryConfig config;
    LoadedOffrouteReader offroute(KESTRON_PROGRAM_DIR, "devb_qt5810");
    ASSERT_TRUE(offroute) << offroute.loader->GetError();
    WhenModal<DevOptionsDlg>(
        [](DevOptionsDlg* dialog)
        {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetTitle(), "Configure KESTRON QT-5810");
            EXPECT_EQ(dialog->GetField(1)->GetValue(), "reports");
            dialog->GetField(2)->SetValue("*.rep");
            ClickButton(*dialog, wxID_OK);
        });
    EXPECT_TRUE(offroute->ShowOptions(nullptr, "Configure KESTRON QT-5810"));
    EXPECT_EQ(offroute->GetLocation(), "KESTRON QT-5810:reports\\*.rep");
    // This handler edits the mask but presses no button. ShowOptions must then return false, and
    // the location must keep "*.rep" from the accepted round.
    WhenModal<DevOptionsDlg>([](DevOptionsDlg* dialog) { dialog->GetField(2)->SetValue("*"); });
    EXPECT_FALSE(offroute->ShowOptions(nullptr, "Configure"));
    EXPECT_EQ(offroute->GetLocation(), "KESTRON QT-5810:reports\\*.rep");
}

// The handler checks that the list appeared and selects nothing. BeforeGet returns false, which
// tells the caller to stop, and Routes must not hold the two routes found on the disk.
TEST_F(RouteChoice, CancelledChoiceUnloadsNothing)
{
    WhenModal<wxMultiChoiceDialog>([](wxMultiChoiceDialog* dialog) { ASSERT_NE(dialog, nullptr); });
    EXPECT_FALSE(disk.collector->BeforeGet());
    EXPECT_TRUE(disk.collector->Routes.empty());
}
} // namespace
