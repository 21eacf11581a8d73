// The main frame's block processing: every queued block centred, averaged, handed to the results page,
// converted to the quantity shown and put on the three pages, which are drawn when the blocks are worked off.
#include "realtime/frame/vectorframe.h"

#include "realtime/frame/comppanel.h"
#include "realtime/frame/mychart.h"
#include "realtime/processing/block_chain.h"
#include "realtime/processing/chain_settings.h"
#include "realtime/processing/octave.h"
#include "wxCurva/windows/curvachartex.h"

#include <wx/intl.h>

#include <cmath>

namespace
{
// The names of a block's channels when the pages have another number of plots: the device interface's
// own input names.
wxArrayString BlockChannelNames(const ADCData& block)
{
    wxArrayString names;
    for (const sMeasChannel& channel : block.GetParams().Chans)
        names.Add(wxString::Format(_("Input %d"), static_cast<int>(channel.ChNum) + 1));
    return names;
}

// The page's description and device texts of the block shown.
void ShowTexts(MyChart* chart, const wxString& description, const wxString& name)
{
    wxCurvaChartEx& control = chart->ChartEx();
    if (control.TextNums() >= 2)
    {
        control.Text(0).SetText(description);
        control.Text(1).SetText(name);
    }
}

// The page drawn with its new data: at once when it is on the screen, by its own painting when it is next
// shown otherwise; its cursor read-out in either case. Axes fitted to the data are laid out again.
void DrawPage(MyChart* chart)
{
    wxCurvaChartEx& control = chart->ChartEx();
    if (chart->IsFitPending())
    {
        chart->FitToData();
        control.Refresh();
    }
    if (chart->IsShownOnScreen())
        control.RefreshData();
    control.OnCursorMoving(-1, -1);
}
} // namespace

void wxVectorFrame::OnDataReady(wxCommandEvent&)
{
    // The blocks queued now, each processed; the blocks queued meanwhile wait for their own announcements.
    // The pages are drawn once the announcements are worked off (at idle time), with the last block: a
    // display slower than the device skips no block, and the window keeps answering (Stop among its
    // commands) however many announcements wait.
    const int queued = m_queue.GetCount();
    for (int i = 0; i < queued; ++i)
    {
        std::unique_ptr<ADCData> block = m_queue.Pop();
        if (!block)
            break;
        m_drawPending = ShowBlock(*block) || m_drawPending;
    }
    EnableCommand(ID_RT_SAVE, true);
    for (int id = ID_RT_ORBIT; id <= ID_RT_CEPSTRUM; ++id)
        EnableCommand(id, true);
}

void wxVectorFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_drawPending)
        return;
    m_drawPending = false;
    for (MyChart* chart : {m_waveform, m_octave, m_spectrum})
        DrawPage(chart);
}

bool wxVectorFrame::ShowBlock(ADCData& block)
{
    const sMeasParams& params = block.GetParams();
    const int length = params.Length;
    // Blocks of the acquisition are refused before they are queued; this guards those of other sources.
    if (length < 2 || !(params.Freq1 > 0.0) || !std::isfinite(params.Freq1))
        return false;
    const char unit = GetUnitLetter();
    const bool decibels = IsToolOn(ID_RT_DECIBEL);
    const double base = ReadDecibelBase(unit);
    const double dt = 1.0 / params.Freq1;
    const double df = params.Freq1 / length;
    ++m_blocks;
    m_lastRotation = block.GetRotation();
    const ChainSettings settings = ReadChainSettings();

    if (settings.centre)
        CentreWaveforms(block);
    if (m_averaging)
    {
        // A block of another shape than the averages (the device changed its block length, a block of an
        // earlier set-up) starts the average again in its own shape.
        if (!m_average || !m_average->Fits(block))
        {
            m_average =
                std::make_unique<AverageBuffers>(block.GetChannelCount(), static_cast<size_t>(length));
            m_averaged = 0;
        }
        ++m_averaged;
        m_average->Apply(block, settings.meanMode, AverageWeight(m_averaged, settings.meanNums));
    }
    m_comp->AddBlock(block);

    const size_t channels = block.GetChannelCount();
    if (m_waveform->Chart().PlotNums() != channels)
    {
        const wxArrayString names = BlockChannelNames(block);
        for (MyChart* chart : {m_waveform, m_spectrum, m_octave})
            SetChartPlots(chart, names, wxString(), wxString());
        m_comp->SetColumns(names);
    }

    wxCurvaChartEx& waveform = m_waveform->ChartEx();
    const int lines = length / 2;
    for (size_t i = 0; i < channels; ++i)
    {
        const char sensor = params.Chans[i].AVS;
        double* samples = block.GetWaveform(i);
        ConvertQuantity(samples, length, dt, 'T', sensor, unit);
        ConvertQuantity(block.GetSpectrum(i), lines, df, 'S', sensor, unit);
        waveform.Plot(static_cast<unsigned>(i)).Data() =
            vData(dt, 0.0, samples, static_cast<unsigned>(length), 1);
    }
    ShowTexts(m_waveform, wxString::Format(_("Dt = %.4g\nLen= %d"), dt, length), block.GetName());

    ShowOctaves(block, settings.octaveType, settings.windowType, decibels, base);

    wxCurvaChartEx& spectrum = m_spectrum->ChartEx();
    for (size_t i = 0; i < channels; ++i)
    {
        double* values = block.GetSpectrum(i);
        if (decibels)
            ToDecibels(values, static_cast<size_t>(lines), base);
        spectrum.Plot(static_cast<unsigned>(i)).Data() =
            vData(df, 0.0, values, static_cast<unsigned>(lines), 1);
    }
    ShowTexts(m_spectrum, wxString::Format(_("Df = %.4g\nLen= %d"), df, lines), block.GetName());
    return true;
}

void wxVectorFrame::ShowOctaves(ADCData& block, int octaveType, int windowType, bool decibels, double base)
{
    const sMeasParams& params = block.GetParams();
    const int lines = params.Length / 2;
    const double df = params.Freq1 / params.Length;
    std::vector<double> centres(static_cast<size_t>(lines));
    std::vector<double> values(static_cast<size_t>(lines));
    wxCurvaChartEx& octave = m_octave->ChartEx();
    for (size_t i = 0; i < block.GetChannelCount(); ++i)
    {
        const int count = OctaveBands(block.GetSpectrum(i), lines, df, octaveType, windowType, centres.data(),
                                      values.data());
        if (count <= 0)
            continue;
        if (decibels)
            ToDecibels(values.data(), static_cast<size_t>(count), base);
        octave.Plot(static_cast<unsigned>(i)).Data() =
            vData(centres.data(), values.data(), static_cast<unsigned>(count), 1);
    }
    ShowTexts(m_octave, wxString::Format(_("1/%d Octave"), octaveType), block.GetName());
}
