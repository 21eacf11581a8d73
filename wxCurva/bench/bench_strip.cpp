// Strip chart costs on a 1600 x 900 chart of 16 plots: AddStep with a history of 1,000 and of 100,000
// steps, inside a standing X range (one segment per plot on the window) and with the range following the
// steps (a jump each 0.1 % of the width makes a full redraw, which the window's paint then does: it is
// measured apart); and the full redraw of a filled strip. Runs on a display (xvfb-run -a bench_strip).

#include "wxCurva/curvastrip.h"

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
} // namespace
