// The results page with its computed values on user functions of the tests: results and means in the grid,
// a failing row, the trend window fed from its cells, the protocol report, and the dialogs that edit the
// lists.

#include "realtime/frame/compdatadlg.h"
#include "realtime/frame/compflistdlg.h"
#include "realtime/frame/compfuncdlg.h"
#include "realtime/frame/comppanel.h"
#include "realtime/frame/trendchart.h"
#include "testsupport/dialogs.h"
#include "testsupport/log_capture.h"
#include "testsupport/memory_config.h"
#include "testsupport/temp_folder.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/windows/curvawindow.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// EchoValue writes this path into each ini text unchanged, which lets a test find it there and put
// another library name in its place.
const std::string kLibrary = std::string(KESTRON_TEST_PLUGIN_DIR) + "/user_functions";

wxArrayString Names(std::initializer_list<const char*> names)
{
    wxArrayString array;
    for (const char* name : names)
        array.Add(name);
    return array;
}

// A computed value in the ini's form: EchoFirst on the waveform (the first sample of each channel), failing
// on a channel whose first sample is fail when given.
std::string EchoValue(int number, const std::string& name, const std::string& fail = std::string())
{
    // The group name stays open, without its closing bracket, so that the value itself, its
    // /Function and its /Params/1 subgroups can all be built from it. Number 2 gives [Computed/2],
    // [Computed/2/Function] and [Computed/2/Params/1].
    const std::string group = "[Computed/" + std::to_string(number);
    std::string text = group + "]\nName=" + name + "\nFormat=%.3g\nDomain=2\nAVS=V\n" + group +
                       "/Function]\nDllName=" + kLibrary + "\nFunName=EchoFirst\nName=Echo\nDomain=2\n";
    // Without a fail text no Params group is written at all, so the function gets no parameter
    // from the ini and echoes whatever sample it finds.
    if (!fail.empty())
        text += group + "/Params/1]\nValue=" + fail + "\n";
    return text;
}

// A block whose channel j starts with first[j].
std::unique_ptr<ADCData> Block(const std::vector<double>& first)
{
    // Each channel holds eight equal samples; the tests need only tell the channels apart by their
    // first one.
    sMeasParams params;
    params.Length = 8;
    params.Freq1 = 1000;
    std::vector<std::vector<double>> waves;
    std::vector<double*> pointers;
    for (size_t j = 0; j < first.size(); ++j)
    {
        params.AddChannel(static_cast<int>(j), 0, 'A');
        waves.emplace_back(8, first[j]);
    }
    // Pointers are gathered in channel order, so pointers[j] belongs to the channel added as
    // number j.
    for (auto& wave : waves)
        pointers.push_back(wave.data());
    return std::make_unique<ADCData>(params, 1, 25, pointers.data(), nullptr);
}

// Fixture around one page in a frame. A test calls Make first, then feeds blocks with AddBlock and
// reads cells back as text. The frame owns the page as its child window, while the in-memory
// configuration belongs to the fixture and has to outlive the page, because a page being destroyed
// writes its values back to it.
class ResultsPage : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Trend windows go first, while the page that feeds them still exists. The pointer is null
        // when a test never called Make or has destroyed the page itself.
        if (panel)
            panel->CloseTrends();
        // Destroy only schedules a top-level window for deletion; the idle pass after it does the
        // deleting. Both happen here, since config is released once TearDown is over and the page
        // still needs it in its destructor.
        frame->Destroy();
        wxTheApp->ProcessIdle();
        // The report tests move the working directory into their temporary folder, so it is set
        // back before that folder is removed with the fixture.
        wxSetWorkingDirectory(cwd);
    }

    // The page over the ini text, with the channel names.
    void Make(const std::string& ini, const wxArrayString& channels)
    {
        // The page gets no configuration argument, so this one must be in place before the page is
        // constructed and reads its lists.
        config = std::make_unique<MemoryConfig>(wxString::FromUTF8(ini));
        // The three chart pointers are null unless a derived fixture has made the windows in
        // SetUp, which runs before the test body and so before this call.
        panel = new wxCompPanel(frame, channels, spectrum ? &spectrum->Chart() : nullptr,
                                waveform ? &waveform->Chart() : nullptr, octave ? &octave->Chart() : nullptr);
    }

    void DoubleClick(int row, int col)
    {
        // ProcessEvent handles the made-up click at once, without a mouse or an event loop, so a
        // test can check the trend on the very next line.
        wxGridEvent click(panel->GetGrid()->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, panel->GetGrid(), row, col);
        panel->GetGrid()->GetEventHandler()->ProcessEvent(click);
    }

    wxString Cell(int row, int col) const { return panel->GetGrid()->GetCellValue(row, col); }

    // Taken when the fixture is constructed, before any SetUp can change the directory.
    const wxString cwd = wxGetCwd();
    std::unique_ptr<MemoryConfig> config;
    // A plain pointer, as wxWidgets deletes windows itself: the frame goes through Destroy and
    // takes its child windows with it.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "results");
    wxCurvaWindow* spectrum = nullptr;
    wxCurvaWindow* waveform = nullptr;
    wxCurvaWindow* octave = nullptr;
    // A test that destroys the page early must set this to null, or TearDown would use a deleted
    // window.
    wxCompPanel* panel = nullptr;
};
} // namespace

TEST_F(ResultsPage, ShowsEachChannelsResultAndTheMeanAndErrorInARowThatFails)
{
    // The second value fails on a channel that starts with 1. Two channels plus UseMeanCol make
    // three columns: 0 and 1 for the inputs, 2 for the mean.
    Make("UseMeanCol=1\n" + EchoValue(1, "First") + EchoValue(2, "Failing", "1"),
         Names({"Input 1", "Input 2"}));
    wxGrid* grid = panel->GetGrid();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    // In the label, T stands for the value's Domain=2 and V for its AVS=V.
    EXPECT_EQ(grid->GetRowLabelValue(0), "First (T, V)");
    panel->AddBlock(*Block({3.0, 4.0}));
    // No channel starts with 1 yet, so the second row computes too: (3 + 4) / 2 = 3.5.
    EXPECT_EQ(Cell(1, 2), "3.5");
    panel->AddBlock(*Block({1.0, 2.0}));
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Cell(0, 1), "2");
    EXPECT_EQ(Cell(0, 2), "1.5");
    // Only the first channel starts with the failing 1, yet the error fills the whole row, the
    // channel starting with 2 included. The row above is not affected.
    EXPECT_EQ(Cell(1, 0), "Error");
    EXPECT_EQ(Cell(1, 1), "Error");
    EXPECT_EQ(Cell(1, 2), "3.5"); // the mean of the last block that computed
}

TEST_F(ResultsPage, AValueWhoseLibraryIsMissingShowsErrorAndIsWrittenBack)
{
    LogCapture log;
    std::string ini = EchoValue(1, "Lost");
    // The swapped text occurs just once in the ini, in DllName, so the value's name and format
    // stay as they were.
    ini.replace(ini.find(kLibrary), kLibrary.size(), "no_such_library");
    Make(ini, Names({"Input 1"}));
    // A value that cannot be loaded keeps its row, which is what allows it to be written back
    // later.
    ASSERT_EQ(panel->GetGrid()->GetNumberRows(), 1);
    panel->AddBlock(*Block({1.0}));
    EXPECT_EQ(Cell(0, 0), "Error");
    // Destroying a child window deletes it at once, and its destructor saves the list. The reads
    // below therefore need no idle pass.
    panel->Destroy();
    panel = nullptr;
    // The configuration holds the library name as it was given, so a library that is missing for a
    // while does not cost the user the entry.
    EXPECT_EQ(wxConfigBase::Get()->Read("Computed/1/Function/DllName"), "no_such_library");
    EXPECT_EQ(wxConfigBase::Get()->Read("Computed/1/Name"), "Lost");
}

TEST_F(ResultsPage, CellsFeedTheTrendWindowUntilTheChannelCountChanges)
{
    Make("UseMeanCol=1\n" + EchoValue(1, "First") + EchoValue(2, "Second"), Names({"Input 1", "Input 2"}));
    DoubleClick(0, 2); // the mean
    // The mean column is not a channel, so a double click there opens no trend.
    EXPECT_EQ(panel->GetTrend(), nullptr);
    DoubleClick(0, 1);
    wxTrendChart* trend = panel->GetTrend();
    ASSERT_NE(trend, nullptr);
    EXPECT_EQ(trend->GetTitle(), "Trend");
    wxCurvaBase& chart = trend->GetPage(0)->Chart();
    ASSERT_EQ(chart.PlotNums(), 1u);
    // The plot takes its name from the column, here column 1, and not from the row's value.
    EXPECT_EQ(chart.Plot(0).GetName(), "Input 2");
    panel->AddBlock(*Block({1.0, 2.0}));
    panel->AddBlock(*Block({1.0, 5.0}));
    ASSERT_EQ(chart.Plot(0).Data().GetSize(), 2u);
    // Point 1 comes from the second block, whose channel 1 starts with 5.
    EXPECT_EQ(chart.Plot(0).Data().GetValue(1, 0), 5.0);

    // A second plot restarts both; a cell already plotted adds nothing.
    DoubleClick(1, 0);
    // This cell is plotted already: the count stays at 2 and no second {0, 1} appears in the list
    // of plots.
    DoubleClick(0, 1);
    ASSERT_EQ(chart.PlotNums(), 2u);
    EXPECT_EQ(chart.Plot(0).Data().GetSize(), 0u);
    panel->AddBlock(*Block({7.0, 8.0}));
    // Plots keep the order in which their cells were picked, not the order of the grid: plot 0 is
    // row 0, column 1 (8.0) and plot 1 is row 1, column 0 (7.0).
    EXPECT_EQ(chart.Plot(0).Data().GetValue(0, 0), 8.0);
    EXPECT_EQ(chart.Plot(1).Data().GetValue(0, 0), 7.0);
    EXPECT_EQ(panel->GetTrendPlots(), (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}));

    panel->SetColumns(Names({"Input 3", "Input 4"})); // the same count keeps it
    EXPECT_EQ(panel->GetTrend(), trend);
    // The weak reference turns null when the window is really deleted, which a plain pointer could
    // not show.
    wxWeakRef<wxTrendChart> closing(trend);
    // Going from two channels to three closes the trend. The page forgets the window and its plots
    // at once, while the window itself lives until the idle pass below.
    panel->SetColumns(Names({"Input 1", "Input 2", "Input 3"}));
    EXPECT_EQ(panel->GetTrend(), nullptr);
    EXPECT_TRUE(panel->GetTrendPlots().empty());
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(closing);
}

TEST_F(ResultsPage, AClosedTrendIsForgottenAndTheNextStartsAtPlotZero)
{
    Make(EchoValue(1, "First"), Names({"Input 1"}));
    DoubleClick(0, 0);
    ASSERT_NE(panel->GetTrend(), nullptr);
    // With true the close cannot be vetoed. The page has to learn of it from the window, since
    // nothing here tells it directly.
    panel->GetTrend()->Close(true);
    EXPECT_EQ(panel->GetTrend(), nullptr);
    wxTheApp->ProcessIdle();
    DoubleClick(0, 0);
    ASSERT_NE(panel->GetTrend(), nullptr);
    EXPECT_EQ(panel->GetTrend()->GetPage(0)->Chart().PlotNums(), 1u);
    // The list holds the new plot alone. An entry left from the closed window would have made this
    // the second one.
    EXPECT_EQ(panel->GetTrendPlots().size(), 1u);
}

// Adds what a report needs: a folder with a template, the working directory set to it, and three
// chart windows for the pictures. The windows have to exist before Make, which hands their charts
// to the page.
class ResultsReport : public ResultsPage
{
protected:
    void SetUp() override
    {
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        // The full flag creates the bin folder above Report as well, so folder exists by the time
        // it becomes the working directory.
        wxFileName::Mkdir(folder + "/Report", 0700, wxPATH_MKDIR_FULL);
        // The template covers the nested blocks: CHAN1 repeats for each column, 1 for each row,
        // and $(CHANi) yields CHAN0, CHAN1 and so on, which names the inner block of that row's
        // cells. Text after an equals sign is what appears when there is no value, such as no for
        // a missing trend. The temporary file object closes at the end of the statement, so the
        // template is complete on disk.
        wxFFile(folder + "/Report/wxVector_Template_prot.html", "w")
            .Write("[$(BEGIN CHAN1)C$(COLUMN);$(END)][$(BEGIN 1)N$(NAME):$(CHANi)($(BEGIN "
                   "$CHANi)V$(VAL);$(END))$(END)]"
                   "[$(HAS_TREND=no)][$(SPECTR=-)][$(TREND=-)][$(LABEL)][$(PROG_NAME)]");
        // WriteReport is given no folder, and its files are expected under folder/Report, so the
        // directory must be set before a report is made.
        wxSetWorkingDirectory(folder);
        spectrum = new wxCurvaWindow(frame, nullptr, wxID_ANY, wxDefaultPosition, wxSize(200, 100));
        waveform = new wxCurvaWindow(frame, nullptr, wxID_ANY, wxDefaultPosition, wxSize(200, 100));
        octave = new wxCurvaWindow(frame, nullptr, wxID_ANY, wxDefaultPosition, wxSize(200, 100));
    }

    static wxString Read(const wxString& path)
    {
        wxString text;
        wxFFile(path).ReadAll(&text);
        return text;
    }

    // Members are initialised in the order of declaration, so root has to stay above the two paths
    // that are taken from it.
    TempFolder root{"results-report"};
    const std::string home = root.File("home");
    const wxString folder = wxString::FromUTF8(root.File("bin"));
};

TEST_F(ResultsReport, ListsColumnsRowsAndCellsWithThePicturesAndEscapesWhatUsersTyped)
{
    // A name that is also an HTML tag shows whether the report escapes it: it must arrive as
    // &lt;b&gt;.
    Make("UseMeanCol=1\n" + EchoValue(1, "<b>") + EchoValue(2, "Second"), Names({"I1", "I2", "I3"}));
    panel->AddBlock(*Block({1.0, 2.0, 3.0}));
    wxArrayString pictures;
    const wxString file = panel->WriteReport(pictures);
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(file.StartsWith(folder + "/Report/")) << file;
    EXPECT_TRUE(file.EndsWith("_vt.html")) << file;
    // One picture for each of the three charts; a trend would add a fourth.
    ASSERT_EQ(pictures.size(), 3u);
    for (const wxString& picture : pictures)
        EXPECT_TRUE(wxFileExists(picture)) << picture;
    const wxString text = Read(file);
    // Each row lists its three cells and then the mean, (1 + 2 + 3) / 3 = 2, hence V1;V2;V3;V2.
    // The compared part stops where the label begins, as its content is left open, and the check
    // of the ending takes up behind it.
    EXPECT_TRUE(text.StartsWith("[CI1;CI2;CI3;CMEAN;]"
                                "[N&lt;b&gt; (T, V):CHAN0(V1;V2;V3;V2;)NSecond (T, V):CHAN1(V1;V2;V3;V2;)]"
                                "[no][" +
                                wxFileName(pictures[0]).GetFullName() + "][-]["))
        << text;
    EXPECT_TRUE(text.EndsWith("][wxLiveMeter]")) << text;
}

TEST_F(ResultsReport, WithATrendHasItsPicture)
{
    Make(EchoValue(1, "First"), Names({"I1"}));
    // The trend must be open before the block arrives, otherwise it would have no point to draw.
    DoubleClick(0, 0);
    panel->AddBlock(*Block({1.0}));
    wxArrayString pictures;
    const wxString text = Read(panel->WriteReport(pictures));
    // The trend's picture comes last, behind those of the three charts, and so has index 3.
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_TRUE(pictures[3].EndsWith("_trend.png"));
    EXPECT_TRUE(text.Contains("[yes]")) << text;
    EXPECT_TRUE(text.Contains("[" + wxFileName(pictures[3]).GetFullName() + "]")) << text;
}

TEST_F(ResultsReport, AReportThatCannotBeMadeIsLoggedAndNotShown)
{
    LogCapture log;
    Make(EchoValue(1, "First"), Names({"I1"}));
    // Folders in the place of the report files of the next seconds.
    const wxDateTime now = wxDateTime::Now();
    // The file name carries the time to the second. Three folders, for now and the next two
    // seconds, still block it when the clock moves on between reading the time and writing,
    // because a folder cannot be opened as a file.
    for (int s = 0; s < 3; ++s)
        wxFileName::Mkdir(folder + "/Report" +
                          (now + wxTimeSpan::Seconds(s)).Format("/%d%m%Y_%H%M%S_vt.html"));
    wxArrayString pictures;
    EXPECT_TRUE(panel->WriteReport(pictures).empty());
    EXPECT_TRUE(log.HasErrorContaining("_vt.html"));
    // Print shows no viewer.
    const size_t windows = wxTopLevelWindows.size();
    // The button makes a report of its own, which fails on the same folders as long as it runs
    // within their three seconds. An unchanged number of top-level windows means that no viewer
    // came up.
    ClickButton(*panel, 5102);
    EXPECT_EQ(wxTopLevelWindows.size(), windows);
}

TEST_F(ResultsReport, WithoutTheTemplateNothingIsWritten)
{
    Make(EchoValue(1, "First"), Names({"I1"}));
    // SetUp has written the template, so it is taken away again here; the Report folder itself
    // remains.
    wxRemoveFile(folder + "/Report/wxVector_Template_prot.html");
    wxArrayString pictures;
    EXPECT_TRUE(panel->WriteReport(pictures).empty());
    EXPECT_TRUE(pictures.empty());
}

TEST_F(ResultsPage, ANewValuePreselectsTheFirstFunction)
{
    Make("[Functions/1]\nDllName=" + kLibrary + "\nFunName=Rms\nName=RMS\nDomain=2\n[Functions/2]\nDllName=" +
             kLibrary + "\nFunName=EchoFirst\nName=Echo\n",
         Names({"I1"}));
    sCompValue value;
    // The dialog gets the address of the page's own function list, not a separate one, so both
    // work on the same functions.
    wxCompDataDlg dialog(frame, &value, &panel->GetFunctions());
    EXPECT_EQ(dialog.GetFunctionChoice()->GetSelection(), 0);
    // The first function has Domain=2, which leaves Time as the only choice. The second has no
    // Domain, so the single entry also shows which function was preselected.
    ASSERT_EQ(dialog.GetDomainChoice()->GetCount(), 1u); // a function of the waveform
    EXPECT_EQ(dialog.GetDomainChoice()->GetString(0), "Time");
}

TEST_F(ResultsPage, OkWithoutAFunctionSaysSoAndStaysOpen)
{
    LogCapture log;
    Make("", Names({"I1"}));
    sCompValue value;
    wxCompDataDlg dialog(frame, &value, &panel->GetFunctions());
    EXPECT_EQ(dialog.GetFunctionChoice()->GetSelection(), wxNOT_FOUND);
    bool open = false;
    // The handler is registered first because ShowModal does not return until the dialog ends; the
    // click happens inside its loop.
    WhenModal<wxCompDataDlg>(
        [&](wxCompDataDlg* shown)
        {
            ClickButton(*shown, 5100);
            // Read right after the click: still modal means that OK did not end the dialog.
            open = shown->IsModal();
        });
    EXPECT_NE(dialog.ShowModal(), 5100);
    EXPECT_TRUE(open);
    EXPECT_TRUE(log.HasErrorContaining("Function must be selected!"));
}

TEST_F(ResultsPage, SevenParameterNamesShowFiveRowsAndKeepSevenValues)
{
    // No Domain is given, so the function fits both domains and the dialog offers two choices.
    std::string ini = "[Functions/1]\nDllName=" + kLibrary + "\nFunName=Rms\nName=Seven\n";
    for (int k = 1; k <= 7; ++k)
        ini += "[Functions/1/Params/" + std::to_string(k) + "]\nName=P" + std::to_string(k) + "\n";
    Make(ini, Names({"I1"}));
    sCompValue value;
    // AVS is set before the dialog opens and must come through OK unchanged.
    value.AVS = 'S';
    wxCompDataDlg dialog(frame, &value, &panel->GetFunctions());
    wxGrid* grid = dialog.GetParamGrid();
    // Parameters beyond the fifth get no row, so P6 and P7 cannot be seen or edited here.
    EXPECT_EQ(grid->GetNumberRows(), 5);
    EXPECT_EQ(grid->GetCellValue(4, 0), "P5");
    EXPECT_EQ(grid->GetCellValue(4, 1), "0.000");
    EXPECT_FALSE(grid->IsReadOnly(4, 1));
    ASSERT_EQ(dialog.GetDomainChoice()->GetCount(), 2u); // any domain: both offered
    dialog.GetDomainChoice()->SetSelection(1);
    dialog.GetNameText()->SetValue("Sum");
    dialog.GetFormatText()->SetValue("%.1f");
    grid->SetCellValue(1, 1, "2.5");
    // Text that is no number is taken as 0 and does not keep OK from closing the dialog.
    grid->SetCellValue(2, 1, "no number");
    WhenModal<wxCompDataDlg>([&](wxCompDataDlg* shown) { ClickButton(*shown, 5100); });
    ASSERT_EQ(dialog.ShowModal(), 5100);
    // Row 1 gives 2.5, row 2 falls back to 0, and the two parameters without a row still have
    // their places, which keeps the vector at the seven values the function names.
    EXPECT_EQ(value.Params, (std::vector<double>{0, 2.5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(value.Name, "Sum");
    EXPECT_EQ(value.Domain, kDomainTime);
    EXPECT_EQ(value.AVS, 'S');
    // OK also resolves the function, so the value can compute without being loaded again.
    EXPECT_NE(value.function.entry, nullptr);
    EXPECT_EQ(value.GetLabel(), "Sum (T, S)");
}

TEST_F(ResultsPage, TestWithAMissingLibraryLeavesOkOff)
{
    LogCapture log;
    Make("", Names({"I1"}));
    wxCompFuncDlg dialog(frame, sCompFunction());
    wxWindow* ok = dialog.FindWindow(5100);
    ASSERT_NE(ok, nullptr);
    // OK starts disabled and is turned on by a successful test of the library and the function.
    EXPECT_FALSE(ok->IsEnabled());
    dialog.GetDllText()->SetValue("no_such_library");
    dialog.GetFuncText()->SetValue("Rms");
    ClickButton(dialog, 5102);
    EXPECT_FALSE(ok->IsEnabled());
    // Only the library changes; the function name typed before stays, so this second test differs
    // in that one point.
    dialog.GetDllText()->SetValue(kLibrary);
    ClickButton(dialog, 5102);
    EXPECT_TRUE(ok->IsEnabled());
    EXPECT_NE(dialog.GetFunction().entry, nullptr);
}

TEST_F(ResultsPage, DeletingAMiddleRowRelabelsTheRestAndLeavesAPlotOfTheLastRowAtZero)
{
    Make(EchoValue(1, "A") + EchoValue(2, "B") + EchoValue(3, "C"), Names({"I1"}));
    DoubleClick(2, 0);
    ASSERT_NE(panel->GetTrend(), nullptr);
    // The grid cursor decides which row the delete button removes: here the middle one, B.
    panel->GetGrid()->SetGridCursor(1, 0);
    ClickButton(*panel, 5119);
    ASSERT_EQ(panel->GetGrid()->GetNumberRows(), 2);
    // C moves up from row 2 to row 1 and takes its label along.
    EXPECT_EQ(panel->GetGrid()->GetRowLabelValue(1), "C (T, V)");
    panel->AddBlock(*Block({4.0}));
    EXPECT_EQ(Cell(1, 0), "4");
    const vData& data = panel->GetTrend()->GetPage(0)->Chart().Plot(0).Data();
    ASSERT_EQ(data.GetSize(), 1u);
    // The plot was made for row 2, which no longer exists after the deletion. It gets a 0 for the
    // block, although C now shows 4 one row higher.
    EXPECT_EQ(data.GetValue(0, 0), 0.0);
}

TEST_F(ResultsPage, EmptyingTheFunctionListLeavesNothingToChoose)
{
    Make("[Functions/1]\nDllName=" + kLibrary + "\nFunName=Rms\nName=RMS\n", Names({"I1"}));
    sCompValue value;
    wxCompDataDlg dialog(frame, &value, &panel->GetFunctions());
    ASSERT_EQ(dialog.GetFunctionChoice()->GetSelection(), 0);
    WhenModal<wxCompFListDlg>(
        [](wxCompFListDlg* list)
        {
            ASSERT_NE(list, nullptr);
            // The delete button works on the selected entry, so the only function is selected
            // first.
            list->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            ClickButton(*list, 5119);
            EXPECT_FALSE(list->FindWindow(5119)->IsEnabled());
            ClickButton(*list, 5100);
        });
    // The click opens the list dialog and returns only when that has closed, so the handler had to
    // be registered before and the results can be checked right after.
    ClickButton(dialog, 5110);
    // Confirming the list changes the page's functions as well as the choice in the dialog that is
    // still open.
    EXPECT_TRUE(panel->GetFunctions().empty());
    EXPECT_EQ(dialog.GetFunctionChoice()->GetCount(), 0u);
    EXPECT_EQ(dialog.GetFunctionChoice()->GetSelection(), wxNOT_FOUND);
}
