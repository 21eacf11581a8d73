// The main frame's Analysis commands: the channels picked from a page's plots, and a frame opened on a copy
// of their data: orbit, polar plot, full spectrum, frequency response, correlation and cepstrum.
#include "realtime/frame/vectorframe.h"

#include "realtime/frame/cepstrumchart.h"
#include "realtime/frame/channelsdlg.h"
#include "realtime/frame/mychart.h"
#include "realtime/processing/cepstrum_correlation.h"
#include "realtime/processing/chain_settings.h"
#include "wxCurva/windows/curvachartex.h"
#include "wxDbChart/analysischarts.h"
#include "wxDbChart/analysisdata.h"
#include "wxUtils/settingsui.h"

#include <wx/intl.h>

#include <cmath>

namespace
{
// The list keeps the plot order, so a name's position is its plot's index. PickChannels depends on
// this when it returns the dialog's selections as plot indices.
wxArrayString PlotNames(wxCurvaBase& chart)
{
    wxArrayString names;
    for (unsigned i = 0; i < chart.PlotNums(); ++i)
        names.Add(chart.Plot(i).GetName());
    return names;
}

// The plot indices the user picks in the channel dialog; false for anything but OK or no plot to pick.
bool PickChannels(wxWindow* parent, wxCurvaBase& chart, bool one, unsigned& x, unsigned& y)
{
    if (chart.PlotNums() == 0)
        return false;
    wxChannelsDlg dialog(parent, PlotNames(chart), one);
    // A negative selection has to be refused before the casts below: as an unsigned value, -1
    // would become a huge index far past the last plot. On refusal x and y keep the caller's
    // values.
    if (dialog.ShowModal() != wxID_OK || dialog.GetX() < 0 || dialog.GetY() < 0)
        return false;
    x = static_cast<unsigned>(dialog.GetX());
    y = static_cast<unsigned>(dialog.GetY());
    return true;
}
} // namespace

void wxVectorFrame::OnOrbit(wxRibbonButtonBarEvent&)
{
    ShowOrbit(false);
}

void wxVectorFrame::OnPolar(wxRibbonButtonBarEvent&)
{
    ShowOrbit(true);
}

void wxVectorFrame::OnFullSpectrum(wxRibbonButtonBarEvent&)
{
    OpenTwoChannelFrame(
        [this](wxCurvaBase& chart, unsigned x, unsigned y)
        {
            // Created with the main window as parent and returned still hidden;
            // OpenTwoChannelFrame shows it. The lambda runs only after both channels were picked,
            // so Cancel creates no frame.
            auto* frame = new FullSpectrumChart(this, _("Full Spectrum"), chart.AxisY(0).GetName(),
                                                chart.AxisY(0).GetUnit());
            ShowFullSpectrum(*frame, FullSpectrumData(chart.Plot(x).Data(), chart.Plot(y).Data()),
                             chart.Plot(x).GetName(), chart.Plot(y).GetName());
            return frame;
        });
}

void wxVectorFrame::OnBode(wxRibbonButtonBarEvent&)
{
    OpenTwoChannelFrame(
        [this](wxCurvaBase& chart, unsigned x, unsigned y)
        {
            auto* frame = new BodeChart(this, chart.AxisY(0).GetName());
            // BodeData fills both results from the two waveforms. X and Y must be passed in the
            // same order to the data and to the names, or the labels would be swapped against the
            // curves.
            vData amplitude;
            vData phase;
            BodeData(chart.Plot(x).Data(), chart.Plot(y).Data(), amplitude, phase);
            ShowBode(*frame, amplitude, phase, chart.Plot(x).GetName(), chart.Plot(y).GetName());
            return frame;
        });
}

void wxVectorFrame::OnCorrelation(wxRibbonButtonBarEvent&)
{
    OpenTwoChannelFrame(
        [this](wxCurvaBase& chart, unsigned x, unsigned y)
        {
            auto* frame = new CorrelationChart(this, _("Correlation"));
            ShowCorrelation(*frame, CorrelationData(chart.Plot(x).Data(), chart.Plot(y).Data()),
                            chart.Plot(x).GetName(), chart.Plot(y).GetName());
            return frame;
        });
}

void wxVectorFrame::OpenTwoChannelFrame(
    const std::function<wxFrame*(wxCurvaBase& chart, unsigned x, unsigned y)>& make)
{
    // This is the live waveform chart, not a snapshot. make reads the plots after the dialog has
    // closed, so a block shown while the dialog was open is the one analysed.
    wxCurvaBase& chart = m_waveform->Chart();
    unsigned x = 0;
    unsigned y = 0;
    if (PickChannels(this, chart, false, x, y))
        make(chart, x, y)->Show();
}

void wxVectorFrame::OnCepstrum(wxRibbonButtonBarEvent&)
{
    wxCurvaBase& chart = m_spectrum->Chart();
    unsigned x = 0;
    unsigned y = 0;
    // One channel is enough here; y is filled because PickChannels checks both selections, but it
    // is not used.
    if (!PickChannels(this, chart, true, x, y))
        return;
    const vData& shown = chart.Plot(x).Data();
    // The line spacing comes from the plot's own argument; a plot without one gives a step of 0.
    const double df = shown.GetX() ? shown.GetX()->GetStep() : 0.0;
    // The values are copied, so the decibel conversion below leaves the plot on the spectrum page
    // as it is.
    std::vector<double> values(shown.GetSize());
    for (unsigned k = 0; k < shown.GetSize(); ++k)
        values[k] = shown.GetValue(k, 0);
    // The cepstrum of the spectrum in decibels; lines below the 0 dB value count as 0 dB.
    if (!IsToolOn(ID_RT_DECIBEL))
    {
        // With the decibel tool on, ShowBlock has already put decibels into the plot, and a second
        // conversion would be wrong. The comparison with the base also keeps zero out of the
        // logarithm: with a base of 0.001, a line of 0.1 gives 20 * log10(100) = 40 dB, while
        // 0.0005 gives 0 instead of about -6 dB.
        const double base = ReadDecibelBase(GetUnitLetter());
        for (double& v : values)
            v = v >= base ? 20.0 * std::log10(v / base) : 0.0;
    }
    auto* frame = new CepstrumChart(this, _("Cepstrum"));
    frame->SetData(CepstrumData(vData(df, 0.0, std::move(values), 1)), chart.Plot(x).GetName());
    frame->Show();
}

void wxVectorFrame::ShowOrbit(bool polar)
{
    wxCurvaBase& chart = m_waveform->Chart();
    unsigned x = 0;
    unsigned y = 0;
    // The polar flag doubles as the dialog's single-channel flag: an orbit asks for two channels,
    // a polar plot for one.
    if (!PickChannels(this, chart, polar, x, y))
        return;
    // Both settings are read each time a frame is opened, so a change applies to the next plot and
    // not to those already open. The defaults are no filter and the first harmonic.
    const int filter = static_cast<int>(wxSettingsUI::GetLong("OrbitFilter", kOrbitNoFilter));
    const int harmonic = static_cast<int>(wxSettingsUI::GetLong("OrbitHarmonic", 1));
    const wxString title = polar ? _("Polar plot") : _("Orbit Y(X)");
    auto* frame = new OrbitChart(this, title, chart.AxisY(0).GetName(), chart.AxisY(0).GetUnit());
    frame->SetTitle(title);
    double amplitude = 0.0;
    // At a last rotation of 25 Hz, harmonic 2 puts the filter at 50 Hz. The amplitude is requested
    // for the polar plot only; an orbit passes null and leaves it at 0.
    const vData data = BuildOrbitData(chart.Plot(x).Data(), chart.Plot(y).Data(), m_lastRotation, harmonic,
                                      filter, polar ? &amplitude : nullptr);
    // The leading :: below selects the free function. Unqualified, the name would find this
    // member, which takes a single bool.
    if (polar)
        ShowPolarPlot(*frame, data, chart.Plot(x).GetName(), amplitude);
    else
        ::ShowOrbit(*frame, data, chart.Plot(x).GetName(), chart.Plot(y).GetName());
    frame->Show();
}
