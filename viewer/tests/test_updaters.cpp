/*
 * Checks the strip and archive updaters against rows in the test database. A test writes rows
 * through the ViewerCase helpers, builds a window with StripOf or ChartOf, attaches it to an
 * updater and calls Update or Reload directly, then reads plots and grid back. The plot's ID is
 * the TAG's ID and links a window to its rows. A strip tick appends one step per window from the
 * current rows, while an archive tick merges the new archived rows into the plot's data by time.
 */
#include "viewer/data/archive_provider.h"
#include "viewer/data/archive_updater.h"
#include "viewer/data/strip_updater.h"
#include "viewer/tests/viewer_case.h"
#include "viewer/windows/dbchartwindow.h"
#include "viewer/windows/dbstripwindow.h"
#include "viewer/windows/state_column.h"
#include "wxCurva/control/curvastrip.h"
#include "wxCurva/objects/curvaplot.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxCurva/windows/curvastripex.h"

#include <wx/frame.h>
#include <wx/grid.h>

namespace
{
class UpdaterTest : public ViewerCase
{
protected:
    void SetUp() override
    {
        ViewerCase::SetUp();
        frame = new wxFrame(nullptr, wxID_ANY, "Viewer", wxPoint(0, 0), wxSize(800, 600));
        frame->Show();
    }
    void TearDown() override
    {
        frame->Destroy();
        ViewerCase::TearDown();
    }

    // A strip window whose plots are the TAGs given, with their descriptions.
    wxDbStripWindow* StripOf(const std::vector<long>& tags)
    {
        auto* chart = new wxStripChartEx(frame, wxID_ANY);
        chart->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        // The order of tags is the order of plots and of grid rows: the first TAG is plot 0 and
        // row 0.
        for (long tag : tags)
        {
            chart->AddPlot(wxString::Format("T%ld", tag), *wxBLACK_PEN);
            chart->Plot(chart->PlotNums() - 1).SetID(tag);
            chart->Plot(chart->PlotNums() - 1).SetDesc(wxString::Format("about %ld", tag));
        }
        auto* window = new wxDbStripWindow(frame, chart, wxPoint(0, 0), wxSize(800, 600));
        window->SynchronizeAll();
        return window;
    }

    wxDbChartWindow* ChartOf(const std::vector<long>& tags)
    {
        auto* chart = new wxCurvaChartEx(frame, wxID_ANY);
        chart->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        for (long tag : tags)
        {
            // Two data columns: the value in column 0 and the state number in column 1.
            chart->AddPlot(wxString::Format("T%ld", tag), vData(2), *wxBLACK_PEN);
            chart->Plot(chart->PlotNums() - 1).SetID(tag);
        }
        auto* window = new wxDbChartWindow(frame, chart, wxPoint(0, 0), wxSize(800, 600));
        window->SynchronizeAll();
        return window;
    }

    static std::vector<double> Times(const wxCurvaPlotAttr& plot)
    {
        std::vector<double> times;
        for (unsigned i = 0; i < plot.Data().GetSize(); ++i)
            times.push_back(plot.Data().GetX()->GetValue(i));
        return times;
    }

    // Seconds since the epoch, the unit of the plots' X values; the rows themselves are written as
    // local time, so a match also covers the conversion.
    static double Ticks(const wxDateTime& time) { return static_cast<double>(time.GetTicks()); }

    wxFrame* frame = nullptr;
};

TEST_F(UpdaterTest, StripWindowGridHasStateBeforeDescription)
{
    wxDbStripWindow* window = StripOf({1});
    wxGrid& grid = window->Grid();
    ASSERT_EQ(grid.GetNumberCols(), 8);
    EXPECT_EQ(grid.GetColLabelValue(kStateColumn), "State");
    EXPECT_EQ(grid.GetColLabelValue(kDescriptionColumn), "Description");
    EXPECT_EQ(grid.GetColSize(kStateColumn), 100);
    wxStripUpdater updater(Dsn(), User(), Password());
    ASSERT_TRUE(updater.Attach(window));
    EXPECT_FALSE(updater.Attach(window)) << "attached once";
    EXPECT_EQ(grid.GetCellValue(0, kDescriptionColumn), "about 1");
    EXPECT_EQ(grid.GetCellValue(0, kStateColumn), "");
    // Window and provider must share one map object; the comparison is of pointers, not of
    // contents.
    EXPECT_EQ(window->GetStatesMap(), dynamic_cast<wxDbDataProvider*>(updater.GetProvider())->GetStatesMap());
    EXPECT_TRUE(updater.Detach(window));
    EXPECT_FALSE(updater.Detach(window));
}

TEST_F(UpdaterTest, StripTickAddsAPointPerPlotWithStates)
{
    AddState(1, "Normal", wxColour(0, 200, 0));
    AddState(2, "Alarm", wxColour(255, 0, 0));
    SetCurrent(11, 1.5, 1, wxDateTime::Now());
    SetCurrent(12, 7.5, 2, wxDateTime::Now());
    wxDbStripWindow* both = StripOf({11, 12});
    // TAG 13 has no current row though 11 has one, so this window must get no step at all, while
    // the window above still advances in the same tick.
    wxDbStripWindow* missing = StripOf({11, 13});
    wxStripUpdater updater(Dsn(), User(), Password());
    ASSERT_TRUE(updater.IsOk());
    updater.Attach(both);
    updater.Attach(missing);
    // Taken before the tick and in whole seconds, so the step's time cannot be below it.
    const double before = static_cast<double>(wxGetUTCTime());
    updater.Update();

    auto& strip = static_cast<wxStripChart&>(both->Chart());
    ASSERT_EQ(strip.History().GetCounter(), 1u);
    EXPECT_DOUBLE_EQ(strip.Plot(0).GetValue(0), 1.5);
    EXPECT_DOUBLE_EQ(strip.Plot(1).GetValue(0), 7.5);
    EXPECT_GE(strip.History().GetX(0), before);
    EXPECT_EQ(both->Grid().GetCellValue(0, kStateColumn), "Normal");
    EXPECT_EQ(both->Grid().GetCellValue(1, kStateColumn), "Alarm");
    EXPECT_EQ(both->Grid().GetCellBackgroundColour(1, kStateColumn), wxColour(255, 0, 0));
    EXPECT_FALSE(both->Chart().Text(0).GetText().empty()) << "the clock";
    EXPECT_EQ(static_cast<wxStripChart&>(missing->Chart()).History().GetCounter(), 0u)
        << "a TAG without a row stops its window";

    // A state the map does not know leaves the cell.
    SetCurrent(12, 8.0, 99, wxDateTime::Now());
    updater.Update();
    EXPECT_EQ(strip.History().GetCounter(), 2u);
    EXPECT_EQ(both->Grid().GetCellValue(1, kStateColumn), "Alarm");
    // TAG 12 was read at the first tick as 7.5, so an updater stuck on its earlier view of the
    // table would add 7.5 again.
    EXPECT_DOUBLE_EQ(strip.Plot(1).GetValue(1), 8.0) << "a value another client wrote since";
}

TEST_F(UpdaterTest, StripTickOfMoreThanAHundredPlots)
{
    std::vector<long> tags;
    // Each value equals its TAG's ID, so plot i must show i + 1: the last, plot 129, shows 130.0.
    // A value shifted or lost beyond the hundredth plot would show there.
    for (long tag = 1; tag <= 130; ++tag)
    {
        tags.push_back(tag);
        SetCurrent(tag, static_cast<double>(tag), 0, wxDateTime::Now());
    }
    wxDbStripWindow* window = StripOf(tags);
    wxStripUpdater updater(Dsn(), User(), Password());
    updater.Attach(window);
    updater.Update();
    auto& strip = static_cast<wxStripChart&>(window->Chart());
    ASSERT_EQ(strip.History().GetCounter(), 1u);
    EXPECT_DOUBLE_EQ(strip.Plot(129).GetValue(0), 130.0);
}

TEST_F(UpdaterTest, ArchiveAttachReadsValuesStatesAndLastId)
{
    const wxDateTime base(1, wxDateTime::Jun, 2026, 8, 0, 0);
    AddArchive(5, base, 1.0, 1);
    const long last = AddArchive(5, base + wxTimeSpan::Minutes(1), 2.0, 3);
    wxDbChartWindow* window = ChartOf({5, 6});
    // Set before Attach, so the check at the end can tell an untouched name from one emptied for
    // want of rows.
    window->Chart().Plot(1).SetArgName("kept");
    wxCurvaUpdater updater(Dsn(), User(), Password());
    ASSERT_TRUE(updater.Attach(window));
    const wxCurvaPlotAttr& plot = window->Chart().Plot(0);
    ASSERT_EQ(plot.Data().GetSize(), 2u);
    EXPECT_EQ(plot.Data().GetColumns(), 2u);
    EXPECT_DOUBLE_EQ(plot.Data().GetValue(1, 0), 2.0);
    EXPECT_DOUBLE_EQ(plot.Data().GetValue(1, 1), 3.0);
    EXPECT_EQ(Times(plot), (std::vector<double>{Ticks(base), Ticks(base + wxTimeSpan::Minutes(1))}));
    EXPECT_EQ(plot.GetArgName(), wxString::Format("%ld", last));
    EXPECT_EQ(window->Chart().Plot(1).GetArgName(), "kept") << "a TAG without rows keeps its name";
}

TEST_F(UpdaterTest, ArchiveTickMergesLateRowsOnce)
{
    const wxDateTime base(1, wxDateTime::Jun, 2026, 8, 0, 0);
    AddArchive(5, base, 1.0, 0);
    AddArchive(5, base + wxTimeSpan::Minutes(10), 10.0, 0);
    wxDbChartWindow* window = ChartOf({5});
    wxCurvaUpdater updater(Dsn(), User(), Password());
    updater.Attach(window);

    ViewerCase::Connect();
    AddArchive(5, base + wxTimeSpan::Minutes(20), 20.0, 0);
    // Inserted last but timed second: the IDs run in the order 0, 10, 20, 5 minutes, while the
    // plot must end up ordered 0, 5, 10, 20.
    const long late = AddArchive(5, base + wxTimeSpan::Minutes(5), 5.0, 0);
    updater.Update();
    const wxCurvaPlotAttr& plot = window->Chart().Plot(0);
    EXPECT_EQ(Times(plot), (std::vector<double>{Ticks(base), Ticks(base + wxTimeSpan::Minutes(5)),
                                                Ticks(base + wxTimeSpan::Minutes(10)),
                                                Ticks(base + wxTimeSpan::Minutes(20))}));
    EXPECT_DOUBLE_EQ(plot.Data().GetValue(1, 0), 5.0);
    // The name holds the ID of the row inserted last, not that of the row latest in time, which is
    // the one at 20 minutes.
    EXPECT_EQ(plot.GetArgName(), wxString::Format("%ld", late));
    updater.Update();
    EXPECT_EQ(plot.Data().GetSize(), 4u) << "the next tick adds none";
}

TEST_F(UpdaterTest, ArchiveReloadReadsAnewFromTheFirstRow)
{
    const wxDateTime base(1, wxDateTime::Jun, 2026, 8, 0, 0);
    for (int hour = 0; hour < 4; ++hour)
        AddArchive(5, base + wxTimeSpan::Hours(hour), hour, 0);
    wxDbChartWindow* window = ChartOf({5});
    wxCurvaUpdater updater(Dsn(), User(), Password());
    EXPECT_FALSE(updater.Reload(base, base + wxTimeSpan::Hours(9))) << "no window attached";
    updater.Attach(window);
    // The first call returned false but kept its range, so the same range again counts as no
    // change.
    EXPECT_FALSE(updater.Reload(base, base + wxTimeSpan::Hours(9))) << "the range stored above";
    // From 7:00 to 9:30: of the rows at 8:00, 9:00, 10:00 and 11:00 the first two are inside, and
    // the other two must leave the plot.
    ASSERT_TRUE(updater.Reload(base - wxTimeSpan::Hours(1), base + wxTimeSpan::Minutes(90)));
    const wxCurvaPlotAttr& plot = window->Chart().Plot(0);
    EXPECT_EQ(Times(plot), (std::vector<double>{Ticks(base), Ticks(base + wxTimeSpan::Hours(1))}));
}

TEST_F(UpdaterTest, ArchiveCursorShowsTheStateOfTheRow)
{
    AddState(1, "Normal", wxColour(0, 200, 0));
    AddState(2, "Alarm", wxColour(255, 0, 0));
    const wxDateTime base(1, wxDateTime::Jun, 2026, 8, 0, 0);
    AddArchive(5, base, 1.0, 1);
    AddArchive(5, base + wxTimeSpan::Minutes(10), 2.0, 2);
    wxDbChartWindow* window = ChartOf({5, 6});
    wxCurvaUpdater updater(Dsn(), User(), Password());
    updater.Attach(window);
    auto& chart = window->ChartEx();
    // Set before D2P_X is used below, as the pixel for a time depends on the axis range.
    chart.AxisX().SetRange(Ticks(base), Ticks(base + wxTimeSpan::Minutes(10)));
    chart.AddCursor();
    // At 9 minutes the cursor is 1 minute from the Alarm row and 9 from the Normal row, so taking
    // the nearest gives Alarm where taking the row below would give Normal.
    chart.Cursor().SetPoint(chart.D2P_X(Ticks(base + wxTimeSpan::Minutes(9))), 10);
    // Text put in on purpose: a cell that was empty already could not show that the handler clears
    // it.
    window->Grid().SetCellValue(1, kStateColumn, "stale");
    wxCommandEvent moved(wxEVT_MENU, wxID_CURVA_CURSOR_MOVED);
    moved.SetEventObject(&chart);
    wxMilliSleep(300);
    window->GetEventHandler()->ProcessEvent(moved);
    EXPECT_EQ(window->Grid().GetCellValue(0, kStateColumn), "Alarm") << "the nearest row";
    EXPECT_EQ(window->Grid().GetCellValue(1, kStateColumn), "") << "a plot without data";
}
} // namespace
