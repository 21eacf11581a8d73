// wxTermoReport: the charts of a thermogram, drawn by chart windows that live only while their pictures are
// made: the histogram of the whole picture, then the temperature line of each line marker and the histogram
// of each region marker.
#include "RotorNode/thermo/termo_report.h"

#include "RotorNode/thermo/hist_chart.h"
#include "RotorNode/thermo/marker_stats.h"
#include "RotorNode/thermo/termo_histogram.h"
#include "RotorNode/thermo/termo_params.h"
#include "wxCurva/control/curvachart.h"
#include "wxUtils/html_escape.h"

#include <wx/intl.h>

#include <memory>

namespace
{
// The chart's picture at scale 1; invalid when it cannot be drawn.
wxBitmap ChartPicture(HistChart& chart)
{
    // The picture is made at once, without waiting for a size event, so the children are placed
    // here first.
    chart.Layout();
    // The unique_ptr frees the bitmap object; the returned wxBitmap shares its reference-counted
    // pixels, so none are copied.
    const std::unique_ptr<wxBitmap> bitmap(chart.Chart().CreateBitmap(1, 1));
    return bitmap ? *bitmap : wxBitmap();
}

// A chart window destroyed however its picture went.
struct ChartDeleter
{
    // wxWidgets windows are removed with Destroy, not with a plain delete.
    void operator()(HistChart* chart) const { chart->Destroy(); }
};
using ChartWindow = std::unique_ptr<HistChart, ChartDeleter>;
} // namespace

// Each chart window is built, drawn, saved and destroyed before the next one is built, so at most
// one exists at a time under parent.
void wxTermoReport::AddCharts(wxWindow* parent, wxDeviceIRBase& camera, const sIRInfo& info,
                              const wxString& name, const std::vector<sIRMarker>& markers,
                              const wxString& base, const wxString& group)
{
    const wxString date = info.date.IsValid() ? info.date.Format() : wxString();
    const wxString unit = m_params.HistProc ? "%" : "N";
    // The count is passed on with histogram and line data alike, and both are computed from the
    // same HistGrad setting.
    const unsigned columns = m_params.HistGrad ? 2 : 1;
    const auto addChart = [&](ChartWindow chart, const wxString& title, const wxString& suffix)
    {
        const wxString file = SavePicture(ChartPicture(*chart), base, suffix, wxBITMAP_TYPE_PNG);
        // Title and picture are added together or not at all, so HISTTITLE and HISTIMAGE stay the
        // same length and their entries match by position.
        if (file.empty())
            return;
        m_maps.AddListValue(group, "HISTTITLE", HtmlEscape(title));
        m_maps.AddListValue(group, "HISTIMAGE", file);
    };
    // text: the statistics box, empty for the histogram's own statistics.
    const auto histogram = [&](const wxString& title, const wxRegion* region, double emissivity,
                               const wxString& text) -> ChartWindow
    {
        std::vector<double> buffer;
        sTermoBins bins;
        // Without a positive count there is nothing to draw, so null goes back before a window is
        // made.
        if (TermoHistogram(&camera, m_params, buffer, bins, region, emissivity) <= 0)
            return nullptr;
        ChartWindow chart(new HistChart(parent, title, unit, HistChart::KIND_HISTOGRAM));
        chart->SetData(vData(bins.width, bins.firstCentre, std::move(buffer), columns),
                       text.empty() ? TermoStatsText(bins.min, bins.max, bins.mean) : text);
        return chart;
    };

    if (ChartWindow whole = histogram(name + "\n" + date, nullptr, info.emissivity, wxString()))
        addChart(std::move(whole), _("Histogram"), "_irhist.png");

    int k = 0;
    for (const sIRMarker& marker : markers)
    {
        // Counted before any marker is skipped, so the number in the file name is the marker's
        // position: when the second of three has no data, the files end in _irhist_1.png and
        // _irhist_3.png.
        ++k;
        const wxString title = name + ", " + marker.name + "\n" + date;
        ChartWindow chart;
        if (marker.type == TERMO_MARKER_LINE)
        {
            std::vector<double> buffer;
            if (TermoTemperatureLine(&camera, marker, m_params.HistGrad, buffer) <= 0)
                continue;
            chart.reset(new HistChart(parent, title, wxString(), HistChart::KIND_LINE));
            // The axis starts at 0 in steps of 1, the position along the line, whereas a histogram
            // starts at its first bin's centre in steps of the bin width.
            chart->SetData(vData(1, 0, std::move(buffer), columns),
                           TermoStatsText(marker.min, marker.max, marker.mean));
        }
        else
        {
            // A local region is enough, as the histogram lambda reads it only while it counts and
            // the chart gets just the resulting numbers.
            const wxRegion region = MarkerRegion(marker, info.width, info.height);
            chart = histogram(title, &region, marker.emissivity,
                              TermoStatsText(marker.min, marker.max, marker.mean));
            if (!chart)
                continue;
        }
        const wxString kind = marker.type == TERMO_MARKER_LINE ? _("Temperature line") : _("Histogram");
        addChart(std::move(chart), kind + " " + marker.name, wxString::Format("_irhist_%d.png", k));
    }
}
