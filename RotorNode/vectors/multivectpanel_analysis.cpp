// The panel's analysis frames of waveforms: frequency response, full spectrum, orbit and polar plot.

#include "RotorNode/vectors/multivectpanel.h"
#include "wxDbChart/analysischarts.h"
#include "wxDbChart/analysisdata.h"
#include "wxDbChart/dataviewchart.h"

namespace
{
// The values over a regular argument from 0 in step.
vData FromZero(double step, std::vector<double>&& values)
{
    // The values lose their place on the original axis: a section that began at 2.0 begins at 0,
    // with its spacing kept.
    return vData(step, 0, std::move(values), 1);
}

// The orbit and polar frames take the active plot's colour, synchronise and show.
void ShowAnalysisFrame(OrbitChart& frame, const wxColour& colour)
{
    // Both callers fill the frame with ShowOrbit or ShowPolarPlot first, so plot 0 is there to be
    // coloured.
    frame.Chart().Plot(0).Pen().SetColour(colour);
    frame.SynchronizeAll();
    frame.Show();
}
} // namespace

void wxMultiVectPanel::OnFrequencyResponse(wxCommandEvent&)
{
    wxDataViewChartEx& chart = Chart();
    if (chart.PlotNums() < 2)
        return;
    // The panel is the frame's parent and wxWidgets destroys the frame, so no pointer to it is
    // kept.
    auto* frame = new BodeChart(this, FirstTitleLine());
    frame->SetTitle(_("Frequency response Y(X)"));
    vData amplitude;
    vData phase;
    // Plot 0 serves as X and plot 1 as Y whichever plot is active, and their whole data go in, not
    // just the range shown.
    BodeData(chart.Plot(0).Data(), chart.Plot(1).Data(), amplitude, phase);
    ShowBode(*frame, amplitude, phase, chart.Plot(0).GetName(), chart.Plot(1).GetName());
    frame->Show();
}

void wxMultiVectPanel::OnFullSpectrum(wxCommandEvent&)
{
    wxDataViewChartEx& chart = Chart();
    if (chart.PlotNums() < 2)
        return;
    auto* frame =
        new FullSpectrumChart(this, FirstTitleLine(), chart.AxisY(0).GetName(), chart.AxisY(0).GetUnit());
    frame->SetTitle(_("Full Spectrum Y(X)"));
    ShowFullSpectrum(*frame, FullSpectrumData(chart.Plot(0).Data(), chart.Plot(1).Data()),
                     chart.Plot(0).GetName(), chart.Plot(1).GetName());
    frame->Show();
}

void wxMultiVectPanel::OnOrbit(wxCommandEvent&)
{
    wxDataViewChartEx& chart = Chart();
    const unsigned active = chart.GetActivePlot();
    if (chart.PlotNums() < 2 || active >= m_vectors.size() || m_vectors[active].GetBlock().F0 <= 0)
        return;
    // Plot 0 pairs with plot 1; an active plot of any other index pairs with plot 0.
    const unsigned other = active == 0 ? 1 : 0;
    const vData& data = chart.Plot(active).Data();
    const vData& otherData = chart.Plot(other).Data();
    const vDataArg* argument = data.GetX();
    // Returning before the frame is made leaves no empty window behind.
    if (!argument || data.GetSize() == 0)
        return;
    auto* frame = new OrbitChart(this, FirstTitleLine(), chart.AxisY(0).GetName(), chart.AxisY(0).GetUnit());
    frame->SetTitle(_("Orbit Y(X)"));
    const int first = argument->FindIndex(chart.AxisX().GetMin(), -1);
    // Limited to the rows the other plot has: with 800 values there, the last row is at most 799.
    // The cast to int makes an empty plot give -1 instead of wrapping round.
    const int last =
        std::min(argument->FindIndex(chart.AxisX().GetMax(), 1), static_cast<int>(otherData.GetSize()) - 1);
    std::vector<double> x;
    std::vector<double> y;
    for (int i = first; i <= last; ++i)
    {
        // Values are paired by row and the active plot's step serves both, so the two waveforms
        // must share start and step.
        x.push_back(data.GetValue(static_cast<unsigned>(i)));
        y.push_back(otherData.GetValue(static_cast<unsigned>(i)));
    }
    const double step = argument->GetStep();
    const vData orbit = BuildOrbitData(FromZero(step, std::move(x)), FromZero(step, std::move(y)),
                                       m_vectors[active].GetBlock().F0, 1, kOrbitNoFilter, nullptr);
    ShowOrbit(*frame, orbit, chart.Plot(active).GetName(), chart.Plot(other).GetName());
    ShowAnalysisFrame(*frame, chart.Plot(active).Pen().GetColour());
}

void wxMultiVectPanel::OnPolarPlot(wxCommandEvent&)
{
    wxDataViewChartEx& chart = Chart();
    const unsigned active = chart.GetActivePlot();
    if (active >= m_vectors.size() || active >= chart.PlotNums() || m_vectors[active].GetBlock().F0 <= 0)
        return;
    wxCurvaPlot& plot = chart.Plot(active);
    const vDataArg* argument = plot.Data().GetX();
    if (!argument)
        return;
    auto* frame = new OrbitChart(this, FirstTitleLine(), chart.AxisY(0).GetName(), chart.AxisY(0).GetUnit());
    frame->SetTitle(_("Polar plot"));
    const vData signal = FromZero(argument->GetStep(), PlotShownSamples(active));
    double amplitude = 0;
    // One waveform stands in for both inputs. The call also fills amplitude, which ShowPolarPlot
    // needs next; OnOrbit passes null there.
    const vData polar =
        BuildOrbitData(signal, signal, m_vectors[active].GetBlock().F0, 1, kOrbitNoFilter, &amplitude);
    ShowPolarPlot(*frame, polar, plot.GetName() + "\n" + plot.GetDesc(), amplitude);
    ShowAnalysisFrame(*frame, plot.Pen().GetColour());
}
