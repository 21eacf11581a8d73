// Redraw time of dense plots on a 1600-pixel-wide memory bitmap, and the number of segments they issue:
// Line, Steps and Bins of 10^5 to 10^7 rows on linear and logarithmic axes, the whole series and a zoom
// into a hundredth of it; a full redraw of a chart of four such plots, and the plot hit test of a mouse move
// over twenty; and against references timed in the same run: one plot of 10^6 rows against a plain Cairo
// program drawing the same min/max-per-column trace, and the full chart (four plots of 10^6 rows at
// 1600 x 900) against its 33 ms goal (per_goal: goal <= 0.75) and against a plain Cairo program drawing its
// four traces the same way on the same kind of target (vertical extents in whole pixels, the steps between
// columns antialiased; and everything antialiased as a second form); the chart's fixed part (axes, grid, tick
// labels, title, legend, cursor: the chart with its plots hidden) has the goal of 5 ms; a live measurement
// page of eight short sines drawn whole and redrawn for new data. Runs on a display (xvfb-run -a
// bench_plot).

#include "testsupport/bench_reference.h"
#include "wxCurva/control/curvachart.h"
#include "wxCurva/objects/curvaaxis.h"
#include "wxCurva/objects/curvaplot.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/init.h>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr int kWidth = 1600;
constexpr int kHeight = 600;

// A positive spectrum-like series over X = 1, 2, ... n, so that both scales can be logarithmic.
const vData& Series(unsigned n)
{
    static std::map<unsigned, std::unique_ptr<vData>> cache;
    std::unique_ptr<vData>& data = cache[n];
    if (!data)
    {
        std::vector<double> y(n);
        unsigned seed = 12345;
        for (unsigned i = 0; i < n; ++i)
        {
            seed = seed * 1103515245u + 12345u;
            y[i] = 1.0 + 0.5 * std::sin(i * 1e-4) + (seed >> 16) / 65536.0 + 1000.0 / (1 + i % 5000);
        }
        data = std::make_unique<vData>(1.0, 1.0, std::move(y), 1);
    }
    return *data;
}

// Arguments: rows, style, logarithmic axes, zoomed in.
void BM_Redraw(benchmark::State& state)
{
    const unsigned n = static_cast<unsigned>(state.range(0));
    const int style = static_cast<int>(state.range(1));
    const bool log = state.range(2) != 0;
    const bool zoomed = state.range(3) != 0;

    wxCurvaPlot plot("Bench", Series(n), wxPen(*wxBLUE, 1));
    plot.SetStyle(style);
    wxCurvaAxis x("X", *wxBLACK_PEN, *wxBLACK_PEN), y("Y", *wxBLACK_PEN, *wxBLACK_PEN);
    x.SetLogScale(log);
    y.SetLogScale(log);
    const double xmin = zoomed ? n * 0.5 : 1, xmax = zoomed ? n * 0.51 : n;
    x.SetRange(xmin, xmax);
    y.SetRange(0.5, 1100);

    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    const wxRect area(0, 0, kWidth, kHeight);
    size_t segments = 0;
    for (auto _ : state)
    {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetClippingRegion(area);
        segments = CurvaDrawSeries(&dc, area, x, y, plot.Data(), plot.Pen(), plot.GetStyle());
        dc.DestroyClippingRegion();
    }
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["per_width"] = static_cast<double>(segments) / kWidth;
}

void Cases(benchmark::internal::Benchmark* b)
{
    for (int n : {100000, 1000000, 10000000})
        for (int style : {wxCURVA_STYLE_LINE, wxCURVA_STYLE_STEPS, wxCURVA_STYLE_BINS})
            for (int log : {0, 1})
                for (int zoomed : {0, 1})
                    b->Args({n, style, log, zoomed});
}
BENCHMARK(BM_Redraw)
    ->Apply(Cases)
    ->ArgNames({"rows", "style", "log", "zoomed"})
    ->Unit(benchmark::kMillisecond);

// The min/max-per-column trace of a uniform series over linear axes in a plain Cairo program, within area of
// the surface: the steps from column to column into steps, the extent of each column into extents (the same
// path when both are one).
void PlainCairoTracePaths(cairo_t* steps, cairo_t* extents, const vData& data, const wxRect& area,
                          double ymin, double ymax)
{
    const unsigned n = data.GetSize();
    const double* y = data.GetData();
    const double sy = area.height / (ymax - ymin);
    const auto pixelY = [&](double v) { return area.y + std::floor((ymax - v) * sy) + 0.5; };
    bool started = false;
    double lastX = 0, lastY = 0;
    unsigned row = 0;
    for (int column = 0; column < area.width && row < n; ++column)
    {
        // Rows 0 .. n-1 stand at x = 1 .. n over the width.
        const unsigned end = std::min<unsigned>(n, unsigned(double(column + 1) * (n - 1) / area.width) + 1);
        if (end <= row)
            continue;
        double low = y[row], high = y[row];
        for (unsigned i = row + 1; i < end; ++i)
        {
            low = std::min(low, y[i]);
            high = std::max(high, y[i]);
        }
        const double x = area.x + column + 0.5;
        if (started)
        {
            cairo_move_to(steps, lastX, lastY);
            cairo_line_to(steps, x, pixelY(y[row]));
        }
        cairo_move_to(extents, x, pixelY(high));
        cairo_line_to(extents, x, pixelY(low));
        lastX = x, lastY = pixelY(y[end - 1]);
        started = true;
        row = end;
    }
}

// The reference of one plot: a plain Cairo program on an image surface drawing the trace over the whole
// surface, stroked antialiased as one path.
void PlainCairoTrace(cairo_t* cr, const vData& data, double ymin, double ymax)
{
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_set_line_width(cr, 1);
    PlainCairoTracePaths(cr, cr, data, wxRect(0, 0, kWidth, kHeight), ymin, ymax);
    cairo_stroke(cr);
}

// One plot of 10^6 rows on 1600 x 600 and the plain Cairo reference, drawn alternately; the time is the
// plot's, ratio the median of the pairs' ratios.
void BM_PlotAgainstPlainCairo(benchmark::State& state)
{
    const unsigned n = 1000000;
    const double ymin = 0.5, ymax = 1100;
    wxCurvaPlot plot("Bench", Series(n), wxPen(*wxBLUE, 1));
    wxCurvaAxis x("X", *wxBLACK_PEN, *wxBLACK_PEN), y("Y", *wxBLACK_PEN, *wxBLACK_PEN);
    x.SetRange(1, n);
    y.SetRange(ymin, ymax);
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    const wxRect area(0, 0, kWidth, kHeight);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);

    std::vector<double> ours, reference;
    const auto drawOurs = [&]
    {
        const auto start = std::chrono::steady_clock::now();
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetClippingRegion(area);
        CurvaDrawSeries(&dc, area, x, y, plot.Data(), plot.Pen(), plot.GetStyle());
        dc.DestroyClippingRegion();
        return SecondsSince(start);
    };
    const auto drawReference = [&]
    {
        const auto start = std::chrono::steady_clock::now();
        PlainCairoTrace(cr.get(), plot.Data(), ymin, ymax);
        cairo_surface_flush(surface.get());
        return SecondsSince(start);
    };
    if (RunAlternated(state, drawOurs, drawReference, ours, reference))
        ReportPairs(state, ours, reference, "plot_ms", "cairo_ms");
}
BENCHMARK(BM_PlotAgainstPlainCairo)->UseManualTime()->Unit(benchmark::kMillisecond);

// A chart of the given client size in a frame of its own, with n plots of rows rows each.
class BenchChart
{
public:
    BenchChart(int width, int height, int plots, unsigned rows, bool explicitX)
        : m_frame(
              new wxFrame(nullptr, wxID_ANY, "Bench", wxDefaultPosition, wxSize(width + 100, height + 100)))
    {
        m_chart = new wxCurvaChart(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(width, height));
        m_chart->SetClientSize(width, height);
        m_chart->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        const vData& series = Series(rows);
        std::vector<double> x;
        if (explicitX)
            for (unsigned i = 0; i < rows; ++i)
                x.push_back(series.GetX()->GetValue(i));
        for (int i = 0; i < plots; ++i)
        {
            const wxPen pen(wxColour(40 * i % 256, 0, 255 - 40 * i % 256), 1);
            std::vector<double> y(series.GetData(), series.GetData() + rows);
            vData data =
                explicitX ? vData(std::vector<double>(x), std::move(y), 1) : vData(1.0, 1.0, std::move(y), 1);
            m_chart->AddPlot(wxString::Format("Plot %d", i), std::move(data), pen);
        }
        m_chart->Legend().SetVisible(true);
        m_chart->Title().SetText("Bench");
        m_chart->AddCursor();
        m_chart->FitAll();
        m_chart->Refresh();
    }
    ~BenchChart() { m_frame->Destroy(); }
    BenchChart(const BenchChart&) = delete;
    BenchChart& operator=(const BenchChart&) = delete;

    wxCurvaChart* operator->() { return m_chart; }

private:
    wxFrame* m_frame;
    wxCurvaChart* m_chart;
};

using Cairo = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// The full chart's reference: its four traces drawn by a plain Cairo program on the chart's kind of target (a
// bitmap of its size, through the context the toolkit gives a memory DC) within the chart's plot area, each
// plot in its colour as one path of antialiased steps and, unless everything is antialiased, one path of
// extents in whole pixels (as boxes).
void PlainCairoChart(cairo_t* cr, BenchChart& chart, bool antialiased)
{
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    const wxRect area = chart->PlotArea().GetBounds();
    const double ymin = chart->AxisY(0).GetMin(), ymax = chart->AxisY(0).GetMax();
    // Paths are made on a context of their own and appended, so that both kinds are one path each.
    const Cairo extents(cairo_create(cairo_get_target(cr)), cairo_destroy);
    for (unsigned i = 0; i < chart->PlotNums(); ++i)
    {
        const wxColour colour = chart->Plot(i).Pen().GetColour();
        cairo_set_source_rgb(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
        if (antialiased)
        {
            PlainCairoTracePaths(cr, cr, chart->Plot(i).Data(), area, ymin, ymax);
            cairo_stroke(cr);
            continue;
        }
        cairo_new_path(extents.get());
        PlainCairoTracePaths(cr, extents.get(), chart->Plot(i).Data(), area, ymin, ymax);
        cairo_stroke(cr);
        cairo_path_t* path = cairo_copy_path(extents.get());
        cairo_append_path(cr, path);
        cairo_path_destroy(path);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
        cairo_stroke(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
    cairo_restore(cr);
    cairo_surface_flush(cairo_get_target(cr));
}

constexpr int kChartWidth = 1600, kChartHeight = 900;
constexpr double kGoalSeconds = 0.033;

// Arguments: drawing through the Cairo renderer; redrawing for new data (the fixed part copied, as
// RefreshData draws) rather than drawing everything. The chart redraw alternated with the plain program
// drawing its traces the same way (reference_ms, ratio) and antialiased (antialiased_ms, antialiased_ratio);
// per_goal: the median redraw over the 33 ms goal.
void BM_ChartRedraw(benchmark::State& state)
{
    BenchChart chart(kChartWidth, kChartHeight, 4, 1000000, false);
    if (state.range(0) != 0)
        chart->SetRenderer(wxGraphicsRenderer::GetCairoRenderer());
    const bool dataOnly = state.range(1) != 0;
    wxBitmap bitmap(kChartWidth, kChartHeight, 24);
    wxMemoryDC dc(bitmap);
    wxBitmap plainBitmap(kChartWidth, kChartHeight, 24);
    wxMemoryDC plainDC(plainBitmap);
    const std::unique_ptr<wxGraphicsContext> plain(wxGraphicsContext::Create(plainDC));
    auto* cr = static_cast<cairo_t*>(plain->GetNativeContext());
    std::vector<double> own, sameWay, antialiased;
    const auto drawChart = [&]
    {
        const auto start = std::chrono::steady_clock::now();
        if (dataOnly)
            chart->DoDataDrawing(&dc);
        else
            chart->DoDrawing(&dc);
        own.push_back(SecondsSince(start));
    };
    const auto drawPlain = [&](bool smooth, std::vector<double>& times)
    {
        const auto start = std::chrono::steady_clock::now();
        PlainCairoChart(cr, chart, smooth);
        times.push_back(SecondsSince(start));
    };
    bool ownFirst = true;
    for (auto _ : state)
    {
        if (ownFirst)
            drawChart(), drawPlain(false, sameWay), drawPlain(true, antialiased);
        else
            drawPlain(false, sameWay), drawPlain(true, antialiased), drawChart();
        ownFirst = !ownFirst;
        state.SetIterationTime(own.back());
    }
    ReportMedians(state, own, sameWay);
    state.counters["antialiased_ms"] = Median(antialiased) * 1e3;
    state.counters["antialiased_ratio"] = Median(own) / Median(antialiased);
    state.counters["per_goal"] = Median(own) / kGoalSeconds;
}
BENCHMARK(BM_ChartRedraw)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"cairo", "data"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->UseManualTime();

// The same chart with its plots hidden: what a redraw costs besides the traces. fixed_ms: the median.
void BM_ChartFixedPart(benchmark::State& state)
{
    BenchChart chart(kChartWidth, kChartHeight, 4, 1000000, false);
    for (unsigned i = 0; i < chart->PlotNums(); ++i)
        chart->Plot(i).SetVisible(false);
    wxBitmap bitmap(kChartWidth, kChartHeight, 24);
    wxMemoryDC dc(bitmap);
    std::vector<double> times;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        chart->DoDrawing(&dc);
        times.push_back(SecondsSince(start));
        state.SetIterationTime(times.back());
    }
    state.counters["fixed_ms"] = Median(times) * 1e3;
}
BENCHMARK(BM_ChartFixedPart)->Unit(benchmark::kMillisecond)->Iterations(60)->UseManualTime();

// A live measurement page: eight sines of 2048 samples at 25.6 kHz (100 to 800 Hz, growing levels) on a
// chart of 1200 x 650 with a dotted grid, drawn whole or (argument data) redrawn for new data as each block
// arrives. redraw_ms: the median.
void BM_LivePageRedraw(benchmark::State& state)
{
    const bool dataOnly = state.range(0) != 0;
    constexpr int kWidth = 1200, kHeight = 650, kSamples = 2048;
    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, "Bench", wxDefaultPosition, wxSize(kWidth + 100, kHeight + 100));
    auto* chart = new wxCurvaChart(frame, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight));
    chart->SetClientSize(kWidth, kHeight);
    chart->AddAxisY("Y", *wxBLACK_PEN, wxPen(*wxLIGHT_GREY, 1, wxPENSTYLE_DOT));
    chart->AxisX().GridPen() = wxPen(*wxLIGHT_GREY, 1, wxPENSTYLE_DOT);
    for (int k = 1; k <= 8; ++k)
    {
        std::vector<double> y(kSamples);
        for (int i = 0; i < kSamples; ++i)
            y[i] = 0.5 * k * std::sqrt(2.0) * std::sin(2 * M_PI * 100.0 * k * i / 25600.0);
        chart->AddPlot(wxString::Format("Input %d", k), vData(1 / 25600.0, 0.0, std::move(y), 1),
                       *wxBLACK_PEN);
    }
    chart->FitAll();
    chart->Refresh();
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    std::vector<double> times;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (dataOnly)
            chart->DoDataDrawing(&dc);
        else
            chart->DoDrawing(&dc);
        times.push_back(SecondsSince(start));
        state.SetIterationTime(times.back());
    }
    state.counters["redraw_ms"] = Median(times) * 1e3;
    frame->Destroy();
}
BENCHMARK(BM_LivePageRedraw)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"data"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->UseManualTime();

// Arguments: explicit X values (searched) rather than uniform ones.
void BM_MouseMoveHitTest(benchmark::State& state)
{
    BenchChart chart(1600, 900, 20, 1000000, state.range(0) != 0);
    const wxRect area = chart->PlotArea().GetBounds();
    int column = 0, hits = 0;
    for (auto _ : state)
    {
        column = (column + 37) % area.width;
        hits += chart->IsInsidePlot(area.x + column, area.y + area.height / 2) >= 0;
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_MouseMoveHitTest)->Arg(0)->Arg(1)->ArgNames({"explicit"})->Unit(benchmark::kMicrosecond);
} // namespace
