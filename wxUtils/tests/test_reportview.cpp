// The report viewer: its report file goes on close unless saved, and only with the last viewer showing it;
// Save As copies, refuses unknown types and converts through the office suite; the ribbon follows the
// settings; a report is read in the character set its head names.
#include "wxUtils/reportview.h"

#include "testsupport/memory_config.h"
#include "testsupport/modal_answers.h"
#include "testsupport/temp_folder.h"
#include "wxUtils/reportview_office.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/process.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/utils.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Opens viewers on reports in a temporary folder and keeps a list of those still open. Tests that
// check what closing does to the files go through Close; TearDown clears away the other viewers,
// while the folder and the message catcher still exist.
class ReportViewTest : public ::testing::Test
{
protected:
    ReportViewTest() { catcher.Answer<wxMessageDialogBase>(wxID_OK); }

    void TearDown() override
    {
        for (wxHTMLFrame* frame : frames)
            frame->Destroy();
        // Destroying a top-level window only schedules its deletion; the idle pass carries it out
        // before the fixture's members go.
        wxTheApp->ProcessIdle();
    }

    // The name may contain a subfolder, which must exist already. The file is closed on return, so
    // a viewer or a child process can read it at once.
    wxString Write(const wxString& name, const wxString& text)
    {
        const wxString path = folder + "/" + name;
        wxFFile file(path, "w");
        EXPECT_TRUE(file.IsOpened() && file.Write(text));
        return path;
    }

    // The report refers to chart.png but does not make it; tests that need the picture write it
    // themselves.
    wxString Report(const wxString& name)
    {
        return Write(
            name, "<html><body><h1>Pump A</h1><p>Overall 1.5 mm/s</p><img src=\"chart.png\"></body></html>");
    }

    // The frame has no parent and deletes itself when it is closed or destroyed, so the list holds
    // plain pointers that own nothing.
    wxHTMLFrame* Open(const wxString& report, const wxArrayString& extras = wxArrayString())
    {
        frames.push_back(new wxHTMLFrame(nullptr, "Report viewer", report, extras));
        frames.back()->Show();
        return frames.back();
    }

    // The frame must be one that Open returned and that is still in the list. It leaves the list
    // first, so that TearDown does not touch a deleted window. The idle pass completes the
    // deletion, so the files can be checked as soon as this returns.
    void Close(wxHTMLFrame* frame)
    {
        frames.erase(std::find(frames.begin(), frames.end(), frame));
        frame->Close(true);
        wxTheApp->ProcessIdle();
    }

    // Sends the click straight to the ribbon, without a mouse. Being a command event, it travels
    // up from there to the parent windows as a real click would.
    static void Command(wxHTMLFrame* frame, int id)
    {
        wxCommandEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, id);
        frame->GetRibbon()->ProcessWindowEvent(click);
    }

    MemoryConfig config;
    // Answers every message box with OK without showing it and keeps its text.
    ModalAnswers catcher;
    const TempFolder files{"report"};
    // Initialised from the member above it, so the two must keep this order.
    const wxString folder{files.Path()};
    std::vector<wxHTMLFrame*> frames;
};

// Covers the three ways a close can go: an unsaved report goes together with its extra picture, a
// saved one stays, and an empty report name touches no file.
TEST_F(ReportViewTest, ClosingDeletesTheReportAndItsExtrasUnlessSaved)
{
    const wxString discarded = Report("discarded.htm");
    const wxString picture = Write("chart.png", "png");
    Close(Open(discarded, wxArrayString(1, &picture)));
    EXPECT_FALSE(wxFileExists(discarded));
    EXPECT_FALSE(wxFileExists(picture));

    const wxString kept = Report("kept.htm");
    wxHTMLFrame* frame = Open(kept);
    // Save writes no new file here; it marks the report as kept, and the close then leaves it in
    // place.
    Command(frame, wxID_SAVE);
    EXPECT_TRUE(frame->GetReportWindow()->IsKept());
    Close(frame);
    EXPECT_TRUE(wxFileExists(kept));

    // A viewer without a report deletes nothing.
    Close(Open(wxString()));
    EXPECT_TRUE(wxFileExists(kept));
}

// The first close leaves shared.htm because the second viewer still shows it; the second close
// deletes it. The viewer of other.htm does not count for shared.htm, and its own report stays
// until it closes.
TEST_F(ReportViewTest, TwoViewersOfOneReportLeaveItToTheLastOne)
{
    const wxString shared = Report("shared.htm");
    const wxString other = Report("other.htm");
    wxHTMLFrame* first = Open(shared);
    wxHTMLFrame* second = Open(shared);
    wxHTMLFrame* third = Open(other);
    Close(first);
    EXPECT_TRUE(wxFileExists(shared));
    EXPECT_TRUE(wxFileExists(other));
    Close(second);
    EXPECT_FALSE(wxFileExists(shared));
    EXPECT_TRUE(wxFileExists(other));
    Close(third);
    EXPECT_FALSE(wxFileExists(other));
}

TEST_F(ReportViewTest, SaveAsCopiesHtmlWithExtrasAndRefusesOtherTypes)
{
    // The logo is shared by the reports of the folder: not the viewer's, yet it goes along with a copy.
    const wxString report =
        Write("report.htm",
              "<html><body><img src=\"logo.png\"><h1>Pump A</h1><img src=\"chart.png\"></body></html>");
    const wxString picture = Write("chart.png", "png");
    // The handler is registered just once in the process, since another test may have added it
    // already. Saving the logo as PNG fails without it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    ASSERT_TRUE(wxImage(2, 2).SaveFile(folder + "/logo.png", wxBITMAP_TYPE_PNG));
    // Only chart.png is handed over as an extra. The logo is found through the page's own image
    // reference.
    wxHTMLFrame* frame = Open(report, wxArrayString(1, &picture));
    ASSERT_TRUE(wxMkdir(folder + "/copies"));
    EXPECT_TRUE(frame->GetReportWindow()->SaveReportAs(folder + "/copies/saved.html"));
    EXPECT_TRUE(wxFileExists(folder + "/copies/saved.html"));
    EXPECT_TRUE(wxFileExists(folder + "/copies/chart.png"));
    EXPECT_TRUE(wxFileExists(folder + "/copies/logo.png"));
    EXPECT_TRUE(catcher.Messages().empty());

    // The extension is compared as written: upper case is not a known type.
    for (const char* refused : {"/copies/upper.HTM", "/copies/report.doc", "/copies/none"})
    {
        // The messages of the previous round are dropped, so that exactly one is expected for each
        // refused name.
        catcher.Forget();
        EXPECT_FALSE(frame->GetReportWindow()->SaveReportAs(folder + refused)) << refused;
        ASSERT_EQ(catcher.Messages().size(), 1u) << refused;
        EXPECT_EQ(catcher.Messages()[0], "Invalid format type");
        EXPECT_FALSE(wxFileExists(folder + refused));
    }
    // Saving a copy does not keep the original: it is still deleted on close. The logo stays,
    // because it was never among the viewer's extras.
    EXPECT_FALSE(frame->GetReportWindow()->IsKept());
    Close(frame);
    EXPECT_FALSE(wxFileExists(report));
    EXPECT_TRUE(wxFileExists(folder + "/logo.png"));
    EXPECT_TRUE(wxFileExists(folder + "/copies/saved.html"));
}

TEST_F(ReportViewTest, WordIsAbsentAndItsCommandSaysSo)
{
    wxHTMLFrame* frame = Open(Report("word.htm"));
    frame->GetReportWindow()->ExportToWord();
    ASSERT_EQ(catcher.Messages().size(), 1u);
    EXPECT_EQ(catcher.Messages()[0], "You have to install MS Word on the computer!");
}

TEST_F(ReportViewTest, TheWordProcessorGetsTheReportConvertedAnewOverAnOlderExport)
{
    // An office suite on the search path that converts by copying and notes what it is asked to open.
    const wxString bin = folder + "/bin";
    ASSERT_TRUE(wxMkdir(bin));
    const wxString opened = folder + "/opened.txt";
    // With one argument the script notes that path in the file named by KESTRON_OPENED. With more,
    // it takes the folder after --outdir, treats the last argument as the document and copies it
    // there under the extension odt: "route 7.htm" becomes "route 7.odt".
    const wxString office = Write(
        "bin/soffice", "#!/bin/sh\n"
                       "if [ \"$#\" -eq 1 ]; then echo \"$1\" >> \"$KESTRON_OPENED\"; exit 0; fi\n"
                       "while [ \"$#\" -gt 1 ]; do\n"
                       "  case \"$1\" in --outdir) out=\"$2\"; shift;; esac; shift\n"
                       "done\n"
                       "mkdir -p \"$out\" && name=$(basename \"$1\") && cp \"$1\" \"$out/${name%.*}.odt\"\n");
    // Without the execute permission the script would not count as a program on the search path.
    ASSERT_TRUE(wxFileName(office).SetPermissions(wxS_IRUSR | wxS_IWUSR | wxS_IXUSR));
    // The suite's desktop part, by which a document is opened for editing.
    Write("bin/libvclplug_gtk3lo.so", "");
    wxString path;
    wxGetEnv("PATH", &path);
    // The search path leads to the script only while the viewer is being opened, and is put back
    // right after. The viewer must therefore have found its office suite by the end of Open.
    wxSetEnv("PATH", bin + ":" + path);
    // The script inherits this variable from the test process, which is how it learns where to
    // note the opened document.
    wxSetEnv("KESTRON_OPENED", opened);
    // The route report keeps one name: its document from an earlier export is there already.
    const wxString report = Write("route 7.htm", "<html><body>Route 7, today's values</body></html>");
    // If the export left an existing document alone, the comparison below would find this text in
    // place of today's.
    Write("route 7.odt", "yesterday's document");
    wxHTMLFrame* frame = Open(report);
    wxSetEnv("PATH", path);
    ASSERT_TRUE(frame->GetReportWindow()->HasOffice());
    frame->GetReportWindow()->ExportToWriter();
    EXPECT_TRUE(catcher.Messages().empty());
    wxString converted;
    wxFFile(folder + "/route 7.odt").ReadAll(&converted);
    EXPECT_EQ(converted, "<html><body>Route 7, today's values</body></html>");
    // The suite is started on the document, without waiting.
    for (int wait = 0; wait < 100 && !wxFileExists(opened); ++wait)
    {
        // Up to 100 rounds of 50 ms give the script about five seconds. Yielding keeps the
        // application's events moving in the meantime.
        wxMilliSleep(50);
        wxTheApp->Yield();
    }
    wxString started;
    wxFFile(opened).ReadAll(&started);
    // The script's echo ends the line with a newline, which is stripped before comparing.
    EXPECT_EQ(started.Strip(wxString::trailing), folder + "/route 7.odt");
    wxUnsetEnv("KESTRON_OPENED");
}

TEST_F(ReportViewTest, TheRibbonOffersWhatIsThere)
{
    wxHTMLFrame* frame = Open(Report("ribbon.htm"));
    size_t buttons = 0;
    wxRibbonPage* page = frame->GetRibbon()->GetPage(0);
    // The button bars are children of the panels, which are children of the page, so two levels
    // are walked. Each bar is also checked for the Word button, which must not be there.
    for (wxWindow* panel : page->GetChildren())
        for (wxWindow* child : panel->GetChildren())
            if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child))
            {
                buttons += bar->GetButtonCount();
                EXPECT_EQ(bar->GetItemById(ID_REPORT_WORD), nullptr);
            }
    // Save, Save As, the office suite and the browser where found, three print buttons and About.
    const wxHTMLWindow* window = frame->GetReportWindow();
    EXPECT_EQ(buttons, 6u + (window->HasOffice() ? 1 : 0) + (window->HasBrowser() ? 1 : 0));
}

TEST_F(ReportViewTest, AReportConvertedToPdfByTheOfficeSuiteHasPages)
{
    if (FindProgramOnPath("soffice").empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/install-deps installs it";
    // A name with a space, a comma and a quote reaches the suite as one argument.
    const wxString report = Report("pump, \"A\" report.htm");
    wxHTMLFrame* frame = Open(report);
    ASSERT_TRUE(frame->GetReportWindow()->HasOffice());
    const wxString pdf = folder + "/saved report.pdf";
    ASSERT_TRUE(frame->GetReportWindow()->SaveReportAs(pdf));
    ASSERT_TRUE(wxFileExists(pdf));

    wxArrayString output;
    wxArrayString errors;
    // Run synchronously, the call returns the exit code of pdfinfo and fills output line by line.
    ASSERT_EQ(wxExecute("pdfinfo \"" + pdf + "\"", output, errors, wxEXEC_SYNC), 0)
        << "pdfinfo (poppler-utils) failed on " << pdf;
    // Starts at zero, so a missing "Pages:" line fails the check below just as an empty document
    // would. A line such as "Pages:   3" is cut after the colon, trimmed and read as 3.
    long pages = 0;
    for (const wxString& line : output)
        if (line.StartsWith("Pages:"))
            line.AfterFirst(':').Strip(wxString::both).ToLong(&pages);
    EXPECT_GE(pages, 1);
    // The conversion leaves nothing of its own next to the report.
    wxArrayString left;
    wxDir::GetAllFiles(folder, &left, wxString(), wxDIR_FILES);
    // The two are the report and the PDF; the picture the report refers to was never written.
    // Without the flag for folders the listing does not go into subfolders.
    EXPECT_EQ(left.size(), 2u);
}

// An environment variable set (or unset, with a null value) for as long as the object lives.
class ScopedEnv
{
public:
    // The old value is read into m_old while m_had is being initialised. This works because m_old
    // is declared, and so constructed, before m_had.
    ScopedEnv(const char* name, const char* value) : m_name(name), m_had(wxGetEnv(name, &m_old))
    {
        if (value)
            wxSetEnv(m_name, value);
        else
            wxUnsetEnv(m_name);
    }
    // Whether the variable existed is kept apart from its value, so one that was set but empty
    // comes back as empty and not as unset.
    ~ScopedEnv()
    {
        if (m_had)
            wxSetEnv(m_name, m_old);
        else
            wxUnsetEnv(m_name);
    }
    // A copy would put the old value back a second time, possibly after a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    wxString m_name;
    wxString m_old;
    bool m_had;
};

// Runs only with an office suite that can convert but cannot open a window; otherwise it is
// skipped. The export still leaves writer.odt behind, and the message concerns only the opening.
TEST_F(ReportViewTest, WriterWithoutTheSuitesDesktopPartSaysWhatIsMissing)
{
    const wxString office = FindProgramOnPath("soffice");
    if (office.empty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/install-deps installs it";
    if (OfficeHasDesktop(office))
        GTEST_SKIP()
            << "this LibreOffice has its desktop part; the case is the one of libreoffice-writer-nogui";
    const wxString report = Report("writer.htm");
    wxHTMLFrame* frame = Open(report);
    frame->GetReportWindow()->ExportToWriter();
    ASSERT_EQ(catcher.Messages().size(), 1u);
    EXPECT_TRUE(catcher.Messages()[0].Contains("no desktop part")) << catcher.Messages()[0];
    EXPECT_TRUE(catcher.Messages()[0].Contains("libreoffice-writer")) << catcher.Messages()[0];
    EXPECT_TRUE(wxFileExists(folder + "/writer.odt"));
}

// The browser command goes through the launcher found on PATH: without an HTML opener it says so, a
// launcher that fails gives its code, and one still running when the viewer closes is ended.
TEST_F(ReportViewTest, TheBrowserSaysWhatIsMissingAndEndsItsLauncher)
{
    const wxString bin = folder + "/bin";
    ASSERT_TRUE(wxMkdir(bin));
    const wxString marker = folder + "/launcher.pid";
    // The folder with the test's own xdg-open comes first and hides an installed one. The system
    // folders stay on the path for commands the scripts use, such as sleep.
    const ScopedEnv path("PATH", (bin + ":/usr/bin:/bin").utf8_str());
    // These four point to a folder that is never made, so no desktop entry or default application
    // of the machine can supply an HTML opener.
    const ScopedEnv dataHome("XDG_DATA_HOME", (folder + "/none").utf8_str());
    const ScopedEnv dataDirs("XDG_DATA_DIRS", (folder + "/none").utf8_str());
    const ScopedEnv configHome("XDG_CONFIG_HOME", (folder + "/none").utf8_str());
    const ScopedEnv configDirs("XDG_CONFIG_DIRS", (folder + "/none").utf8_str());
    const ScopedEnv browser("BROWSER", nullptr);
    // Replaces the launcher script, so each part of the test can give it another behaviour. A
    // failed assertion in here leaves only the lambda, not the test.
    const auto launcher = [&](const wxString& body)
    {
        const wxString file = Write("bin/xdg-open", "#!/bin/sh\n" + body);
        ASSERT_TRUE(
            wxFileName(file).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE));
    };
    // Waits about five seconds at most, yielding so that the end of a child process can be
    // handled. It does not report running out of time; the check after each call does that.
    const auto waitFor = [&](const std::function<bool()>& done)
    {
        for (int i = 0; i < 100 && !done(); ++i)
        {
            wxMilliSleep(50);
            wxTheApp->Yield(true);
        }
    };

    launcher("exit 0\n");
    wxHTMLFrame* frame = Open(Report("browser.htm"));
    ASSERT_TRUE(frame->GetReportWindow()->HasBrowser());
    frame->GetReportWindow()->OpenInBrowser();
    // No waiting is needed: the message is there when the call returns.
    ASSERT_EQ(catcher.Messages().size(), 1u);
    EXPECT_TRUE(catcher.Messages()[0].Contains("No web browser is set up")) << catcher.Messages()[0];
    Close(frame);

    // With a browser named, the viewer goes on to run the launcher, whose exit code then decides
    // what is said.
    const ScopedEnv named("BROWSER", "a-browser");
    launcher("exit 4\n");
    // The report is written again, as closing the previous viewer deleted it.
    frame = Open(Report("browser.htm"));
    frame->GetReportWindow()->OpenInBrowser();
    // The first message is still in the list, so the second one is waited for.
    waitFor([&] { return catcher.Messages().size() > 1; });
    ASSERT_EQ(catcher.Messages().size(), 2u);
    EXPECT_TRUE(catcher.Messages()[1].Contains("ended with code 4")) << catcher.Messages()[1];

    // The shell writes its own process id and then becomes sleep through exec, which keeps that
    // id. The number in the marker file is therefore that of the running launcher.
    launcher("echo $$ > \"" + marker + "\"\nexec sleep 60\n");
    frame->GetReportWindow()->OpenInBrowser();
    // The shell creates the file before echo fills it, so its existence alone would not mean that
    // the id can be read.
    waitFor([&] { return wxFileExists(marker) && wxFileName::GetSize(marker) > 0; });
    wxString text;
    ASSERT_TRUE(wxFFile(marker, "r").ReadAll(&text));
    long pid = 0;
    ASSERT_TRUE(text.Trim().ToLong(&pid));
    EXPECT_TRUE(wxProcess::Exists(static_cast<int>(pid)));
    Close(frame);
    waitFor([&] { return !wxProcess::Exists(static_cast<int>(pid)); });
    EXPECT_FALSE(wxProcess::Exists(static_cast<int>(pid)));
    // Still two: a launcher ended by the closing viewer is not reported as failed.
    EXPECT_EQ(catcher.Messages().size(), 2u);
}
// Each row is a different head or byte sequence that must show the same text. The degree sign is
// the two bytes C2 B0 in UTF-8 and the single byte B0 in both windows-1251 and ISO 8859-1.
TEST_F(ReportViewTest, ReportsAreReadInTheCharacterSetTheirHeadNames)
{
    struct Case
    {
        const char* head;
        // The literals are split before the C because a hex escape takes in every hex digit after
        // it: written together, \xB0C would be read as one number.
        const char* bytes;
    } cases[] = {
        {"<meta charset=\"utf-8\">", "71.7 \xC2\xB0"
                                     "C"},
        {"<META CHARSET=UTF-8>", "71.7 \xC2\xB0"
                                 "C"},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", "71.7 \xC2\xB0"
                                                                                    "C"},
        {"<meta charset=\"windows-1251\">", "71.7 \xB0"
                                            "C"},
        // Without a set, and with bytes that are not of the set named, the text is read as ISO 8859-1.
        {"", "71.7 \xB0"
             "C"},
        {"<meta charset=\"utf-8\">", "71.7 \xB0"
                                     "C"},
    };
    for (const Case& c : cases)
    {
        const wxString path = folder + "/charset.htm";
        {
            // Opened in binary and written as raw bytes, so no conversion changes the sequence
            // under test. The inner block closes the file before the viewer reads it.
            wxFFile file(path, "wb");
            const std::string text =
                std::string("<html><head>") + c.head + "</head><body><p>" + c.bytes + "</p></body></html>";
            ASSERT_TRUE(file.IsOpened() && file.Write(text.data(), text.size()) == text.size());
        }
        wxHTMLFrame* frame = Open(path);
        EXPECT_TRUE(frame->GetReportWindow()->ToText().Contains(wxString::FromUTF8("71.7 \xC2\xB0"
                                                                                   "C")))
            << c.head << ": " << frame->GetReportWindow()->ToText();
        // Closing deletes the unsaved report, so each row starts with a new file under the same
        // name.
        Close(frame);
    }
}
} // namespace
