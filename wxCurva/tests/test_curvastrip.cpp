// The strip chart, its window and dialog: steps refused for a wrong value count, the newest steps kept
// across a wrap and a new history size, the range jumping for a step outside it, the stored history size
// held within what is sane, a strip rebuilt from a stored group, the grid following once a second with
// the last step of a second shown, the strip dialog clamping, and the strip menus.

#include "chartfixture.h"
#include "dialogcontrols.h"
#include "drawing.h"

#include "testsupport/dialogs.h"
#include "testsupport/log_capture.h"
#include "wxCurva/dialogs/curvastripdlg.h"
#include "wxCurva/windows/chartbasewind.h"
#include "wxCurva/windows/curvagrid.h"
#include "wxCurva/windows/curvarangectrl.h"
#include "wxCurva/windows/curvastripex.h"
#include "wxCurva/windows/curvastripframe.h"
#include "wxCurva/windows/curvastripwind.h"

#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/time.h>

#include <memory>
#include <vector>

namespace
{
// Handles pending events in rounds of 10 ms, rounding up: 25 gives three rounds. Time spent inside
// the handlers comes on top.
void Pump(int ms)
{
    for (int waited = 0; waited < ms; waited += 10)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

class Strip : public ChartTest
{
protected:
    // Three plots on two Y axes, X 0 ... 2000 so that steps 0 ... 1004 stay inside.
    wxStripChart* MakeStrip()
    {
        // The frame owns the chart as its child window, so callers must not delete the returned
        // pointer.
        auto* strip = new wxStripChart(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
        strip->SetClientSize(600, 400);
        // The axes come first because a chart without a Y axis takes no plot.
        strip->AddAxisY("A", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        strip->AddAxisY("B", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        strip->AddPlot("P0", *wxRED_PEN);
        strip->AddPlot("P1", *wxBLUE_PEN);
        strip->AddPlot("P2", *wxGREEN_PEN);
        strip->SetPlotAxisNumber(2, 1);
        strip->AxisX().SetRange(0, 2000);
        strip->Refresh();
        return strip;
    }

    // Adds the steps from up to but not including to, so 0 and 1005 give steps 0 to 1004. The
    // values s, 10s and -s let a test tell which step and plot a value came from. A failed
    // assertion ends this helper but not the test that called it.
    static void Steps(wxStripChart* strip, unsigned from, unsigned to)
    {
        for (unsigned s = from; s < to; ++s)
        {
            const double values[] = {static_cast<double>(s), 10.0 * s, -1.0 * s};
            ASSERT_TRUE(strip->AddStep(static_cast<double>(s), values, 3));
        }
    }
};

TEST_F(Strip, NewChartAndRefusedSteps)
{
    wxStripChart* strip = MakeStrip();
    EXPECT_EQ(1000u, strip->GetHistSize());
    EXPECT_DOUBLE_EQ(0.001, strip->GetShift());
    const double two[] = {1, 2};
    // Two values for three plots are refused whole: the counter stays at 0 and the maximum of plot
    // 0 keeps its starting value, the lowest double.
    EXPECT_FALSE(strip->AddStep(1.0, two, 2));
    EXPECT_EQ(0u, strip->History().GetCounter());
    EXPECT_EQ(-std::numeric_limits<double>::max(), strip->Plot(0).GetRealMax());
    // Without a Y axis no plot is taken.
    wxStripChart bare(m_frame, wxID_ANY);
    EXPECT_EQ(0u, bare.AddPlot("P", *wxBLACK_PEN));
    // The shift is a share of the X range's width and is held within 0 to 1.
    strip->SetShift(3);
    EXPECT_EQ(1.0, strip->GetShift());
    strip->SetShift(-1);
    EXPECT_EQ(0.0, strip->GetShift());
}

TEST_F(Strip, WrapsAndKeepsTheNewestStepsWhenResized)
{
    wxStripChart* strip = MakeStrip();
    Steps(strip, 0, 1005);
    EXPECT_EQ(1005u, strip->History().GetCounter());
    // The counter goes on past the size: 1005 steps in 1000 places leave the oldest kept step at
    // 1005 - 1000 = 5.
    EXPECT_EQ(5u, strip->History().GetStart());
    double lo = 0, hi = 0;
    // The X range is taken from the steps still held, whereas the plots' extremes below also cover
    // overwritten ones. Plot 0 keeps 0 as its minimum although its oldest held value is 5.
    strip->GetRealRangeX(lo, hi, false);
    EXPECT_EQ(5.0, lo);
    EXPECT_EQ(1004.0, hi);
    EXPECT_EQ(0.0, strip->Plot(0).GetRealMin()); // step 0 has left the history
    EXPECT_EQ(-1004.0, strip->Plot(2).GetRealMin());
    EXPECT_EQ(0.0, strip->AxisX().GetMin()); // all inside: no jump

    // Shrinking keeps the newest 500 steps, 505 to 1004, and moves them to the front. The counter
    // becomes 500 and the start 0, so step numbers used before the call no longer name the same
    // steps.
    strip->SetHistSize(500);
    EXPECT_EQ(500u, strip->GetHistSize());
    EXPECT_EQ(500u, strip->History().GetCounter());
    EXPECT_EQ(0u, strip->History().GetStart());
    EXPECT_EQ(505.0, strip->History().GetX(0));
    EXPECT_EQ(505.0, strip->Plot(0).GetValue(0));
    // The plot values move together with X: the oldest kept step is 505, hence 10 * 505 = 5050.
    EXPECT_EQ(5050.0, strip->Plot(1).GetValue(0));
    EXPECT_EQ(-1004.0, strip->Plot(2).GetValue(499));
    strip->GetRealRangeX(lo, hi, false);
    EXPECT_EQ(505.0, lo);
    EXPECT_EQ(1004.0, hi);

    strip->ResetHist();
    // An empty history reports its low end above its high end. The plots' extremes outlive the
    // reset.
    strip->GetRealRangeX(lo, hi, false);
    EXPECT_GT(lo, hi);
    EXPECT_EQ(1004.0, strip->Plot(0).GetRealMax());
}

TEST_F(Strip, StepOutsideTheRangeMakesItJump)
{
    wxStripChart* strip = MakeStrip();
    strip->AxisX().SetRange(0, 10);
    const double values[] = {1, 2, 3};
    // The step is ahead of the range, so the new maximum is the step plus shift times width, 12 +
    // 0.001 * 10 = 12.01, and the width of 10 is kept.
    ASSERT_TRUE(strip->AddStep(12, values, 3));
    EXPECT_NEAR(2.01, strip->AxisX().GetMin(), 1e-9);
    EXPECT_NEAR(12.01, strip->AxisX().GetMax(), 1e-9);
    strip->AxisX().SetRange(0, 10);
    // Backwards the range moves by whole widths and the shift plays no part: one width down from 0
    // ... 10 takes in -3.
    ASSERT_TRUE(strip->AddStep(-3, values, 3));
    EXPECT_NEAR(-10, strip->AxisX().GetMin(), 1e-9);
    EXPECT_NEAR(0, strip->AxisX().GetMax(), 1e-9);

    // A shift of 0 turns jumping off. The step at 500 is stored all the same, as the counter of 3
    // shows.
    strip->SetShift(0);
    ASSERT_TRUE(strip->AddStep(500, values, 3));
    EXPECT_NEAR(-10, strip->AxisX().GetMin(), 1e-9);
    EXPECT_EQ(3u, strip->History().GetCounter());
}

struct StoredSize
{
    const char* name;
    const char* text;
    unsigned size;
    bool logged;
};

// A missing size and the refused ones give the default of 1000. The last one is cut rather than
// refused: 256 MiB is 268435456 bytes, which at 32 bytes a step (X and three values of 8 bytes)
// makes 8388608 steps.
const StoredSize kStoredSizes[] = {
    {"Missing", "", 1000, false},
    {"Stored", "HistSize=250\n", 250, false},
    {"ZeroRefused", "HistSize=0\n", 1000, true},
    {"NegativeRefused", "HistSize=-5\n", 1000, true},
    {"BillionsCut", "HistSize=4000000000\n", 8388608, true},
};

class StripStoredSize : public Strip, public ::testing::WithParamInterface<StoredSize>
{
};

// With three plots a step costs 32 bytes; the history stays within 256 MiB.
TEST_P(StripStoredSize, LoadsWithinSaneBounds)
{
    const StoredSize& c = GetParam();
    const ChartConfig config(wxString("[Chart]\nShift=7\n") + c.text);
    wxStripChart* strip = MakeStrip();
    const LogCapture log;
    ASSERT_TRUE(strip->Load());
    EXPECT_EQ(c.size, strip->GetHistSize());
    // The stored shift of 7 is clamped to 1 in every case, and without an error, since the first
    // two cases expect an empty log.
    EXPECT_EQ(1.0, strip->GetShift());
    EXPECT_EQ(c.logged, !log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, StripStoredSize, ::testing::ValuesIn(kStoredSizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Strip, CopiesTakeAttributesAndSizeButNoSteps)
{
    wxStripChart* strip = MakeStrip();
    strip->SetHistSize(300);
    strip->SetShift(0.25);
    Steps(strip, 0, 10);
    wxStripChart* other = MakeStrip();
    *other = *strip;
    // Assignment takes the size and the shift but leaves the target without steps, while Clone
    // below carries the ten steps over too.
    EXPECT_EQ(300u, other->GetHistSize());
    EXPECT_EQ(0.25, other->GetShift());
    EXPECT_EQ(0u, other->History().GetCounter());
    std::unique_ptr<wxStripChart> clone(strip->Clone(m_frame));
    EXPECT_EQ(10u, clone->History().GetCounter());
    EXPECT_EQ(9.0, clone->Plot(0).GetValue(9));
}

// Steps drawn on a 200 x 100 area with X and Y 0 ... 100: 2 pixels a unit across, 1 down.
class StripDraw : public Strip
{
protected:
    // Draws plot 0 alone and returns the box of what it inked. It brings its own axes, so the
    // chart's X range of 0 ... 2000 has no effect, and a fresh canvas, so earlier drawings do not
    // count. The step to is drawn as well as from. A value v lands on row 100 - v and an X on
    // column 2 * x.
    wxRect Drawn(wxStripChart* strip, unsigned from, unsigned to, int style = wxCURVA_STYLE_LINE)
    {
        wxCurvaAxis x("X", *wxBLACK_PEN, *wxBLACK_PEN), y("Y", *wxBLACK_PEN, *wxBLACK_PEN);
        x.SetRange(0, 100);
        y.SetRange(0, 100);
        strip->Plot(0).SetStyle(style);
        strip->Plot(0).Pen() = wxPen(*wxBLACK, 1);
        TestCanvas canvas(200, 100);
        strip->Plot(0).Draw(canvas.DC(), wxRect(0, 0, 200, 100), x, y, strip->History().Values(), from, to);
        return canvas.InkedBox();
    }
    static void Add(wxStripChart* strip, double x, double v)
    {
        const double values[] = {v, 0, 0};
        ASSERT_TRUE(strip->AddStep(x, values, 3));
    }
};

TEST_F(StripDraw, LineThroughTheStepsAndOneExtentPerColumn)
{
    wxStripChart* strip = MakeStrip();
    strip->SetShift(0);
    for (int i = 0; i <= 9; ++i)
        Add(strip, 10.0 * i, 50);
    // X 0 to 90 covers columns 0 to 180, which is 181 wide.
    EXPECT_EQ(wxRect(0, 50, 181, 1), Drawn(strip, 0, 9));
    // Many steps in one pixel column: its extent, from the lowest to the highest value.
    strip->ResetHist();
    for (int i = 0; i < 1000; ++i)
        Add(strip, 50 + i * 1e-6, i % 2 ? 20 : 70);
    // The X values lie between 50 and 50.001, all in column 100. The values 70 and 20 give rows 30
    // and 80, so the box is 51 high.
    EXPECT_EQ(wxRect(100, 30, 1, 51), Drawn(strip, 0, 999));
    EXPECT_EQ(wxRect(), Drawn(strip, 5, 5));
}

TEST_F(StripDraw, BarsPointsAndAWrappedHistory)
{
    wxStripChart* strip = MakeStrip();
    strip->SetShift(0);
    strip->SetHistSize(4);
    Add(strip, 10, 50);
    Add(strip, 20, 80);
    // Columns 20 and 40 hold the values 50 and 80. A bar runs from its value down to the bottom
    // edge, so the box spans rows 20 to 99. As points the lower mark ends on row 51, one below its
    // value's row, which makes 32 rows from 20.
    EXPECT_EQ(wxRect(20, 20, 21, 80), Drawn(strip, 0, 1, wxCURVA_STYLE_BARS));
    EXPECT_EQ(wxRect(20, 20, 21, 32), Drawn(strip, 0, 1, wxCURVA_STYLE_POINTS));
    // Steps 2 to 5 of a history of 4 sit at indexes 2, 3, 0 and 1.
    Add(strip, 30, 10);
    Add(strip, 40, 10);
    Add(strip, 50, 10);
    Add(strip, 60, 10);
    EXPECT_EQ(6u, strip->History().GetCounter());
    // Steps 4 and 5 replaced the 50 and 80 of steps 0 and 1, so a box one row high shows that the
    // drawing follows the wrap. X 30 to 60 covers columns 60 to 120.
    EXPECT_EQ(wxRect(60, 90, 61, 1), Drawn(strip, 2, 5));
}

class StripWindowTest : public ChartTest
{
protected:
    wxStripWindow* MakeWindow()
    {
        auto* chart = new wxStripChartEx(m_frame, wxID_ANY);
        chart->AddAxisY("A", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        chart->AddAxisY("B", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        chart->AddPlot("P0", *wxRED_PEN);
        chart->AddPlot("P1", *wxBLUE_PEN);
        chart->AddPlot("P2", *wxGREEN_PEN);
        chart->AxisX().SetRange(0, 1000);
        auto* window = new wxStripWindow(m_frame, chart, wxID_ANY, wxPoint(0, 0), wxSize(800, 600));
        window->SetSize(800, 600);
        m_frame->Show();
        return window;
    }
    // The row is the plot's index; column 5 shows its current value with one decimal.
    wxString Val(wxStripWindow* window, int row) { return window->Grid().GetCellValue(row, 5); }
};

TEST_F(StripWindowTest, ComesBackFromItsStoredGroup)
{
    const ChartConfig config;
    wxStripWindow* window = MakeWindow();
    window->StripChart().SetHistSize(321);
    window->StripChart().Plot(2).SetName("Vibration");
    {
        // The trailing slash makes the changer enter the group Strip. The block ends its life, so
        // the path is back at /Chart before the group is looked up by name.
        const wxConfigPathChanger group(wxConfigBase::Get(), "Strip/");
        ASSERT_TRUE(window->Save());
    }
    wxStripWindow* back = wxStripWindow::CreateFromConf(m_frame, "Strip", 0);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ("/Chart", wxConfigBase::Get()->GetPath());
    EXPECT_EQ("Strip", back->GetName());
    EXPECT_EQ(2u, back->StripChart().AxisYNums());
    ASSERT_EQ(3u, back->StripChart().PlotNums());
    EXPECT_EQ("Vibration", back->StripChart().Plot(2).GetName());
    EXPECT_EQ(321u, back->StripChart().GetHistSize());
    EXPECT_NE(nullptr, dynamic_cast<wxStripChartEx*>(&back->StripChart()));

    wxStripWindow* empty = wxStripWindow::CreateFromConf(m_frame, wxString(), 0);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0u, empty->StripChart().AxisYNums());

    const ChartConfig bare("[Chart/Bare/Plots/0]\nName=P\n[Chart/Bare/Title]\nText=T\n");
    std::unique_ptr<wxStripChartEx> chart(wxStripChartEx::CreateFromConf(m_frame, "Bare", 0));
    EXPECT_EQ(0u, chart->PlotNums());
    EXPECT_EQ("", chart->Title().GetText());
}

// Steps within one second reach the grid once; the last of them once the second is over.
TEST_F(StripWindowTest, GridFollowsOnceASecondAndEndsOnTheLastStep)
{
    wxStripWindow* window = MakeWindow();
    // The burst must fall within one second; a busy machine may need another try, which starts in a
    // second after the one its predecessor ended in (the grid took that one's steps).
    bool withinASecond = false;
    long lastSecond = 0;
    for (int attempt = 0; attempt < 5 && !withinASecond; ++attempt)
    {
        window->StripChart().ResetHist();
        // Waits for the first 100 ms of a second later than the last attempt's, which leaves the
        // burst about 900 ms.
        while (wxGetUTCTime() <= lastSecond || wxGetUTCTimeMillis() % 1000 > 100)
            wxMilliSleep(5);
        const long second = wxGetUTCTime();
        Pump(0);
        // Emptied so that a value left by an earlier attempt cannot pass for this one's.
        window->Grid().SetCellValue(0, 5, wxString());
        window->Grid().SetCellValue(2, 5, wxString());
        for (int s = 1; s <= 10; ++s)
        {
            const double values[] = {1.0 * s, 2.0 * s, 3.0 * s};
            ASSERT_TRUE(window->AddStep(s, values, 3));
        }
        lastSecond = wxGetUTCTime();
        withinASecond = lastSecond == second;
    }
    ASSERT_TRUE(withinASecond);
    // The burst's first step shows at once; steps 2 to 10 have not reached the grid yet.
    EXPECT_EQ("1.0", Val(window, 0));
    EXPECT_EQ("3.0", Val(window, 2));
    const double wrong[] = {99};
    // A refused step must not replace the waiting one: after the pause the grid shows 10, not 99.
    // The 1300 ms are longer than a second, so the burst's second is over by then.
    EXPECT_FALSE(window->AddStep(11, wrong, 1));
    Pump(1300);
    EXPECT_EQ("10.0", Val(window, 0));
    EXPECT_EQ("30.0", Val(window, 2));
    // Sleeping without handling events puts the next step in a new second, where AddStep itself
    // must write to the grid.
    wxMilliSleep(1000);
    const double next[] = {7, 8, 9};
    ASSERT_TRUE(window->AddStep(12, next, 3));
    EXPECT_EQ("7.0", Val(window, 0));
}

TEST_F(StripWindowTest, MenusHaveNoCursorItems)
{
    wxStripWindow* window = MakeWindow();
    wxStripChart& chart = window->StripChart();
    chart.SetZoomXmode(true);
    const std::unique_ptr<wxMenu> menu(chart.MenuChart());
    std::vector<int> ids;
    for (wxMenuItem* item : menu->GetMenuItems())
        ids.push_back(item->IsSeparator() ? wxID_SEPARATOR : item->GetId());
    const int s = wxID_SEPARATOR;
    // The whole sequence is compared, so an extra item or a moved separator fails as well as a
    // missing one.
    EXPECT_EQ((std::vector<int>{9003, 9004, s, 9005, 9006, 9007, s, 9008, 9009, 9010, s, 9011, s, 9016, 9017,
                                s, 9018}),
              ids);
    EXPECT_TRUE(menu->IsChecked(9011));
    const std::unique_ptr<wxMenu> plot(chart.MenuPlot(1));
    EXPECT_EQ(9500, plot->FindItemByPosition(plot->GetMenuItemCount() - 1)->GetId());
    const std::unique_ptr<wxMenu> axis(chart.MenuAxisY(0));
    EXPECT_EQ(9099, axis->FindItemByPosition(0)->GetId());
}

TEST_F(StripWindowTest, DoubleClickNearTheXMinimumOpensTheEditor)
{
    wxStripWindow* window = MakeWindow();
    wxStripChart& chart = window->StripChart();
    chart.Refresh();
    const wxRect area = chart.PlotArea().GetBounds();
    const int y = area.y + area.height + 5;
    // Just past a tenth of the plot's width from the left edge a click opens nothing; 5 pixels
    // from the edge it does.
    chart.OnDoubleClick(area.x + area.width / 10 + 5, y);
    EXPECT_EQ(nullptr, FindControl<wxCurvaTextRangeCtrl>(chart));
    chart.OnDoubleClick(area.x + 5, y);
    wxCurvaTextRangeCtrl* editor = FindControl<wxCurvaTextRangeCtrl>(chart);
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(area.x, editor->GetPosition().x);
}

struct DialogCase
{
    const char* name;
    const char* history;
    const char* shift;
    unsigned size;
    double expectedShift;
};

// The two texts are read independently: a history that is no number leaves 1000, while the shift
// beside it is still taken and clamped from 2 to 1.
const DialogCase kDialogCases[] = {
    {"NotANumberKeepsTheSize", "many", "2", 1000, 1.0},
    {"NegativeShiftIsZero", "500", "-0.5", 500, 0.0},
    {"Both", "250", "0.125", 250, 0.125},
};

class StripDialog : public StripWindowTest, public ::testing::WithParamInterface<DialogCase>
{
};

TEST_P(StripDialog, OKTakesWhatReads)
{
    const DialogCase& c = GetParam();
    wxStripWindow* window = MakeWindow();
    wxStripChart& chart = window->StripChart();
    bool seen = false;
    // Set up before SetupDlg, which does not return until the dialog closes. The flag seen proves
    // afterwards that the callback ran.
    WhenModal<wxStripAttrDlg>(
        [&](wxStripAttrDlg* dialog)
        {
            ASSERT_NE(nullptr, dialog);
            seen = true;
            EXPECT_EQ("Set Strip Attributes", dialog->GetTitle());
            // The chart dialog's title box, then the strip's history and shift.
            const std::vector<wxTextCtrl*> texts = FindControls<wxTextCtrl>(*dialog);
            // Stops the callback before the indexes below could reach past the end.
            ASSERT_EQ(3u, texts.size());
            EXPECT_EQ(wxID_CHART_TITLE, texts[0]->GetId());
            EXPECT_EQ("1000", texts[1]->GetValue());
            EXPECT_EQ("0.001000", texts[2]->GetValue());
            texts[0]->SetValue("Strip title");
            Tick(dialog, wxID_CHART_LEGEND_VISIBLE, true);
            texts[1]->SetValue(c.history);
            texts[2]->SetValue(c.shift);
            ClickButton(*dialog, wxID_OK);
        });
    EXPECT_EQ(wxID_OK, chart.SetupDlg(m_frame));
    EXPECT_TRUE(seen);
    EXPECT_EQ(c.size, chart.GetHistSize());
    EXPECT_EQ(c.expectedShift, chart.GetShift());
    EXPECT_EQ("Strip title", chart.Title().GetText());
    EXPECT_TRUE(chart.Legend().GetVisible());
}

INSTANTIATE_TEST_SUITE_P(Texts, StripDialog, ::testing::ValuesIn(kDialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StripWindowTest, FrameHoldsAStripWindow)
{
    auto* frame = new wxStripFrame(nullptr, nullptr, "Strip");
    EXPECT_EQ(0u, frame->Chart().PlotNums());
    // A chart without plots takes a step with no values and refuses one with a value. The array
    // has an element because standard C++ has no empty arrays.
    const double none[] = {0};
    EXPECT_TRUE(frame->AddStep(1.0, none, 0));
    EXPECT_FALSE(frame->AddStep(1.0, none, 1));
    // A frame without a parent has no owner to delete it.
    frame->Destroy();
}
} // namespace
