// The trend window: points appended with the X range moving forward, plots sharing the axis of their
// unit, the .dsk file of the page in view with time stamps as a hidden channel, the .dskz set of every page
// with its labels, and both opened again in new windows.

#include "DataFileMSPlugins/dlms_items.h"
#include "DataFilePlugins/dl_chanseldlg.h"
#include "realtime/frame/data_owners.h"
#include "realtime/frame/trendchart.h"
#include "realtime/tests/livemeter_case.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxCurva/windows/curvawindow.h"

#include <wx/notebook.h>
#include <wx/toolbar.h>

namespace
{
// Trend windows inside a started program, since they use its configuration and plugins. Windows
// made with Make are destroyed in TearDown; one opened through OpenFile has to be added to the
// list by the test that finds it.
class Trends : public LiveMeterCase
{
protected:
    void SetUp() override
    {
        LiveMeterCase::SetUp();
        // The plugins are linked before Start, so they are in place when the program comes up.
        Link("DL_Dsku.so");
        Link("DLMS_Packu.so");
        Link("wxConfJsonu.so");
        // The program running, as the trend windows run in it: its configuration, its file systems.
        WriteBytes(bin + "/test.ini", std::string());
        ASSERT_NE(Start({"-i", "test.ini"}), nullptr);
    }
    void TearDown() override
    {
        // Destroy schedules the windows, and Pump lets them be deleted while the program still
        // runs; the base class takes that down afterwards.
        for (wxTrendChart* window : windows)
            window->Destroy();
        Pump();
        LiveMeterCase::TearDown();
    }

    wxTrendChart* Make(const wxString& file = wxString())
    {
        windows.push_back(new wxTrendChart(nullptr, "Trend", file));
        return windows.back();
    }

    static DLMS_TagBase Tag(const wxString& name, const wxString& unit)
    {
        DLMS_TagBase tag(nullptr);
        tag.Name = name;
        tag.Unit = unit;
        return tag;
    }

    // The trend windows opened since the list was taken.
    static std::vector<wxTrendChart*> OpenedSince(const std::vector<wxWindow*>& before)
    {
        std::vector<wxTrendChart*> opened;
        // OpenFile reports only success, so a new window has to be found in the global list of
        // top-level windows. The cast skips other kinds of windows.
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* trend = dynamic_cast<wxTrendChart*>(window);
            if (trend && std::find(before.begin(), before.end(), window) == before.end())
                opened.push_back(trend);
        }
        return opened;
    }

    std::vector<wxTrendChart*> windows;
};
} // namespace

TEST_F(Trends, PointsMoveTheRangeForwardKeepingItsWidth)
{
    wxTrendChart* trend = Make();
    EXPECT_EQ(trend->GetToolBar()->GetToolsCount(), 1u);
    trend->AddPage("Trend", wxConfigBase::Get());
    trend->AddPlot(0, Tag("a", "mm/sec"), wxConfigBase::Get());
    // A plot without points is nothing to save.
    EXPECT_FALSE(trend->IsSaveEnabled());
    wxCurvaBase& chart = trend->GetPage(0)->Chart();
    chart.AxisX().SetRange(0, 10);
    const double two[] = {1.0, 2.0};
    // Two values for a single plot do not match, so the whole point is dropped instead of taking
    // the first value.
    trend->AddPoint(1.0, two, 2);
    EXPECT_EQ(chart.Plot(0).Data().GetSize(), 0u);
    EXPECT_FALSE(trend->IsSaveEnabled());
    const struct
    {
        double x;
        double min;
        double max;
    } points[] = {{3.0, 0, 10}, {12.3, 5, 15}, {15.0, 10, 20}};
    // 3.0 lies inside 0 to 10 and moves nothing. 12.3 is past the end, and the range goes on by
    // half its width to 5 to 15. 15.0 lies exactly on the new maximum, which is enough to move it
    // again, to 10 to 20.
    for (const auto& p : points)
    {
        trend->AddPoint(p.x, &p.x, 1);
        EXPECT_DOUBLE_EQ(chart.AxisX().GetMin(), p.min) << p.x;
        EXPECT_DOUBLE_EQ(chart.AxisX().GetMax(), p.max) << p.x;
    }
    // The refused point is not among the three.
    EXPECT_EQ(chart.Plot(0).Data().GetSize(), 3u);
    EXPECT_TRUE(trend->IsSaveEnabled());
    trend->ClearPlots(0);
    EXPECT_FALSE(trend->IsSaveEnabled());
}

TEST_F(Trends, PlotsOfOneUnitShareTheirAxis)
{
    wxTrendChart* trend = Make();
    trend->AddPage("Trend", wxConfigBase::Get());
    trend->AddPlot(0, Tag("a", "mm/sec"), wxConfigBase::Get());
    trend->AddPlot(0, Tag("b", "mm/sec"), wxConfigBase::Get());
    // The result is the number of plots on the page after adding, so the new plot's index is one
    // less.
    EXPECT_EQ(trend->AddPlot(0, Tag("t", "C"), wxConfigBase::Get()), 3);
    wxCurvaBase& chart = trend->GetPage(0)->Chart();
    ASSERT_EQ(chart.AxisYNums(), 2u);
    // The shared axis collects the names of its plots, while the plot with the other unit gets an
    // axis of its own.
    EXPECT_EQ(chart.AxisY(0).GetName(), "a ,b");
    EXPECT_EQ(chart.AxisY(1).GetName(), "t");
    EXPECT_EQ(chart.AxisY(1).GetUnit(), "C");
    EXPECT_EQ(chart.GetPlotAxisNumber(1), 0);
    EXPECT_EQ(chart.GetPlotAxisNumber(2), 1);
}

TEST_F(Trends, TimeStampsSavedAsDskAreAHiddenChannelAndOnlyTheRowsInView)
{
    wxTrendChart* trend = Make();
    trend->AddPage("Trend", wxConfigBase::Get());
    trend->AddPlot(0, Tag("a", "mm/sec"), wxConfigBase::Get());
    wxCurvaBase& chart = trend->GetPage(0)->Chart();
    chart.AxisX().SetName("Time");
    chart.Title().SetText("Pump 1");
    chart.Text(1).SetText("first\nsecond");
    // A .dsk file holds one page, the one in view, so the page is selected before saving.
    trend->GetNotebook()->SetSelection(0);
    // Time stamps a second apart, from 1.7e9 s on.
    for (int k = 0; k < 20; ++k)
    {
        const double value = 0.5 * k;
        trend->AddPoint(1.7e9 + k, &value, 1);
    }
    // Both limits fall between two points. Row 4 is the last one before 4.5 and row 8 the first
    // one after 7.5, so five rows are saved, with the values 2 to 4.
    chart.AxisX().SetRange(1.7e9 + 4.5, 1.7e9 + 7.5);
    const wxString path = bin + "/t.dsk";
    ASSERT_TRUE(trend->SaveTo(path));
    const std::string descriptor = ReadBytes(path);
    // The chart's title becomes ExpNum and the page's title ExpSubNum.
    EXPECT_NE(descriptor.find("ExpNum=Pump 1\nExpSubNum=Trend\n"), std::string::npos) << descriptor;
    // A line break inside the description is written as a backslash before the break, so the
    // reader can tell it from the end of the entry.
    EXPECT_NE(descriptor.find("Description=first\\\nsecond\nArgName=Time\n"), std::string::npos)
        << descriptor;
    // Arg=0 makes channel 0, the time stamps, the argument, and Hide keeps it from being offered
    // as a curve.
    EXPECT_NE(descriptor.find("Arg=0\n\n[Chans]\nChan=0\nChan=1\n\n[0]\nName=Time\nHide=true\n\n[1]\nName=a\n"
                              "Unit=mm/sec\n"),
              std::string::npos)
        << descriptor;
    // Rows 4 to 8: at or before the minimum to at or after the maximum.
    EXPECT_EQ(ReadBytes(bin + "/t.dat"), "!          Time\t             a\t\n"
                                         "     1700000004\t              2\t\n"
                                         "     1700000005\t            2.5\t\n"
                                         "     1700000006\t              3\t\n"
                                         "     1700000007\t            3.5\t\n"
                                         "     1700000008\t              4\t\n");

    // Opened again in a window of its own, every channel picked in the channel dialog.
    WhenModal<wxDL_ChanSelDlg>(
        [](wxDL_ChanSelDlg* dialog)
        {
            ASSERT_NE(dialog, nullptr);
            ClickButton(*dialog, wxDL_ChanSelDlg::ID_SELECT_ALL);
            ClickButton(*dialog, wxID_OK);
        });
    // The list is taken before opening, so the window that was saved from is not mistaken for the
    // new one.
    const std::vector<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    ASSERT_TRUE(wxTrendChart::OpenFile(nullptr, path))
        << (log.Errors().empty() ? wxString() : log.Errors().back());
    const std::vector<wxTrendChart*> opened = OpenedSince(before);
    ASSERT_EQ(opened.size(), 1u);
    windows.push_back(opened.front());
    ASSERT_EQ(opened.front()->GetPageCount(), 1u);
    EXPECT_EQ(opened.front()->GetNotebook()->GetPageText(0), "Trend");
    const vData& read = opened.front()->GetPage(0)->Chart().Plot(0).Data();
    ASSERT_EQ(read.GetSize(), 5u);
    // The time stamps come back as X values of their own and not as a start and a step.
    ASSERT_NE(read.GetX(), nullptr);
    EXPECT_EQ(read.GetX()->GetValue(0), 1.7e9 + 4);
    EXPECT_EQ(read.GetValue(4), 4.0);
}

TEST_F(Trends, ASetHoldsAStreamPerPageWithItsLabels)
{
    wxTrendChart* trend = Make();
    for (const char* title : {"Speed", "Vibration"})
    {
        // AddPage returns the number of pages, so the new page's index is one less.
        const int page = trend->AddPage(title, wxConfigBase::Get()) - 1;
        trend->AddPlot(static_cast<size_t>(page), Tag(title, "mm/sec"), wxConfigBase::Get());
        wxCurvaBase& chart = trend->GetPage(static_cast<size_t>(page))->Chart();
        chart.Title().SetText(wxString(title) + " run");
        std::vector<vData> series;
        // Six values, 0.5 s apart from 0 on, so the records end with index 5 at 2.5 s.
        series.emplace_back(0.5, 0.0, std::vector<double>{1, 2, 3, 4, 5, 6}, 1);
        trend->SetWaveforms(static_cast<size_t>(page), series, Tag("Time", "s"));
    }
    trend->GetPage(0)->Chart().Text(1).SetText("Pump 1\nnote");
    // A label at 1.4 s: nearest to row 3.
    const wxCurvaText label("start", wxPoint(0, 0), *wxNORMAL_FONT, *wxBLACK, *wxWHITE, wxTRANSPARENT, 0, 90);
    // The label is bound to an X value. In the file it becomes a record number: 1.4 / 0.5 = 2.8,
    // nearest to 3.
    trend->GetPage(0)->Chart().AddText(wxCurvaTextObj(label, wxCURVA_BIND_X_VALUE, 0, 1.4, 2));
    const wxString path = bin + "/t.dskz";
    ASSERT_TRUE(trend->SaveTo(path));

    // The set is read through the plugin itself first, which checks the file apart from the way
    // the trend window shows it.
    DLMS_BaseImpl reader(MakePluginFileName("DLMS_Pack"));
    ASSERT_NE(reader.Get(), nullptr) << reader.GetError();
    ASSERT_TRUE(reader.Get()->Open(path));
    DLMS_RootBase& root = *reader.Get()->root;
    // The set is named after the first line of the chart's text; the rest of that text is not part
    // of the name.
    EXPECT_EQ(root.Name, "Pump 1");
    ASSERT_EQ(root.streams.size(), 2u);
    // The page's title is kept as Path and the chart's title as Name.
    EXPECT_EQ(root.streams[0]->Path, "Speed");
    EXPECT_EQ(root.streams[1]->Name, "Vibration run");
    EXPECT_EQ(root.streams[0]->Argument->Step, 0.5);
    ASSERT_EQ(root.streams[0]->labels.size(), 1u);
    EXPECT_EQ(root.streams[0]->labels[0].Text, "start");
    EXPECT_EQ(root.streams[0]->labels[0].Index, 3);
    EXPECT_TRUE(root.streams[1]->labels.empty());
    // A label of a record the stream does not hold, as another program may write it.
    DLMS_Label outside(root.streams[0]->Conf());
    outside.Text = "late";
    // The stream has records 0 to 5, so 6 is the first index outside it.
    outside.Index = 6;
    root.streams[0]->labels.push_back(outside);
    // Saved over the same file, so the window opened below meets the added label too.
    ASSERT_TRUE(reader.Get()->SaveAs(path));

    const std::vector<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    ASSERT_TRUE(wxTrendChart::OpenFile(nullptr, path));
    const std::vector<wxTrendChart*> opened = OpenedSince(before);
    ASSERT_EQ(opened.size(), 1u);
    windows.push_back(opened.front());
    ASSERT_EQ(opened.front()->GetPageCount(), 2u);
    wxCurvaBase& chart = opened.front()->GetPage(0)->Chart();
    EXPECT_EQ(chart.Plot(0).Data().GetValue(5), 6.0);
    EXPECT_TRUE(chart.Text(1).GetText().StartsWith("Pump 1\n\"")) << chart.Text(1).GetText();
    // The label beyond the records is left out.
    ASSERT_EQ(chart.TextNums(), 3u);
    // The chart has two texts of its own, so the third one is the single label that was kept.
    EXPECT_EQ(chart.Text(2).GetText(), "start");
    // The label returns at record 3, 3 * 0.5 = 1.5 s, and not at the original 1.4 s, because the
    // file holds only the record's number.
    EXPECT_EQ(chart.Text(2).GetX(), 1.5);
}

TEST_F(Trends, FilesThatCannotBeOpenedGiveNoWindow)
{
    WriteBytes(bin + "/bad.dskz", "not a set");
    const std::vector<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    for (const wxString& path : {bin + "/bad.dskz", bin + "/missing.dsk"})
    {
        // A new capture for each file, so the message about the first cannot satisfy the check for
        // the second.
        LogCapture caught;
        EXPECT_FALSE(wxTrendChart::OpenFile(nullptr, path));
        EXPECT_TRUE(caught.HasErrorContaining("Open file \"" + path + "\" Error!")) << path;
    }
    // Pending deletions are carried out before the list of windows is searched, so a window that
    // was given up again does not count as open.
    Pump();
    EXPECT_TRUE(OpenedSince(before).empty());
}
