// Plots, marker lines and the legend drawn into a memory DC: pixels where the axes say, NaN rows, row cuts to
// the visible range, bins and the per-column thinning of dense series.

#include "wxCurva/objects/curvaaxis.h"
#include "wxCurva/objects/curvalegend.h"
#include "wxCurva/objects/curvaline.h"
#include "wxCurva/objects/curvaplot.h"
#include "wxCurva/tests/drawing.h"

#include <wx/settings.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
const wxRect kArea(40, 20, 500, 300);

struct Axes
{
    Axes(double xmin, double xmax, double ymin, double ymax, bool ylog = false)
        : x("X", *wxBLACK_PEN, *wxBLACK_PEN), y("Y", *wxBLACK_PEN, *wxBLACK_PEN)
    {
        y.SetLogScale(ylog);
        EXPECT_TRUE(x.SetRange(xmin, xmax));
        EXPECT_TRUE(y.SetRange(ymin, ymax));
    }

    wxCurvaAxis x;
    wxCurvaAxis y;
};

wxCurvaPlot Uniform(std::vector<double> y, double dx, double x0, int style = wxCURVA_STYLE_LINE)
{
    wxCurvaPlot plot("P", vData(dx, x0, std::move(y), 1), wxPen(*wxRED, 1));
    plot.SetStyle(style);
    return plot;
}

size_t Segments(const wxCurvaPlot& plot, const Axes& axes)
{
    TestCanvas canvas(600, 400);
    return CurvaDrawSeries(canvas.DC(), kArea, axes.x, axes.y, plot.Data(), plot.Pen(), plot.GetStyle());
}
} // namespace

TEST(PlotDraw, MillionPointLineAndMarkerLineWhereTheAxesSay)
{
    const unsigned n = 1000000;
    std::vector<double> y(n);
    for (unsigned i = 0; i < n; ++i)
        y[i] = std::sin(i * 2e-5);
    const wxCurvaPlot plot = Uniform(y, 1e-3, 0);
    const Axes axes(0, 1000, -1.5, 1.5);
    TestCanvas canvas(600, 400);
    canvas.DC()->SetClippingRegion(kArea);
    // 0.75 lies a quarter of the 300 pixels below the top at 1.5.
    wxCurvaLine line(0.75, 0, wxPen(*wxBLUE, 1), "");
    line.Draw(canvas.DC(), kArea, 75);
    plot.Draw(canvas.DC(), kArea, axes.x, axes.y);
    canvas.DC()->DestroyClippingRegion();

    // Rows of sin(row * 2e-5) at x = row / 1000: half a pixel per unit across, 100 pixels per unit up.
    struct Point
    {
        unsigned row;
        int x, y;
    };
    for (const Point& p : {Point{0, 40, 170}, Point{123456, 102, 108}, Point{400000, 240, 71},
                           Point{777777, 429, 155}, Point{999999, 540, 79}})
        EXPECT_TRUE(canvas.InkedNear(p.x, p.y)) << p.row;
    // The marker line runs across the area where the plot is far away: sin is near -1 around x = 360.
    const wxImage& image = canvas.Image();
    EXPECT_GT(image.GetBlue(285, 95), image.GetRed(285, 95));
    // Nothing outside the area.
    EXPECT_FALSE(canvas.Inked(kArea.x - 5, kArea.y + 150));
}

TEST(PlotDraw, DenseSeriesCostPerColumnNotPerRow)
{
    const unsigned n = 200000;
    std::vector<double> y(n);
    for (unsigned i = 0; i < n; ++i)
        y[i] = std::sin(i * 0.37) + 0.1 * std::sin(i * 1e-4);
    const Axes axes(0, n - 1, -2, 2);
    for (int style : {wxCURVA_STYLE_LINE, wxCURVA_STYLE_STEPS, wxCURVA_STYLE_BINS, wxCURVA_STYLE_BARS})
    {
        const size_t segments = Segments(Uniform(y, 1, 0, style), axes);
        EXPECT_LE(segments, 3u * kArea.width + 3) << style;
        EXPECT_GE(segments, size_t(kArea.width)) << style;
    }
}

// The row-by-row trace as the plot styles define it: a connecting line whenever the pixel column changes and
// a segment for every growth of the column's extent.
void ReferenceTrace(wxDC* dc, const std::vector<int>& px, const std::vector<int>& py, bool steps)
{
    int lx = px[0], ly = py[0], top = ly, bottom = ly;
    for (size_t i = 1; i < px.size(); ++i)
    {
        if (px[i] != lx)
        {
            dc->DrawLine(lx, ly, px[i], steps ? ly : py[i]);
            top = bottom = steps ? ly : py[i];
            lx = px[i];
        }
        if (py[i] > bottom)
            dc->DrawLine(px[i], bottom, px[i], py[i]), bottom = py[i];
        else if (py[i] < top)
            dc->DrawLine(px[i], top, px[i], py[i]), top = py[i];
        ly = py[i];
    }
}

// Pixels inked in one picture with no ink at or around them in the other.
int Unmatched(TestCanvas& a, TestCanvas& b, int width, int height, bool near)
{
    int count = 0;
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx)
            if (near)
                count +=
                    (a.Inked(xx, yy) && !b.InkedNear(xx, yy)) + (b.Inked(xx, yy) && !a.InkedNear(xx, yy));
            else
                count += a.Inked(xx, yy) != b.Inked(xx, yy);
    return count;
}

TEST(PlotDraw, ColumnsDrawWhatTheRowByRowTraceDraws)
{
    const unsigned n = 20000;
    std::vector<double> y(n);
    for (unsigned i = 0; i < n; ++i)
        y[i] = 1.8 + std::sin(i * 0.013) + 0.5 * std::sin(i * 0.71);
    // A wide round-ended pen is antialiased throughout, as the reference is: the pictures agree pixel for
    // pixel. A thin pen draws the dense trace in whole pixels: it stays within a pixel of the reference.
    struct Case
    {
        int width;
        bool near;
    };
    for (const Case pens : {Case{2, false}, Case{1, true}})
        for (bool log : {false, true})
            for (bool steps : {false, true})
            {
                Axes axes(1, n, 0.1, 3, log);
                axes.x.SetLogScale(log);
                ASSERT_TRUE(axes.x.SetRange(1, n));
                wxPen pen(*wxBLACK, pens.width);
                if (pens.width == 1)
                    pen.SetCap(wxCAP_BUTT);
                wxCurvaPlot plot("P", vData(1, 1, std::vector<double>(y), 1), pen);
                plot.SetStyle(steps ? wxCURVA_STYLE_STEPS : wxCURVA_STYLE_LINE);
                TestCanvas drawn(600, 400), reference(600, 400);
                plot.Draw(drawn.DC(), kArea, axes.x, axes.y);

                const double xmin = log ? 0 : 1, xmax = log ? std::log10(double(n)) : n;
                const double ymin = log ? std::log10(0.1) : 0.1, ymax = log ? std::log10(3.0) : 3;
                std::vector<int> px(n), py(n);
                for (unsigned i = 0; i < n; ++i)
                {
                    const double xv = log ? std::log10(i + 1.0) : i + 1.0, yv = log ? std::log10(y[i]) : y[i];
                    const double sx = kArea.width / (xmax - xmin), sy = -kArea.height / (ymax - ymin);
                    px[i] = kArea.x + int(xv * sx - xmin * sx);
                    py[i] = kArea.y + int(yv * sy - ymax * sy);
                }
                reference.DC()->SetPen(pen);
                ReferenceTrace(reference.DC(), px, py, steps);

                // Where antialiased segments cross, one path blends once and separate strokes twice.
                EXPECT_LE(Unmatched(drawn, reference, 600, 400, pens.near), 10)
                    << "width " << pens.width << " log " << log << " steps " << steps;
            }
}

TEST(PlotDraw, DenseTracesInWholePixelsSlopedLinesAntialiased)
{
    // Rows 0 and 1 in neighbouring columns 40 and 41, at pixel rows 245 and 95.
    const Axes adjacent(0, 500, -0.5, 1.5);
    TestCanvas step(600, 400);
    Uniform({0, 1}, 1, 0).Draw(step.DC(), kArea, adjacent.x, adjacent.y);
    // The step is the upper half of its rows in the column of its upper end, the lower half in the other,
    // in the pen's own colour throughout.
    struct Pixel
    {
        int x, y;
        bool inked;
    };
    for (const Pixel& p :
         {Pixel{41, 95, true}, Pixel{41, 169, true}, Pixel{40, 170, true}, Pixel{40, 245, true},
          Pixel{41, 170, false}, Pixel{40, 169, false}, Pixel{42, 130, false}, Pixel{39, 200, false},
          Pixel{41, 94, false}, Pixel{40, 246, false}})
    {
        const wxImage& image = step.Image();
        EXPECT_EQ(image.GetGreen(p.x, p.y), p.inked ? 0 : 255) << p.x << "," << p.y;
        EXPECT_EQ(image.GetBlue(p.x, p.y), p.inked ? 0 : 255) << p.x << "," << p.y;
    }

    // Across the whole area the same rows make a sloped line with soft edges.
    const Axes wide(0, 1, -0.5, 1.5);
    TestCanvas sloped(600, 400);
    Uniform({0, 1}, 1, 0).Draw(sloped.DC(), kArea, wide.x, wide.y);
    int soft = 0;
    const wxImage& image = sloped.Image();
    for (int xx = kArea.x; xx < kArea.GetRight(); ++xx)
        for (int yy = kArea.y; yy < kArea.GetBottom(); ++yy)
            soft += image.GetGreen(xx, yy) > 0 && image.GetGreen(xx, yy) < 255;
    EXPECT_GT(soft, 400);
}

TEST(PlotDraw, NanRowsAreJoinedByTracesAndOmittedByBars)
{
    const Axes axes(0, 4, 0, 2);
    const std::vector<double> y = {0, 1, std::nan(""), 1, 0};
    // x = 2 and y = 1 in the middle of the area, x = 1 a quarter across.
    const int nanX = 290, oneY = 170;

    TestCanvas line(600, 400);
    Uniform(y, 1, 0).Draw(line.DC(), kArea, axes.x, axes.y);
    EXPECT_TRUE(line.InkedNear(nanX, oneY));

    TestCanvas steps(600, 400);
    Uniform(y, 1, 0, wxCURVA_STYLE_STEPS).Draw(steps.DC(), kArea, axes.x, axes.y);
    EXPECT_TRUE(steps.InkedNear(nanX, oneY));

    TestCanvas bars(600, 400);
    Uniform(y, 1, 0, wxCURVA_STYLE_BARS).Draw(bars.DC(), kArea, axes.x, axes.y);
    EXPECT_FALSE(bars.InkedNear(nanX, oneY));
    EXPECT_TRUE(bars.InkedNear(165, oneY));

    // A series that starts with NaN starts at its first value.
    EXPECT_EQ(Segments(Uniform({std::nan(""), 1, 0}, 1, 0), axes), 1u);
}

TEST(PlotDraw, RowsCutToTheVisibleRange)
{
    const std::vector<double> y = {0, 1, 0, 1, 0};
    // Wholly right of an ascending series: only the last row is kept.
    const Axes right(10, 20, 0, 2);
    EXPECT_EQ(Segments(Uniform(y, 1, 0), right), 0u);
    EXPECT_EQ(Segments(Uniform(y, 1, 0, wxCURVA_STYLE_STEPS), right), 0u);
    EXPECT_EQ(Segments(Uniform(y, 1, 0, wxCURVA_STYLE_BARS), right), 1u);
    EXPECT_EQ(Segments(Uniform(y, 1, 0, wxCURVA_STYLE_POINTS), right), 1u);

    // One row beyond each edge, for ascending and descending arguments alike: rows 1 to 3.
    const Axes middle(1.5, 2.5, 0, 2);
    EXPECT_EQ(Segments(Uniform(y, 1, 0), middle), 2u);
    EXPECT_EQ(Segments(Uniform(y, -1, 4), middle), 2u);
    const double x[] = {4, 3, 2, 1, 0};
    wxCurvaPlot explicitX("E", 5, y.data(), x, *wxRED_PEN);
    EXPECT_EQ(Segments(explicitX, middle), 2u);

    wxCurvaPlot empty;
    EXPECT_EQ(Segments(empty, middle), 0u);
}

TEST(PlotDraw, LogValuesAtOrBelowZeroSitOnTheBottomEdge)
{
    const Axes axes(0, 2, 1, 100, true);
    TestCanvas canvas(600, 400);
    Uniform({0, -5, 10}, 1, 0, wxCURVA_STYLE_POINTS).Draw(canvas.DC(), kArea, axes.x, axes.y);
    EXPECT_TRUE(canvas.InkedNear(kArea.x, kArea.y + kArea.height));
    EXPECT_TRUE(canvas.InkedNear(kArea.x + 250, kArea.y + kArea.height));
    EXPECT_TRUE(canvas.InkedNear(kArea.x + 499, kArea.y + 150));
}

TEST(PlotDraw, DenseColumnsSkipNanAndPutUnloggableValuesOnTheBottomEdge)
{
    // Eight rows a column from x = 40; 10 in the middle at y = 170 of a log axis from 1 to 100.
    std::vector<double> y(4000, 10.0);
    const double nan = std::nan("");
    for (unsigned i = 800; i < 808; ++i)
        y[i] = nan;
    y[805] = 100; // column 140 reaches the top
    y[1601] = y[1605] = y[1606] = nan;
    y[1602] = 0;
    y[1604] = -3; // column 240 reaches the bottom edge
    for (unsigned i = 2400; i < 2408; ++i)
        y[i] = nan;   // column 340 has nothing of its own
    y[3203] = 1e-320; // column 440: below the smallest normal value, no logarithm either
    const Axes axes(0, 4000, 1, 100, true);
    TestCanvas canvas(600, 400);
    Uniform(y, 1, 0).Draw(canvas.DC(), kArea, axes.x, axes.y);

    EXPECT_TRUE(canvas.Inked(140, 21));
    EXPECT_FALSE(canvas.Inked(141, 21));
    EXPECT_TRUE(canvas.InkedNear(240, 319));
    EXPECT_FALSE(canvas.Inked(238, 300));
    EXPECT_TRUE(canvas.Inked(340, 170));
    EXPECT_FALSE(canvas.Inked(340, 150));
    EXPECT_TRUE(canvas.InkedNear(440, 319));
    EXPECT_FALSE(canvas.Inked(437, 300));
    EXPECT_FALSE(canvas.Inked(300, 25));

    // On a linear axis from 0 to 100 the peak of column 140 at y = 50 is drawn, whatever NaN rows follow it.
    std::vector<double> linear(4000, 10.0);
    linear[801] = 90;
    linear[805] = linear[806] = nan;
    const Axes straight(0, 4000, 0, 100);
    TestCanvas peak(600, 400);
    Uniform(linear, 1, 0).Draw(peak.DC(), kArea, straight.x, straight.y);
    EXPECT_TRUE(peak.Inked(140, 51));
    EXPECT_FALSE(peak.Inked(141, 51));
    EXPECT_FALSE(peak.Inked(140, 40));
}

TEST(PlotDraw, BinWidthsAndColours)
{
    const Axes axes(0, 1000, 0, 1);
    std::vector<double> y(101, 0.5);
    TestCanvas canvas(600, 400);
    Uniform(y, 10, 0, wxCURVA_STYLE_BINS).Draw(canvas.DC(), kArea, axes.x, axes.y);
    EXPECT_EQ(canvas.DC()->GetPen().GetWidth(), 5); // 10 Hz of 1000 over 500 pixels

    const double x[] = {0, 300, 900};
    const double ys[] = {0.5, 0.5, 0.5};
    wxCurvaPlot explicitX("E", 3, ys, x, *wxRED_PEN);
    explicitX.SetStyle(wxCURVA_STYLE_BINS);
    TestCanvas one(600, 400);
    explicitX.Draw(one.DC(), kArea, axes.x, axes.y);
    EXPECT_EQ(one.DC()->GetPen().GetWidth(), 1);

    // Column 1 carries the colour of each bin, red in the lowest byte.
    vData coloured(10, 0, std::vector<double>{0.5, double(0x00FF00), 0.7, double(0x0000FF)}, 2);
    wxCurvaPlot bins("C", std::move(coloured), *wxBLACK_PEN);
    bins.SetStyle(wxCURVA_STYLE_BINS);
    TestCanvas colours(600, 400);
    bins.Draw(colours.DC(), kArea, axes.x, axes.y);
    EXPECT_EQ(colours.DC()->GetPen().GetColour(), wxColour(255, 0, 0));
}

namespace
{
class PlotAttr : public ::testing::Test
{
protected:
    wxCurvaPlotAttr attr{"Sample", *wxBLUE_PEN};
};
} // namespace

TEST_F(PlotAttr, DrawsTheLibrarySampleSeriesWithoutData)
{
    EXPECT_EQ(attr.Data().GetSize(), 5u);
    EXPECT_EQ(attr.GetRealMin(), -1);
    EXPECT_EQ(attr.GetRealMax(), 1);
    const Axes axes(0, 4, -1, 1);
    TestCanvas canvas(600, 400);
    attr.Draw(canvas.DC(), kArea, axes.x, axes.y);
    EXPECT_TRUE(canvas.InkedNear(kArea.x + 125, kArea.y));
}

TEST_F(PlotAttr, StyleNumbersBeyondTheListDrawAsLines)
{
    EXPECT_EQ(attr.GetStyleNums(), 6u);
    EXPECT_EQ(attr.GetStyleName(5), "Connected points");
    attr.SetStyle(7);
    EXPECT_EQ(attr.GetStyle(), 7);
    EXPECT_EQ(attr.GetStyleName(7), "Line");
}

TEST_F(PlotAttr, PlotsOverTheAttributesCloneWithTheirData)
{
    attr.SetStyle(7);
    const double y[] = {3, 1, 2};
    wxCurvaPlot plot(attr, 3, y, 0.5, 10);
    EXPECT_EQ(plot.GetRealMin(), 1);
    EXPECT_EQ(plot.GetRealMax(), 3);
    EXPECT_EQ(plot.Data().GetX()->GetValue(2), 11);
    std::unique_ptr<wxCurvaPlotAttr> clone(plot.Clone());
    EXPECT_EQ(clone->GetName(), "Sample");
    EXPECT_EQ(clone->Data().GetSize(), 3u);
    EXPECT_EQ(clone->GetStyle(), 7);
}

TEST(MarkerLine, VisibilityPositionAndLabelRoom)
{
    const wxPen pen(*wxBLUE, 1);
    TestCanvas outside(600, 400);
    wxCurvaLine horizontal(1, 0, pen, "");
    horizontal.Draw(outside.DC(), kArea, kArea.height + 1);
    EXPECT_TRUE(outside.InkedBox().IsEmpty());

    TestCanvas top(600, 400);
    horizontal.Draw(top.DC(), kArea, 0);
    EXPECT_TRUE(top.InkedBox().IsEmpty()); // the clip starts one row below the area top

    TestCanvas plain(600, 400);
    wxCurvaLine vertical(5, -1, pen, "");
    vertical.Draw(plain.DC(), kArea, 100);
    EXPECT_EQ(plain.InkedBox().y, kArea.y + 1);

    TestCanvas labelled(600, 400);
    vertical.SetText("Limit");
    vertical.Draw(labelled.DC(), kArea, 100);
    // The line leaves the top 17 rows to its label, which is centred on it.
    EXPECT_TRUE(labelled.Inked(kArea.x + 100, kArea.y + 18));
    const wxRect box = labelled.InkedBox();
    EXPECT_NEAR(box.x + box.width / 2.0, kArea.x + 100, 2);
    EXPECT_GT(box.width, 10);

    vertical.SetVisible(false);
    TestCanvas hidden(600, 400);
    vertical.Draw(hidden.DC(), kArea, 100);
    EXPECT_TRUE(hidden.InkedBox().IsEmpty());
}

TEST(Legend, ListsVisiblePlotsByQuotedName)
{
    wxCurvaLegend legend(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), *wxWHITE, *wxBLACK, wxTRANSPARENT,
                         0);
    wxCurvaPlotAttr speed("Speed", *wxRED_PEN), hidden("Hidden with a long name", *wxBLUE_PEN);
    hidden.SetVisible(false);
    std::vector<wxCurvaPlotAttr*> plots = {&speed, &hidden};
    TestCanvas canvas(400, 200);
    int w = -1, h = -1;
    legend.GetExtent(canvas.DC(), plots, &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    legend.Draw(canvas.DC(), plots, 10, 10);
    EXPECT_TRUE(canvas.InkedBox().IsEmpty());

    TestCanvas shown(400, 200);
    legend.SetVisible(true);
    int nameW = 0, nameH = 0;
    legend.wxCurvaTextAttr::GetExtent(shown.DC(), "\"Speed\"", &nameW, &nameH);
    legend.GetExtent(shown.DC(), plots, &w, &h);
    EXPECT_EQ(w, nameW + 20);
    EXPECT_EQ(h, nameH);
    legend.Draw(shown.DC(), plots, 10, 10);
    const wxImage& image = shown.Image();
    EXPECT_GT(image.GetRed(18, 10 + nameH / 2), 200);
    EXPECT_LT(image.GetGreen(18, 10 + nameH / 2), 100);
    EXPECT_LE(shown.InkedBox().GetBottom(), 10 + nameH);
}
