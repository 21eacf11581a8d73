// The viewer's histogram and temperature-line windows: opening them and computing them again.
#include "RotorNode/thermo/hist_chart.h"
#include "RotorNode/thermo/marker_stats.h"
#include "RotorNode/thermo/termo_histogram.h"
#include "RotorNode/thermo/termo_pict_frame.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>

// The title loses everything up to its first space, so "A B C" gives "B C", and a title with no
// space gives an empty string. Extra text is joined on directly, so callers bring their own
// separator, as in ", " before a marker's name. An invalid date is never formatted and leaves the
// second line empty.
wxString wxTermoPictFrame::ChartTitle(const wxString& extra) const
{
    const wxString date = m_block.info.date.IsValid() ? m_block.info.date.Format() : wxString();
    return GetTitle().AfterFirst(' ') + extra + "\n" + date;
}

// HistogramData and MarkerLine read these values from m_params and not from the controls, so this
// has to run before them when a window opens. The update methods do not call it and work with
// whatever m_params holds.
void wxTermoPictFrame::OptionsFromControls()
{
    m_params->HistSize = m_histSize->GetValue();
    m_params->HistGrad = m_gradient->IsChecked();
    m_params->HistProc = m_percent->IsChecked();
}

// A null region stands for the whole picture. When no bins come back the result is false and
// neither data nor stats has been touched, so callers can leave without cleaning up.
bool wxTermoPictFrame::HistogramData(const wxRegion* region, double emissivity, vData& data, wxString& stats)
{
    std::vector<double> buffer;
    sTermoBins bins;
    const std::int32_t count = TermoHistogram(m_temperatures, *m_params, buffer, bins, region, emissivity);
    if (count <= 0)
        return false;
    data = vData(bins.width, bins.firstCentre, buffer.data(), static_cast<unsigned>(count),
                 m_params->HistGrad ? 2 : 1);
    stats = TermoStatsText(bins.min, bins.max, bins.mean);
    return true;
}

// Width 1 and first position 0 take the places that the bin width and first bin centre have in
// HistogramData, so the samples lie at 0, 1, 2 and so on.
void wxTermoPictFrame::MarkerLine(sIRMarker& marker, vData& data)
{
    std::vector<double> buffer;
    const std::int32_t points = TermoTemperatureLine(m_temperatures, marker, m_params->HistGrad, buffer);
    data = vData(1, 0, buffer.data(), static_cast<unsigned>(points), m_params->HistGrad ? 2 : 1);
}

void wxTermoPictFrame::OnHistogram(wxCommandEvent&)
{
    if (m_histogram)
    {
        m_histogram->Raise();
        return;
    }
    OptionsFromControls();
    vData data;
    wxString stats;
    // The data is computed before the window is created, so an empty result opens nothing and
    // m_histogram stays null for the next try.
    if (!HistogramData(nullptr, m_block.info.emissivity, data, stats))
        return;
    m_histogram = new HistChart(this, ChartTitle(wxEmptyString), m_params->HistProc ? "%" : "N",
                                HistChart::KIND_HISTOGRAM);
    m_histogram->SetData(data, stats);
    m_histogram->Show();
}

void wxTermoPictFrame::OnShowMarkerHistogram(wxCommandEvent&)
{
    const long i = m_markerList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (i < 0 || static_cast<size_t>(i) >= m_markers.size())
        return;
    sIRMarker& marker = m_markers[i];
    if (marker.chart)
    {
        marker.chart->Raise();
        return;
    }
    // A point has a single temperature, so there is no distribution or line to show.
    if (marker.type == TERMO_MARKER_POINT)
        return;
    vData data;
    wxString stats;
    HistChart* chart;
    if (marker.type == TERMO_MARKER_LINE)
    {
        // A line is sampled and not sorted into bins, so only the gradient option is taken over;
        // bin count and percent keep their values.
        m_params->HistGrad = m_gradient->IsChecked();
        MarkerLine(marker, data);
        stats = TermoStatsText(marker.min, marker.max, marker.mean);
        chart = new HistChart(this, ChartTitle(", " + marker.name), wxEmptyString, HistChart::KIND_LINE);
    }
    else
    {
        OptionsFromControls();
        const wxRegion region = MarkerRegion(marker, m_block.info.width, m_block.info.height);
        if (!HistogramData(&region, marker.emissivity, data, stats))
            return;
        chart = new HistChart(this, ChartTitle(", " + marker.name), m_params->HistProc ? "%" : "N",
                              HistChart::KIND_HISTOGRAM);
    }
    chart->SetData(data, stats);
    chart->Show();
    // Stored last, so the early return for an empty histogram leaves the pointer null. From here
    // on UpdateMarkerChart refreshes this window and DestroyChart closes it.
    marker.chart = chart;
}

void wxTermoPictFrame::UpdateHistograms()
{
    UpdateWholeHistogram();
    for (sIRMarker& marker : m_markers)
        UpdateMarkerChart(marker);
}

void wxTermoPictFrame::UpdateWholeHistogram()
{
    if (!m_histogram)
        return;
    vData data;
    wxString stats;
    // If the new histogram is empty, the window keeps its former curve and label.
    if (!HistogramData(nullptr, m_block.info.emissivity, data, stats))
        return;
    m_histogram->SetLabel(stats);
    m_histogram->SetData(data, wxEmptyString);
}

// The label is built from the marker's stored minimum, maximum and mean, so TermoMarkerStats must
// have run on the marker first. The label is set even if the histogram below comes out empty, and
// then only the curve stays as it was.
void wxTermoPictFrame::UpdateMarkerChart(sIRMarker& marker)
{
    if (!marker.chart)
        return;
    marker.chart->SetLabel(TermoStatsText(marker.min, marker.max, marker.mean));
    vData data;
    if (marker.type == TERMO_MARKER_LINE)
    {
        MarkerLine(marker, data);
        marker.chart->SetData(data, wxEmptyString);
        return;
    }
    wxString stats;
    const wxRegion region = MarkerRegion(marker, m_block.info.width, m_block.info.height);
    if (HistogramData(&region, marker.emissivity, data, stats))
        marker.chart->SetData(data, wxEmptyString);
}
