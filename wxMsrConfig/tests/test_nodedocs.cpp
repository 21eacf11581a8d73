// The document list of a node over the private server: a stored document taken in, listed and opened
// through a temporary copy, a link to a folder, and a link whose file is gone.
#include "testsupport/dialogs.h"
#include "testsupport/log_capture.h"
#include "testsupport/temp_folder.h"
#include "testsupport/vibro_test_case.h"
#include "wxDbVibro/files/db_docs.h"
#include "wxMsrConfig/docdlg.h"
#include "wxMsrConfig/docslistdlg.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace
{
// The queries below spell this number out as NodeID=11, so the two have to change together.
constexpr int kNode = 11;

// Each test gets an emptied docs table and a list dialog that it drives by clicking buttons
// through their numeric ids. The launcher is replaced, so opening a document only records its path
// in opened.
class NodeDocsTest : public VibroTestCase
{
protected:
    NodeDocsTest() : VibroTestCase({"docs"}) {}

    void SetUp() override
    {
        VibroTestCase::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be checked here before db is used.
        if (HasFatalFailure())
            return;
        // Several queries below count or read rows without a WHERE clause and rely on the table
        // holding nothing but the test's own rows.
        Sql("DELETE FROM docs");
        frame = new wxFrame(nullptr, wxID_ANY, "docs");
        table = std::make_unique<wxDbNodeDocs>(db, true);
        dialog = new wxDocsListDlg(frame, table.get(), kNode, "Pump A");
        dialog->SetLauncher(
            [this](const wxString& path)
            {
                opened.push_back(path);
                return true;
            });
    }

    void TearDown() override
    {
        // The frame is still null when SetUp returned early, and TearDown runs in that case too.
        if (frame)
            frame->Destroy();
        // Temporary copies stay behind after opening and are removed here. The second condition
        // spares files in the test's own folder, which may itself lie below the system's temporary
        // directory.
        for (const wxString& path : opened)
            if (path.StartsWith(wxFileName::GetTempDir()) && !path.StartsWith(folder))
                wxRemoveFile(path);
        table.reset();
        VibroTestCase::TearDown();
    }

    // Returns the full path of a file holding size bytes. An existing file of that name is
    // overwritten. The check is an EXPECT because fatal assertions cannot be used in a function
    // that returns a value.
    wxString MakeFile(const wxString& name, size_t size)
    {
        const wxString path = folder + "/" + name;
        wxFFile file(path, "wb");
        const std::vector<char> bytes(size, 'x');
        EXPECT_TRUE(file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size());
        return path;
    }

    // Adds a document through the properties dialog as the user would: the path, the link box, OK.
    void Add(const wxString& path, bool link)
    {
        // The handler has to be registered before the click on 5118: that click shows the
        // properties modally and returns only after they are closed.
        WhenModal<wxDocDlg>(
            [path, link](wxDocDlg* properties)
            {
                ASSERT_NE(properties, nullptr);
                FindControl<wxFilePickerCtrl>(*properties)->SetPath(path); // the picker's file
                FindControl<wxCheckBox>(*properties)->SetValue(link);
                ClickButton(*properties, wxID_OK);
            });
        ClickButton(*dialog, 5118);
    }

    wxListCtrl& List() { return *FindControl<wxListCtrl>(*dialog); }

    // The row is selected first because the button works on the selection, not on a row number.
    void Open(long row)
    {
        List().SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        ClickButton(*dialog, 5000);
    }

    // Reads the first column of the first row. The result stays -1 when the query fails or yields
    // no row, so a failure cannot pass for a count or size of 0.
    long long Value(const wxString& sql)
    {
        long long value = -1;
        SQLLEN length = 0;
        if (db->ExecSql(sql) && db->GetNext())
            db->GetData(1, SQL_C_SBIGINT, &value, sizeof(value), &length);
        return value;
    }

    // Members are initialised in the order of declaration, so files must stay ahead of folder,
    // which takes its path from it.
    const TempFolder files{"nodedocs"};
    const wxString folder{files.Path()};
    wxFrame* frame = nullptr;
    std::unique_ptr<wxDbNodeDocs> table;
    wxDocsListDlg* dialog = nullptr;
    std::vector<wxString> opened;
};

TEST_F(NodeDocsTest, StoresADocumentListsItAndOpensATemporaryCopy)
{
    EXPECT_FALSE(dialog->FindWindow(5000)->IsEnabled());
    Add(MakeFile("manual.pdf", 10240), false);

    // The size column and the stored bytes are separate columns, so the length is checked in both.
    EXPECT_EQ(Value("SELECT Size FROM docs WHERE NodeID=11 AND File='manual.pdf' AND Type=1"), 10240);
    EXPECT_EQ(Value("SELECT LENGTH(Data) FROM docs"), 10240);
    ASSERT_EQ(List().GetItemCount(), 1);
    // The test has not selected the row itself; adding the document is enough to enable the
    // button.
    EXPECT_TRUE(dialog->FindWindow(5000)->IsEnabled());
    EXPECT_EQ(List().GetItemText(0, 0), "manual.pdf");
    EXPECT_EQ(List().GetItemText(0, 1), "General");
    EXPECT_EQ(List().GetItemText(0, 3), "10240");
    // The background tells the kinds of entry apart: this yellow for a stored document, light blue
    // for a linked folder, white for a linked file that exists and light red for one that is gone.
    EXPECT_EQ(List().GetItemBackgroundColour(0), wxColour(255, 255, 216));

    // The list as it is read again from the table.
    EXPECT_EQ(dialog->FillList(), 1);
    EXPECT_EQ(List().GetItemText(0, 0), "manual.pdf");

    Open(0);
    ASSERT_EQ(opened.size(), 1u);
    const wxFileName copy(opened[0]);
    // Both sides go through wxFileName, so a trailing separator in the temporary directory's name
    // makes no difference.
    EXPECT_EQ(copy.GetPath(), wxFileName(wxFileName::GetTempDir(), "").GetPath());
    // Only the start of the name is fixed; the extension is checked on its own because it decides
    // which program opens the copy.
    EXPECT_TRUE(copy.GetName().StartsWith("manual-"));
    EXPECT_EQ(copy.GetExt(), "pdf");
    EXPECT_EQ(copy.GetSize(), 10240u);
}

TEST_F(NodeDocsTest, KeepsALinkToAFolder)
{
    Add(folder, true);

    EXPECT_EQ(Value("SELECT Size FROM docs"), 0);
    // A link leaves Data as NULL rather than as an empty value.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM docs WHERE Data IS NULL"), 1);
    ASSERT_EQ(List().GetItemCount(), 1);
    // A folder is listed with its whole path, whereas a linked file shows only its name, as
    // report.txt does in the next test.
    EXPECT_EQ(List().GetItemText(0, 0), folder);
    EXPECT_EQ(List().GetItemText(0, 3), "0");
    EXPECT_EQ(List().GetItemBackgroundColour(0), wxColour(224, 224, 255));
}

TEST_F(NodeDocsTest, ALinkToADeletedFileShowsRedAndCannotBeOpened)
{
    const wxString path = MakeFile("report.txt", 300);
    Add(path, true);
    ASSERT_EQ(List().GetItemCount(), 1);
    EXPECT_EQ(List().GetItemText(0, 3), "300");
    EXPECT_EQ(List().GetItemBackgroundColour(0), *wxWHITE);

    // The file goes only after the row was listed with 300 bytes. The refill then has to look at
    // the disk again, which turns the size to 0 and the colour from white to red.
    ASSERT_TRUE(wxRemoveFile(path));
    EXPECT_EQ(dialog->FillList(), 1);
    EXPECT_EQ(List().GetItemText(0, 0), "report.txt");
    EXPECT_EQ(List().GetItemText(0, 3), "0");
    EXPECT_EQ(List().GetItemBackgroundColour(0), wxColour(255, 224, 224));

    // The capture must exist before the click, or the error would be logged without being
    // recorded.
    LogCapture log;
    Open(0);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.HasErrorContaining("Error: open file!"));
}

TEST_F(NodeDocsTest, RefusedEntriesKeepThePropertiesOpenAndStoreNothing)
{
    struct Case
    {
        const char* name;
        wxString path;
        bool link;
    };
    // Both empty.txt entries name the same file, written twice. The notes file stays on disk for
    // the last step, where only the link box differs from the first case.
    const Case cases[] = {{"no extension, stored", MakeFile("notes", 10), false},
                          {"empty file, stored", MakeFile("empty.txt", 0), false},
                          {"empty file, linked", MakeFile("empty.txt", 0), true},
                          {"nothing there, linked", folder + "/gone.txt", true},
                          {"folder, stored", folder, false},
                          {"no path", wxString(), true}};
    for (const Case& c : cases)
    {
        bool stayedOpen = false;
        WhenModal<wxDocDlg>(
            [&](wxDocDlg* properties)
            {
                ASSERT_NE(properties, nullptr);
                FindControl<wxFilePickerCtrl>(*properties)->SetPath(c.path); // the picker's file
                FindControl<wxCheckBox>(*properties)->SetValue(c.link);
                ClickButton(*properties, wxID_OK);
                // This is read inside the handler, right after OK, because the outer click returns
                // only once the dialog has closed. It stays false if the handler never runs.
                stayedOpen = properties->IsModal();
            });
        ClickButton(*dialog, 5118);
        EXPECT_TRUE(stayedOpen) << c.name;
        EXPECT_EQ(Value("SELECT COUNT(*) FROM docs"), 0) << c.name;
        EXPECT_EQ(List().GetItemCount(), 0) << c.name;
    }
    // The same path without extension is accepted as a link.
    Add(folder + "/notes", true);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM docs"), 1);
}

TEST_F(NodeDocsTest, SizesOfLinkedFilesAreShownInBytesKilobytesOrMegabytes)
{
    struct Case
    {
        const char* name;
        wxFileOffset length;
        const char* shown;
    };
    // One mebibyte is the last size shown in bytes. Above it the value is divided and cut: 2000000
    // / 1024 = 1953.1 gives 1953 K, and 3221225472 / 1048576 gives 3072 M. The cast comes before
    // the shift because the result does not fit a 32-bit int.
    const Case cases[] = {{"one mebibyte", 1048576, "1048576"},
                          {"one byte more", 1048577, "1024 K"},
                          {"two million", 2000000, "1953 K"},
                          {"three gibibytes", wxFileOffset(3) << 30, "3072 M"}};
    for (const Case& c : cases)
    {
        // Sparse files: the length without the disk space.
        const wxString path = folder + "/" + c.name + ".bin";
        wxFile file(path, wxFile::write);
        // One byte written at offset length - 1 makes the file exactly length bytes long.
        ASSERT_TRUE(file.Seek(c.length - 1) != wxInvalidOffset && file.Write("x", 1) == 1) << c.name;
        file.Close();
        Add(path, true);
    }
    ASSERT_EQ(List().GetItemCount(), 4);
    for (long row = 0; row < 4; ++row)
        EXPECT_EQ(List().GetItemText(row, 3), cases[row].shown) << cases[row].name;
}

TEST_F(NodeDocsTest, ChangingTheAuthorKeepsTheStoredBytesNameAndTime)
{
    Add(MakeFile("drawing.dxf", 4096), false);
    ASSERT_EQ(List().GetItemCount(), 1);
    // The factor keeps three decimals of the seconds, which the integer result would otherwise
    // drop.
    const long long time = Value("SELECT UNIX_TIMESTAMP(Time) * 1000 FROM docs");
    bool linkFixed = false;
    WhenModal<wxDocDlg>(
        [&](wxDocDlg* properties)
        {
            ASSERT_NE(properties, nullptr);
            // For an existing document the link box is disabled, so a stored entry cannot be
            // turned into a link here.
            linkFixed = !FindControl<wxCheckBox>(*properties)->IsEnabled();
            // The author's field comes before the comment's, the last of the fields.
            const std::vector<wxTextCtrl*> fields = FindControls<wxTextCtrl>(*properties);
            // With fewer than two fields the unsigned size() - 2 would wrap round to a huge index.
            ASSERT_GE(fields.size(), 2u);
            fields[fields.size() - 2]->SetValue("J. Smith");
            ClickButton(*properties, wxID_OK);
        });
    List().SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ClickButton(*dialog, 5110);

    EXPECT_TRUE(linkFixed);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM docs WHERE Author='J. Smith' AND File='drawing.dxf' AND Size=4096"),
              1);
    EXPECT_EQ(Value("SELECT LENGTH(Data) FROM docs"), 4096);
    EXPECT_EQ(Value("SELECT UNIX_TIMESTAMP(Time) * 1000 FROM docs"), time);
    EXPECT_EQ(List().GetItemText(0, 4), "J. Smith");
}

TEST_F(NodeDocsTest, DeletingAsksAndRemovesTheRow)
{
    Add(MakeFile("photo.jpg", 64), false);
    ASSERT_EQ(List().GetItemCount(), 1);
    // The replacement answers yes at once, so no message box waits for a user.
    dialog->SetConfirmFunction([](wxWindow*, const wxString&, const wxString&) { return true; });
    List().SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ClickButton(*dialog, 5119);

    EXPECT_EQ(Value("SELECT COUNT(*) FROM docs"), 0);
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_FALSE(dialog->FindWindow(5119)->IsEnabled());
}
} // namespace
