// Strip chart costs on a 1600 x 900 chart of 16 plots: AddStep with a history of 1,000 and of 100,000
// steps, inside a standing X range (one segment per plot on the window) and with the range following the
// steps (a jump each 0.1 % of the width makes a full redraw, which the window's paint then does: it is
// measured apart); the full redraw of a filled strip; one second of a strip at 100 updates a second;
// and, as the reference, the redraw of a chart of the same plots as data series.
// Runs on a display (xvfb-run -a bench_strip).

#include "wxCurva/control/curvachart.h"
#include "wxCurva/control/curvastrip.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr unsigned kPlots = 16;

class BenchStrip
{
public:
    explicit BenchStrip(unsigned history)
        : m_frame(new wxFrame(nullptr, wxID_ANY, "Bench", wxPoint(0, 0), wxSize(kWidth + 50, kHeight + 50)))
    {
        m_strip = new wxStripChart(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight));
        m_strip->SetClientSize(kWidth, kHeight);
        m_strip->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
        for (unsigned i = 0; i < kPlots; ++i)
            m_strip->AddPlot(wxString::Format("Tag %u", i), wxPen(wxColour(15 * i, 0, 255 - 15 * i), 1));
        m_strip->SetHistSize(history);
        m_strip->AxisY(0).SetRange(-2, 2 + kPlots);
        m_strip->AxisX().SetRange(0, history);
        m_frame->Show();
        wxTheApp->Yield(true);
        m_strip->Refresh();
    }
    ~BenchStrip() { m_frame->Destroy(); }
    BenchStrip(const BenchStrip&) = delete;
    BenchStrip& operator=(const BenchStrip&) = delete;

    wxStripChart* operator->() { return m_strip; }

    // Step s: a slow sine per plot with some noise, X = s.
    bool Step(unsigned s)
    {
        for (unsigned i = 0; i < kPlots; ++i)
            m_values[i] = i + std::sin(s * 1e-3 + i) + ((s * 2654435761u + i) >> 28) / 32.0;
        return m_strip->AddStep(static_cast<double>(s), m_values.data(), kPlots);
    }

    // Steps 0 ... n - 1 stored without drawing them one by one; returns the next step.
    unsigned Fill(unsigned n)
    {
        for (unsigned i = 0; i < kPlots; ++i)
            m_strip->Plot(i).SetVisible(false);
        for (unsigned s = 0; s < n; ++s)
            Step(s);
        for (unsigned i = 0; i < kPlots; ++i)
            m_strip->Plot(i).SetVisible(true);
        return n;
    }

private:
    wxFrame* m_frame;
    wxStripChart* m_strip;
    std::vector<double> m_values = std::vector<double>(kPlots);
};

// Arguments: history size, range following the steps (shift 0.001) or standing (all steps inside).
void BM_AddStep(benchmark::State& state)
{
    const unsigned history = static_cast<unsigned>(state.range(0));
    const bool following = state.range(1) != 0;
    BenchStrip strip(history);
    if (!following)
        strip->AxisX().SetRange(0, 1e12);
    // The history filled first: steps then overwrite the oldest, as in a running strip.
    unsigned s = strip.Fill(history);
    for (auto _ : state)
        benchmark::DoNotOptimize(strip.Step(s++));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddStep)
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({1000, 1})
    ->Args({100000, 1})
    ->ArgNames({"history", "following"})
    ->Unit(benchmark::kMicrosecond);

// Arguments: history size; the whole strip drawn into a bitmap of the chart's size.
void BM_StripRedraw(benchmark::State& state)
{
    const unsigned history = static_cast<unsigned>(state.range(0));
    BenchStrip strip(history);
    strip.Fill(history);
    strip->AxisX().SetRange(0, history);
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
        strip->DoDrawing(&dc);
}
BENCHMARK(BM_StripRedraw)->Arg(1000)->Arg(100000)->ArgNames({"history"})->Unit(benchmark::kMillisecond);

// One second of a running strip at 100 updates a second: 100 steps of 16 plots with a history of 100,000
// and the range following them, and the full redraw (into a bitmap, standing in for the window's paint)
// after each step that made the range jump. The time of one iteration over one second is the share of
// a core.
void BM_SecondAt100Hz(benchmark::State& state)
{
    constexpr unsigned kHistory = 100000;
    BenchStrip strip(kHistory);
    unsigned s = strip.Fill(kHistory);
    strip->AxisX().SetRange(0, kHistory);
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    int redraws = 0;
    for (auto _ : state)
        for (int i = 0; i < 100; ++i)
        {
            const double before = strip->AxisX().GetMin();
            strip.Step(s++);
            if (strip->AxisX().GetMin() != before)
            {
                strip->DoDrawing(&dc);
                ++redraws;
            }
        }
    state.counters["redraws_per_second"] = benchmark::Counter(redraws, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SecondAt100Hz)->Unit(benchmark::kMillisecond);

// The reference in the same run: a chart of the same size with 16 plots of 100,000 rows each drawn by the
// library's dense-series drawing.
void BM_ChartRedrawReference(benchmark::State& state)
{
    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, "Reference", wxPoint(0, 0), wxSize(kWidth + 50, kHeight + 50));
    auto* chart = new wxCurvaChart(frame, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight));
    chart->SetClientSize(kWidth, kHeight);
    chart->AddAxisY("Y", *wxBLACK_PEN, *wxLIGHT_GREY_PEN);
    for (unsigned i = 0; i < kPlots; ++i)
    {
        std::vector<double> y(100000);
        for (unsigned s = 0; s < y.size(); ++s)
            y[s] = i + std::sin(s * 1e-3 + i) + ((s * 2654435761u + i) >> 28) / 32.0;
        chart->AddPlot(wxString::Format("Tag %u", i), vData(1.0, 0.0, std::move(y), 1),
                       wxPen(wxColour(15 * i, 0, 255 - 15 * i), 1));
    }
    chart->AxisY(0).SetRange(-2, 2 + kPlots);
    chart->AxisX().SetRange(0, 100000);
    frame->Show();
    wxTheApp->Yield(true);
    chart->Refresh();
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
        chart->DoDrawing(&dc);
    frame->Destroy();
}
BENCHMARK(BM_ChartRedrawReference)->Unit(benchmark::kMillisecond);
} // namespace
