// The trend window fed one point per block: AddPoint on a page whose plots hold 10^5 and 10^6 points, then
// the page drawn, against the 33 ms a redraw may take (xvfb-run).

#include "DataFileMSPlugins/dlms_items.h"
#include "realtime/frame/trendchart.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxCurva/windows/curvawindow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
constexpr unsigned kPlots = 4;
constexpr double kGoalSeconds = 0.033;

void BM_TrendAddPointAndRedraw(benchmark::State& state)
{
    const unsigned points = static_cast<unsigned>(state.range(0));
    auto* trend = new wxTrendChart(nullptr, "Trend", wxString());
    trend->SetSize(1200, 800);
    trend->Show();
    trend->AddPage("Trend", nullptr);
    for (unsigned p = 0; p < kPlots; ++p)
    {
        DLMS_TagBase tag(nullptr);
        tag.Name = wxString::Format("v%u", p);
        tag.Unit = "mm/sec";
        trend->AddPlot(0, tag, nullptr);
    }
    wxCurvaChartEx& chart = trend->GetPage(0)->ChartEx();
    double values[kPlots];
    for (unsigned k = 0; k < points; ++k)
    {
        for (unsigned p = 0; p < kPlots; ++p)
            values[p] = std::sin(0.001 * k + p);
        trend->AddPoint(k, values, kPlots);
    }
    chart.AxisX().SetRange(0, points);
    wxTheApp->Yield(true);
    // The page drawn as its paint handler draws it, into a bitmap of the chart's size.
    const wxSize size = chart.GetClientSize();
    wxBitmap bitmap(std::max(size.x, 600), std::max(size.y, 400));
    wxMemoryDC dc(bitmap);
    unsigned k = points;
    std::vector<double> seconds;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (unsigned p = 0; p < kPlots; ++p)
            values[p] = std::sin(0.001 * k + p);
        trend->AddPoint(k++, values, kPlots);
        chart.DoDrawing(&dc);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds.push_back(took);
        state.SetIterationTime(took);
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
    state.counters["goal_ms"] = kGoalSeconds * 1e3;
    state.counters["ratio"] = seconds[seconds.size() / 2] / kGoalSeconds;
    trend->Destroy();
    wxTheApp->Yield(true);
}
BENCHMARK(BM_TrendAddPointAndRedraw)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
} // namespace
