// The report viewer: its report file goes on close unless saved, and only with the last viewer showing it;
// Save As copies, refuses unknown types and converts through the office suite; the ribbon follows the
// settings.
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
#include <wx/msgdlg.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/utils.h>

#include <memory>
#include <vector>

namespace
{
class ReportViewTest : public ::testing::Test
{
protected:
    ReportViewTest() { catcher.Answer<wxMessageDialogBase>(wxID_OK); }

    void TearDown() override
    {
        for (wxHTMLFrame* frame : frames)
            frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    wxString Write(const wxString& name, const wxString& text)
    {
        const wxString path = folder + "/" + name;
        wxFFile file(path, "w");
        EXPECT_TRUE(file.IsOpened() && file.Write(text));
        return path;
    }

    wxString Report(const wxString& name)
    {
        return Write(
            name, "<html><body><h1>Pump A</h1><p>Overall 1.5 mm/s</p><img src=\"chart.png\"></body></html>");
    }

    wxHTMLFrame* Open(const wxString& report, const wxArrayString& extras = wxArrayString())
    {
        frames.push_back(new wxHTMLFrame(nullptr, "Report viewer", report, extras));
        frames.back()->Show();
        return frames.back();
    }

    void Close(wxHTMLFrame* frame)
    {
        frames.erase(std::find(frames.begin(), frames.end(), frame));
        frame->Close(true);
        wxTheApp->ProcessIdle();
    }

    static void Command(wxHTMLFrame* frame, int id)
    {
        wxCommandEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, id);
        frame->GetRibbon()->ProcessWindowEvent(click);
    }

    MemoryConfig config;
    // Answers every message box with OK without showing it and keeps its text.
    ModalAnswers catcher;
    const TempFolder files{"report"};
    const wxString folder{files.Path()};
    std::vector<wxHTMLFrame*> frames;
};

TEST_F(ReportViewTest, ClosingDeletesTheReportAndItsExtrasUnlessSaved)
{
    const wxString discarded = Report("discarded.htm");
    const wxString picture = Write("chart.png", "png");
    Close(Open(discarded, wxArrayString(1, &picture)));
    EXPECT_FALSE(wxFileExists(discarded));
    EXPECT_FALSE(wxFileExists(picture));

    const wxString kept = Report("kept.htm");
    wxHTMLFrame* frame = Open(kept);
    Command(frame, wxID_SAVE);
    EXPECT_TRUE(frame->GetReportWindow()->IsKept());
    Close(frame);
    EXPECT_TRUE(wxFileExists(kept));

    // A viewer without a report deletes nothing.
    Close(Open(wxString()));
    EXPECT_TRUE(wxFileExists(kept));
}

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
    const wxString report = Report("report.htm");
    const wxString picture = Write("chart.png", "png");
    wxHTMLFrame* frame = Open(report, wxArrayString(1, &picture));
    ASSERT_TRUE(wxMkdir(folder + "/copies"));
    EXPECT_TRUE(frame->GetReportWindow()->SaveReportAs(folder + "/copies/saved.html"));
    EXPECT_TRUE(wxFileExists(folder + "/copies/saved.html"));
    EXPECT_TRUE(wxFileExists(folder + "/copies/chart.png"));
    EXPECT_TRUE(catcher.Messages().empty());

    // The extension is compared as written: upper case is not a known type.
    for (const char* refused : {"/copies/upper.HTM", "/copies/report.doc", "/copies/none"})
    {
        catcher.Forget();
        EXPECT_FALSE(frame->GetReportWindow()->SaveReportAs(folder + refused)) << refused;
        ASSERT_EQ(catcher.Messages().size(), 1u) << refused;
        EXPECT_EQ(catcher.Messages()[0], "Invalid format type");
        EXPECT_FALSE(wxFileExists(folder + refused));
    }
    EXPECT_FALSE(frame->GetReportWindow()->IsKept());
    Close(frame);
    EXPECT_FALSE(wxFileExists(report));
    EXPECT_TRUE(wxFileExists(folder + "/copies/saved.html"));
}

TEST_F(ReportViewTest, WordIsAbsentAndItsCommandSaysSo)
{
    wxHTMLFrame* frame = Open(Report("word.htm"));
    frame->GetReportWindow()->ExportToWord();
    ASSERT_EQ(catcher.Messages().size(), 1u);
    EXPECT_EQ(catcher.Messages()[0], "You have to install MS Word on the computer!");
}

TEST_F(ReportViewTest, TheRibbonOffersWhatIsThere)
{
    wxHTMLFrame* frame = Open(Report("ribbon.htm"));
    size_t buttons = 0;
    wxRibbonPage* page = frame->GetRibbon()->GetPage(0);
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
    ASSERT_EQ(wxExecute("pdfinfo \"" + pdf + "\"", output, errors, wxEXEC_SYNC), 0)
        << "pdfinfo (poppler-utils) failed on " << pdf;
    long pages = 0;
    for (const wxString& line : output)
        if (line.StartsWith("Pages:"))
            line.AfterFirst(':').Strip(wxString::both).ToLong(&pages);
    EXPECT_GE(pages, 1);
    // The conversion leaves nothing of its own next to the report.
    wxArrayString left;
    wxDir::GetAllFiles(folder, &left, wxString(), wxDIR_FILES);
    EXPECT_EQ(left.size(), 2u);
}
} // namespace
