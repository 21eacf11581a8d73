// The trend frames: a tag's archive read by ShowTagTrend with its group's levels, the start of the trend
// period and the comments; the level lines under their strict conditions; the trend curve over three rows or
// more from the period's start; the state at the chart cursor in the plot grid; and the time axis in dates.

#include "RotorNode/vectors/dbchartwindow.h"
#include "RotorNode/vectors/tagtrend.h"
#include "RotorNode/vectors/trendchartframe.h"
#include "RotorNode/vectors/trendplotdata.h"
#include "testsupport/memory_config.h"
#include "testsupport/vibro_test_case.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/objects/curvaline.h"
#include "wxCurva/objects/curvaobjects.h"
#include "wxCurva/objects/curvaplot.h"
#include "wxCurva/objects/curvaticks.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/scalar_states_map.h"

#include <wx/app.h>
#include <wx/grid.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// Compares false with any number, so a level set to it fails a strict range check from both sides.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The frame with one value per row at times t0 + 1000 k, states 0, and the given start of the period.
TrendPlotData Trend(const std::vector<double>& values, int startIndex = 0)
{
    TrendPlotData trend;
    trend.name = "value";
    trend.description = "bearing";
    trend.unit = "mm/s";
    trend.minV = 0;
    trend.maxV = 10;
    trend.startIndex = startIndex;
    for (size_t k = 0; k < values.size(); ++k)
    {
        // Each row has two columns, the value and its state. A label is added with every row, so
        // row numbers mean the same in both lists.
        const double row[2] = {values[k], 0};
        trend.data.Append(1.7e9 + 1000.0 * static_cast<double>(k), row);
        trend.labels.Add(wxString());
    }
    return trend;
}

// The values of the lines on axis (-1: the X axis).
std::vector<double> LinesOn(wxCurvaBase& chart, int axis)
{
    // The lines come in the order the chart holds them, so tests that compare the whole vector
    // also fix the order of drawing.
    std::vector<double> at;
    for (unsigned i = 0; i < chart.LineNums(); ++i)
    {
        if (chart.Line(i).GetAxis() == axis)
            at.push_back(chart.Line(i).GetVal());
    }
    return at;
}

// Fixture with two ways to a trend frame: Frame() sets hand-made data without reading the archive,
// and StoreTag() with TagTrend() goes through the database and ShowTagTrend. The frames keep their
// settings in the configuration, which is held in memory here.
class TrendFrames : public VibroTestCase
{
protected:
    TrendFrames()
        : VibroTestCase({"units", "taggroups", "taganaloggroups", "archivescalar", "scalarstates", "colors"})
    {
    }

    void TearDown() override
    {
        // Destroying a frame only marks it for deletion, so the list is not changed while the loop
        // walks it. Idle processing then deletes the frames while the database and the
        // configuration they may write to still exist.
        for (wxWindow* window : wxTopLevelWindows)
            window->Destroy();
        wxTheApp->ProcessIdle();
        VibroTestCase::TearDown();
    }

    wxTrendChartFrame* Frame(const TrendPlotData& trend, wxScalarStatesMap* map = nullptr)
    {
        auto* frame = new wxTrendChartFrame(nullptr, nullptr, "Archive graphics. P1 (X1)");
        EXPECT_TRUE(frame->SetTrend(trend, map));
        return frame;
    }

    // A tag of group (0: none) with values at whole seconds from 2026-03-01 10:00:00, one per
    // (value, state, reason).
    struct Value
    {
        double value;
        int state;
        const char* reason;
    };
    wxDateTime StoreTag(unsigned group, const std::vector<Value>& values)
    {
        // The tag's ID is fixed at 7, the number that the inserts below and TagTrend use.
        plant.Tag(1, "T1").Set("ID", 7).Set("GroupID", group).Long("Bearing velocity");
        StorePlant();
        const wxDateTime first(1, wxDateTime::Mar, 2026, 10, 0, 0);
        for (size_t k = 0; k < values.size(); ++k)
        {
            // Values are a day apart: row k lies k days after the first, so row 1 is on 2 March at
            // 10:00.
            const wxDateTime time = first + wxTimeSpan::Days(static_cast<long>(k));
            Sql("INSERT INTO archivescalar (Time, TAGID, Value, StateID, Reason) VALUES (?, 7, ?, ?, ?)",
                wxDbParams()
                    .AddText(time.Format("%Y-%m-%d %H:%M:%S"))
                    .AddDouble(values[k].value)
                    .AddLong(values[k].state)
                    .AddText(values[k].reason));
        }
        return first;
    }

    wxTrendChartFrame* TagTrend(const wxDateTime& markTime, const wxString& plotName = wxString())
    {
        // Only the key is filled in by hand. The query loads the rest of the row, such as the
        // group that ShowTagTrend takes the levels from.
        wxDbVibroTg tags(db, false);
        tags.ID = 7;
        EXPECT_TRUE(tags.QueryOnKeyFields() && tags.GetNext());
        return ShowTagTrend(nullptr, tags, "P1 (X1)", markTime, plotName);
    }

    MemoryConfig config;
};
} // namespace

TEST_F(TrendFrames, TagTrendShowsTheArchiveWithItsGroupLevelsStartAndComments)
{
    Sql("INSERT INTO units (ID, ShortName, Quantity) VALUES (2, 'mm/s', 'Velocity')");
    Sql("INSERT INTO taggroups (ID, ShortName, Type) VALUES (5, 'vib', 0)");
    Sql("INSERT INTO taganaloggroups (GroupID, UnitID, MinV, MaxV, LoLo, Lo, Hi, HiHi) VALUES "
        "(5, 2, 0, 20, 1, 2, 7, 11)");
    // Two rows have comments and two have empty ones, so that both kinds pass through the reading
    // of the archive.
    const wxDateTime first = StoreTag(5, {{3, 0, ""}, {4, 2, "after repair"}, {5, 2, ""}, {6, 8, "bearing"}});
    // The start of the period falls exactly on row 1, which leaves rows 1 to 3 for the trend
    // curve.
    const wxDateTime repair = first + wxTimeSpan::Day();

    wxTrendChartFrame* frame = TagTrend(repair, "Point 1");
    ASSERT_NE(frame, nullptr);
    // The frame is returned hidden, and showing it is left to the caller.
    EXPECT_FALSE(frame->IsShown());
    wxCurvaBase& chart = frame->Chart();
    EXPECT_EQ(frame->GetTitle(), "Archive graphics. P1 (X1)");
    EXPECT_EQ(chart.Title().GetText(), "P1 (X1) / Bearing velocity\nTrend");
    EXPECT_EQ(chart.Plot(0).GetName(), "Point 1");
    EXPECT_EQ(chart.Plot(1).GetName(), "Trend");
    EXPECT_EQ(chart.AxisY(0).GetName(), "Velocity");
    EXPECT_EQ(chart.AxisY(0).GetUnit(), "mm/s");
    EXPECT_EQ(chart.AxisY(0).GetMin(), 0);
    EXPECT_EQ(chart.AxisY(0).GetMax(), 20);

    const vData& data = chart.Plot(0).Data();
    ASSERT_EQ(data.GetSize(), 4u);
    EXPECT_EQ(data.GetX()->GetValue(0), static_cast<double>(first.GetTicks()));
    EXPECT_EQ(data.GetValue(3, 0), 6);
    EXPECT_EQ(data.GetValue(3, 1), 8);

    // The order is Lo, LoLo, Hi, HiHi. All four lie strictly inside the axis from 0 to 20.
    EXPECT_EQ(LinesOn(chart, 0), (std::vector<double>{2, 1, 7, 11}));
    // The only line across the time axis is the one at the start of the period.
    EXPECT_EQ(LinesOn(chart, -1), std::vector<double>{static_cast<double>(repair.GetTicks())});
    // The comments of rows 1 and 3 only, turned upright at their times.
    ASSERT_EQ(chart.TextNums(), 2u);
    EXPECT_EQ(chart.Text(0).GetText(), "after repair");
    EXPECT_EQ(chart.Text(0).GetX(), static_cast<double>(repair.GetTicks()));
    EXPECT_EQ(chart.Text(0).GetAngle(), 90);
    EXPECT_EQ(chart.Text(1).GetText(), "bearing");
    // Fitted from the start of the period: three rows.
    EXPECT_EQ(chart.Plot(1).Data().GetSize(), 50u);
    EXPECT_EQ(chart.Plot(1).Data().GetX()->GetValue(0), static_cast<double>(repair.GetTicks()));

    // Description moved to its own column, the State column empty until the cursor moves.
    EXPECT_EQ(frame->Grid().GetCellValue(0, kTrendGridDescription), "Bearing velocity");
    EXPECT_EQ(frame->Grid().GetCellValue(0, kTrendGridState), "");
    // The settings are written when the frame goes, which happens in idle time, so the
    // configuration is read only after both calls.
    frame->Destroy();
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(config.Text().Contains("[Chart]")) << config.Text();
    EXPECT_TRUE(config.Text().Contains("Position=")) << config.Text();
}

TEST_F(TrendFrames, TagWithoutGroupRowOrMarkGetsNoLinesAndAFittedRange)
{
    // No group 99 is stored, so the tag has neither levels nor a range, and the axis has to be
    // taken from the values 30 and 40.
    StoreTag(99, {{30, 0, ""}, {40, 0, ""}});
    wxTrendChartFrame* frame = TagTrend(wxDefaultDateTime);
    ASSERT_NE(frame, nullptr);
    wxCurvaBase& chart = frame->Chart();
    EXPECT_EQ(chart.Plot(0).GetName(), "T1") << "named by the tag without a plot name";
    EXPECT_EQ(chart.LineNums(), 0u);
    EXPECT_LE(chart.AxisY(0).GetMin(), 30);
    EXPECT_GE(chart.AxisY(0).GetMax(), 40);
    // A range starting at 0 would also contain both values, so the two checks above could not tell
    // a fitted axis from a default one.
    EXPECT_GT(chart.AxisY(0).GetMin(), 0) << "fitted to the values, not the range of no group";
    EXPECT_EQ(chart.Plot(1).Data().GetSize(), 0u) << "two values give no curve";
}

TEST_F(TrendFrames, LevelLinesOnlyUnderTheirStrictConditions)
{
    // The axis of these trends runs from 0 to 10, and a level gets a line only strictly between
    // its ends. A level of exactly 0 or 10 would lie on the frame of the plot, so the second case
    // expects none.
    struct Case
    {
        const char* name;
        double loLo, lo, hi, hiHi;
        std::vector<double> lines;
    } cases[] = {
        {"all inside", 1, 2, 7, 9, {2, 1, 7, 9}},
        {"at the axis ends", 0, 0, 10, 10, {}},
        {"not a number", NaN, NaN, NaN, NaN, {}},
        {"outside the axis", -1, -1, 11, 12, {}},
    };
    for (const Case& c : cases)
    {
        TrendPlotData trend = Trend({1, 2});
        trend.loLo = c.loLo;
        trend.lo = c.lo;
        trend.hi = c.hi;
        trend.hiHi = c.hiHi;
        wxTrendChartFrame* frame = Frame(trend);
        EXPECT_EQ(LinesOn(frame->Chart(), 0), c.lines) << c.name;
        // Each level line that is drawn has a pen 3 wide.
        for (unsigned i = 0; i < frame->Chart().LineNums(); ++i)
            EXPECT_EQ(frame->Chart().Line(i).Pen().GetWidth(), 3) << c.name;
        frame->Destroy();
    }
}

TEST_F(TrendFrames, TrendCurveOverThreeRowsOrMoreFromTheStart)
{
    // Counts the rows from the start on, not all rows: four rows with the start at index 2 leave
    // two, too few for a curve.
    struct Case
    {
        const char* name;
        std::vector<double> values;
        int start;
        unsigned points;
    } cases[] = {
        {"three rows", {1, 2, 5}, 0, 50},
        {"two rows", {1, 2}, 0, 0},
        {"two rows after the start", {1, 2, 5, 7}, 2, 0},
        {"three rows after the start", {9, 1, 2, 5}, 1, 50},
    };
    for (const Case& c : cases)
    {
        wxTrendChartFrame* frame = Frame(Trend(c.values, c.start));
        wxCurvaBase& chart = frame->Chart();
        const vData& curve = chart.Plot(1).Data();
        // Fatal because the checks below read point 49, which exists only if the curve has its 50
        // points.
        ASSERT_EQ(curve.GetSize(), c.points) << c.name;
        // A start at row 0 gets no line, since the period then covers the whole trend.
        EXPECT_EQ(LinesOn(chart, -1).size(), c.start > 0 ? 1u : 0u) << c.name;
        if (c.points > 0)
        {
            // Values 1, 2, 5 at 0, 1000, 2000 s lie on 1 + t²/10⁶ (t in s); the curve runs from the first
            // fitted row to 49/50 of 1.25 spans.
            const double x0 = 1.7e9 + 1000.0 * c.start;
            EXPECT_DOUBLE_EQ(curve.GetX()->GetValue(0), x0) << c.name;
            // Three rows span 2000 s, and 1.25 of that is 2500 s. Fifty points with a step of 50 s
            // start at 0 and end at 49 times 50, which is 2450 s.
            EXPECT_NEAR(curve.GetX()->GetValue(49), x0 + 2450, 1e-3) << c.name;
            // At 2450 s the parabola gives 1 + 6.0025 = 7.0025. The last case has a 9 before its
            // start and must give the same curve, which shows that earlier rows are left out of
            // the fit.
            EXPECT_NEAR(curve.GetValue(49, 0), 1 + 2450.0 * 2450.0 / 1e6, 1e-6) << c.name;
        }
        // The X axis holds every row with a hundredth of the span beside it.
        EXPECT_LT(chart.AxisX().GetMin(), 1.7e9) << c.name;
        frame->Destroy();
    }
}

TEST_F(TrendFrames, CursorShowsTheStateOfEachPlotsValue)
{
    // The lowest byte of a stored colour is red: 255 is pure red, and 65535 is red and green
    // together, the yellow that is checked at the end.
    Sql("INSERT INTO colors (ID, ShortName, RGB) VALUES (1, 'red', 255), (2, 'yellow', 65535)");
    Sql("INSERT INTO scalarstates (ID, ShortName, LongName, ColorID, IsValid) VALUES "
        "(0, 'Normal', 'Normal', 1, 1), (2, 'Hi', 'Warning', 2, 1), (8, 'HiHi', 'Alarm', 1, 1)");
    wxTrendChartFrame* frame = Frame(Trend({1, 2, 3}), new wxScalarStatesMap(db, 16));
    // The chart needs a real size before the cursor can be placed, because the position is worked
    // out from the width of the plot area.
    frame->SetSize(800, 600);
    frame->Show();
    wxTheApp->ProcessPendingEvents();
    wxCurvaChartEx& chart = static_cast<wxCurvaChartEx&>(frame->Chart());
    // A cursor is added only if the chart has none, so the test works with one whether or not the
    // frame has made it.
    if (chart.CursorNums() == 0)
        chart.AddCursor();
    ASSERT_TRUE(chart.CursorGoToXY(chart.PlotArea().GetBounds().GetWidth() / 2, 10));
    // The cursor's position in data units. The rows below are placed around it, so the test does
    // not depend on which time the middle of the plot stands for.
    const double x = chart.GetCursorX();

    struct Case
    {
        const char* name;
        int style;
        const char* state;
    } cases[] = {{"nearest row", 0, "HiHi"}, {"steps: the row at or below", 3, "Hi"}};
    for (const Case& c : cases)
    {
        // Rows 10 below the cursor (state 2), 1 above it (state 8) and far above it (state 0); a state the
        // map lacks (5) leaves the cell alone.
        const double rows[][2] = {{7, 2}, {8, 8}, {9, 0}};
        // The nearest row is the one 1 above the cursor, with state 8, HiHi. Drawn as steps, the
        // value at the cursor is still that of the row 10 below it, with state 2, Hi.
        const double at[] = {x - 10, x + 1, x + 500};
        vData data(2);
        for (int k = 0; k < 3; ++k)
            data.Append(at[k], rows[k]);
        chart.Plot(0).Data() = data;
        chart.Plot(0).SetStyle(c.style);
        // Row 1 of the grid belongs to the trend curve. Old text is put there to show that the
        // cell is cleared, not merely left empty.
        frame->Grid().SetCellValue(1, kTrendGridState, "stale");
        // The data were replaced under a cursor that stands still, so the event of a cursor move
        // is sent by hand to update the grid.
        wxCommandEvent moved(wxEVT_MENU, wxID_CURVA_CURSOR_MOVED);
        frame->Window().GetEventHandler()->ProcessEvent(moved);
        EXPECT_EQ(frame->Grid().GetCellValue(0, kTrendGridState), c.state) << c.name;
        EXPECT_EQ(frame->Grid().GetCellValue(1, kTrendGridState), "")
            << c.name << ": the curve has no states";
    }
    // The last case ended on state 2, whose colour is the yellow one.
    EXPECT_EQ(frame->Grid().GetCellBackgroundColour(0, kTrendGridState), wxColour(255, 255, 0));

    const double unknown[][2] = {{7, 5}};
    vData data(2);
    // The row lies exactly at the cursor, so it is found in the step style left by the last case.
    // Its state 5 is in no row of scalarstates, and the Hi from before stays in the cell.
    data.Append(x, unknown[0]);
    chart.Plot(0).Data() = data;
    wxCommandEvent moved(wxEVT_MENU, wxID_CURVA_CURSOR_MOVED);
    frame->Window().GetEventHandler()->ProcessEvent(moved);
    EXPECT_EQ(frame->Grid().GetCellValue(0, kTrendGridState), "Hi") << "an unknown state leaves the cell";
}

TEST_F(TrendFrames, TimeAxisShowsDatesUnlessItsStoredFormatIsOneOfTime)
{
    // The first two stored formats are for numbers and give way to the date format. The third is
    // already a time format and must be kept as the user's choice.
    struct Case
    {
        const char* stored;
        const char* format;
    } cases[] = {
        {"%.1f", "%d.%m.%y"},
        {"%i", "%d.%m.%y"},
        {"%H:%M %d.%m.%Y", "%H:%M %d.%m.%Y"},
    };
    for (const Case& c : cases)
    {
        // A frame keeps its chart's settings when it goes; the next one reads them.
        auto previous = std::make_unique<wxTrendChartFrame>(nullptr, nullptr, "Archive graphics. P1 (X1)");
        // The format is set on a frame with the same title as the one built by Frame(), which then
        // reads the settings this one leaves.
        previous->Chart().AxisX().TickLabels().SetFormat(c.stored);
        // Deletes the frame at once instead of in idle time, so its settings are stored before the
        // next frame is built.
        previous.reset();
        wxTrendChartFrame* frame = Frame(Trend({1, 2, 5}));
        const wxCurvaTickLabels& ticks = frame->Chart().AxisX().TickLabels();
        EXPECT_EQ(ticks.GetFormatType(), wxTICK_FORMAT_TIME) << c.stored;
        EXPECT_EQ(ticks.GetFormatString(), c.format) << c.stored;
        // A tick's value is in seconds since 1970. The expected text is made from the same moment
        // through wxDateTime, so the check holds in any time zone.
        EXPECT_EQ(ticks.Format(1.7e9), wxDateTime(static_cast<time_t>(1700000000)).Format(c.format))
            << c.stored;
        frame->Destroy();
    }
}
