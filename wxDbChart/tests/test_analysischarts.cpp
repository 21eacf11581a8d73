// The analysis chart frames: what each holds when made, their settings kept under their own groups with
// the titles and names set after the stored ones, the fillers' plots, and the orbit's pointer read-out.

#include "wxDbChart/analysischarts.h"

#include "testsupport/memory_config.h"
#include "wxCurva/control/curvachart.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <cmath>
#include <vector>

namespace
{
vData Series(std::vector<double> x, std::vector<double> y)
{
    return vData(std::move(x), std::move(y), 1);
}

void ExpectDefaultAxis(wxCurvaAxis& axis)
{
    EXPECT_EQ(axis.Pen().GetColour(), *wxBLACK);
    EXPECT_EQ(axis.GridPen().GetColour(), *wxLIGHT_GREY);
    EXPECT_EQ(axis.GridPen().GetStyle(), wxPENSTYLE_DOT);
}
} // namespace

TEST(AnalysisCharts, BodeHoldsAmplitudeAndPhaseOnTwoAxes)
{
    MemoryConfig config;
    auto* frame = new BodeChart(nullptr, "Pump 1");
    wxCurvaChart& chart = frame->Chart();
    EXPECT_EQ(frame->GetTitle(), "Bode");
    EXPECT_EQ(chart.Title().GetText(), "Pump 1\nFrequency response Y(X)");
    ASSERT_EQ(chart.AxisYNums(), 2u);
    ExpectDefaultAxis(chart.AxisY(1));
    EXPECT_EQ(chart.AxisY(0).GetName(), "Amplitude");
    EXPECT_EQ(chart.AxisY(1).GetUnit(), "Grad");
    EXPECT_EQ(chart.AxisX().GetName(), "Frequency");
    EXPECT_EQ(chart.AxisX().GetUnit(), "Hz");
    ASSERT_EQ(chart.PlotNums(), 2u);
    EXPECT_EQ(chart.GetPlotAxisNumber(0), 0);
    EXPECT_EQ(chart.GetPlotAxisNumber(1), 1);
    EXPECT_EQ(chart.LineNums(), 0u);
    EXPECT_EQ(chart.TextNums(), 0u);

    ShowBode(*frame, vData(0.5, 0, std::vector<double>{1, 2, 3}, 1),
             vData(0.5, 0, std::vector<double>{0, 90, 45}, 1), "X1", "Y1");
    EXPECT_EQ(chart.Plot(0).GetName(), "Amplitude");
    EXPECT_EQ(chart.Plot(1).GetUnit(), "Grad");
    EXPECT_EQ(chart.Plot(1).GetDesc(), "Y1(X1)");
    EXPECT_EQ(chart.Plot(1).Data().GetValue(1), 90);
    EXPECT_DOUBLE_EQ(chart.AxisX().GetMax(), 1);

    // Closing stores the frame under "Bode"; the next one reads its pen back, but keeps its own names.
    chart.Plot(0).Pen().SetColour(*wxRED);
    chart.AxisY(1).SetName("Stored");
    delete frame; // the destructor stores the frame's settings, which the test reads next
    EXPECT_TRUE(config.Text().Contains("[Bode]"));
    auto* next = new BodeChart(nullptr, "Pump 2");
    EXPECT_EQ(next->Chart().Plot(0).Pen().GetColour(), *wxRED);
    EXPECT_EQ(next->Chart().AxisY(1).GetName(), "Phase");
    delete next; // as its predecessor, at once
}

TEST(AnalysisCharts, FullSpectrumTakesTheCallersAxis)
{
    MemoryConfig config;
    auto* frame = new FullSpectrumChart(nullptr, "Fan", "Velocity", "mm/s");
    wxCurvaChart& chart = frame->Chart();
    EXPECT_EQ(frame->GetTitle(), "Full Spectrum Y(X)");
    EXPECT_EQ(chart.Title().GetText(), "Fan\nFull Spectrum Y(X)");
    ASSERT_EQ(chart.AxisYNums(), 1u);
    ExpectDefaultAxis(chart.AxisY(0));
    EXPECT_EQ(chart.AxisY(0).GetName(), "Velocity");
    ShowFullSpectrum(*frame, vData(1, -2, std::vector<double>{0, 1, 5, 1, 0}, 1), "X", "Y");
    EXPECT_EQ(chart.Plot(0).GetName(), "Full Spectrum Y(X)");
    EXPECT_EQ(chart.Plot(0).GetUnit(), "mm/s");
    EXPECT_EQ(chart.Plot(0).GetDesc(), "Y(X)");
    EXPECT_DOUBLE_EQ(chart.AxisX().GetMin(), -2);
    delete frame; // the destructor stores the frame's settings, which the test reads next
    EXPECT_TRUE(config.Text().Contains("[FullSpectrum]"));
}

TEST(AnalysisCharts, OrbitAndPolarPlot)
{
    MemoryConfig config;
    auto* orbit = new OrbitChart(nullptr, "Shaft", "Displacement", "um");
    wxCurvaChart& chart = orbit->Chart();
    EXPECT_EQ(orbit->GetTitle(), "Orbit");
    EXPECT_EQ(chart.AxisX().GetUnit(), "um");
    EXPECT_EQ(chart.AxisY(0).GetName(), "Displacement");
    ASSERT_EQ(chart.LineNums(), 2u);
    EXPECT_EQ(chart.Line(0).GetAxis(), -1);
    EXPECT_EQ(chart.Line(1).GetAxis(), 0);
    EXPECT_EQ(chart.Line(1).GetVal(), 0);
    ASSERT_EQ(chart.TextNums(), 2u);
    EXPECT_EQ(chart.Text(0).GetBackgroundMode(), wxTRANSPARENT);
    EXPECT_EQ(chart.Text(1).GetBind(), 512);
    EXPECT_EQ(chart.Text(1).GetAlignment(), wxCURVA_ALIGN_RIGHT | wxCURVA_ALIGN_BOTTOM);

    ShowOrbit(*orbit, Series({-1, 0, 1}, {-2, 0, 2}), "X", "Y");
    EXPECT_EQ(chart.Title().GetText(), "Shaft\nOrbit Y(X)");
    EXPECT_EQ(chart.Plot(0).GetName(), "Orbit");
    EXPECT_EQ(chart.Plot(0).GetUnit(), "um");
    // The data range with a tenth more at either end holds the axes.
    EXPECT_DOUBLE_EQ(chart.AxisX().GetConstrMin(), -1.2);
    EXPECT_GT(chart.AxisY(0).GetConstrMax(), 2.3);
    EXPECT_TRUE(chart.AxisY(0).HasConstrMin());
    delete orbit; // stores the orbit group before the polar frame reads it

    auto* polar = new OrbitChart(nullptr, "Shaft", "Displacement", "um");
    ShowPolarPlot(*polar, Series({1, 0}, {0, 1}), "Point 3\nradial", 1.5);
    wxCurvaChart& pc = polar->Chart();
    EXPECT_EQ(pc.Title().GetText(), "Shaft\nPolar plot");
    EXPECT_EQ(pc.Plot(0).GetName(), "Point 3");
    EXPECT_EQ(pc.Plot(0).GetDesc(), "radial");
    ASSERT_EQ(pc.PlotNums(), 2u);
    EXPECT_EQ(pc.Plot(1).GetName(), "Reference line");
    EXPECT_EQ(pc.Plot(1).Pen().GetColour(), wxColour(92, 92, 92));
    const vData& circle = pc.Plot(1).Data();
    ASSERT_EQ(circle.GetSize(), 360u);
    EXPECT_DOUBLE_EQ(circle.GetX()->GetValue(0), 1.5);
    EXPECT_NEAR(circle.GetValue(90), 1.5, 1e-12);
    EXPECT_NEAR(circle.GetX()->GetValue(359), 1.5 * std::cos(359 * M_PI / 180), 1e-12);
    delete polar; // at once, while the test's configuration lives
}

TEST(AnalysisCharts, PointerOverTheOrbitReadsAmplitudeAndAngle)
{
    MemoryConfig config;
    auto* frame = new OrbitChart(nullptr, "Shaft", "Displacement", "um");
    frame->SetClientSize(800, 600);
    frame->Show();
    wxCurvaChart& chart = frame->Chart();
    chart.Refresh();
    chart.Update();
    const wxRect area = chart.PlotArea().GetBounds();
    ASSERT_GT(area.width, 100);
    // One unit per pixel: pixel (3, 4) from the plot area's top-left corner is the point (3, -4).
    chart.AxisX().SetRange(0, area.width);
    chart.AxisY(0).SetRange(-area.height, 0);

    const struct
    {
        wxPoint pixel;
        const char* text;
    } cases[] = {{{3, 4}, "A=  5.00 Ph=306.9\u00B0"},
                 {{4, 3}, "A=  5.00 Ph=323.1\u00B0"},
                 {{-20, 4}, "A=  5.00 Ph=323.1\u00B0"}}; // outside the plot area the text stays
    for (const auto& c : cases)
    {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(area.GetTopLeft() + c.pixel);
        frame->OnMotion(motion);
        EXPECT_EQ(chart.Text(1).GetText(), wxString::FromUTF8(c.text)) << c.pixel.x;
        EXPECT_TRUE(motion.GetSkipped());
    }
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
