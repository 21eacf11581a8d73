// The results page's trend window: a cell's value plotted block by block, and stored trends opened.

#include "DataFileMSPlugins/dlms_items.h"
#include "realtime/frame/comppanel.h"
#include "realtime/frame/trendchart.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/windows/curvawindow.h"

#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/grid.h>
#include <wx/intl.h>

// Adds the clicked cell as one more plot on page 0 of the trend window, which is made on first
// use. m_plots keeps the (row, column) pairs in plot order, so a pair's position there is the
// index of its plot in the chart.
void wxCompPanel::OnTrend(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int col = event.GetCol();
    if (m_mean->GetValue() && col == m_grid->GetNumberCols() - 1)
        return; // the mean cannot be plotted
    // Negative indices come from clicks on the grid's labels. The row is checked against m_values
    // because its format is read from there below.
    if (row < 0 || row >= static_cast<int>(m_values.size()) || col < 0)
        return;
    const wxString label = m_grid->GetRowLabelValue(row);
    const wxString channel = m_grid->GetColLabelValue(col);
    // A label such as "RMS (mm/s)" gives "mm/s"; one without "(" gives an empty unit.
    const wxString unit = label.AfterFirst('(').BeforeFirst(')');
    wxConfigBase* config = wxConfigBase::Get();
    if (m_trend)
    {
        // A cell already plotted returns before the clearing below, so the points gathered so far
        // stay.
        for (const auto& plot : m_plots)
        {
            if (plot.first == row && plot.second == col)
                return;
        }
        // Old and new plots restart together from the next block.
        m_trend->ClearPlots(0);
    }
    else
    {
        // The empty file name leaves out the Open tool, and by that absence the window's OnClose
        // knows to pass its close on to this panel.
        m_trend = new wxTrendChart(this, _("Trend"), wxString());
        {
            const wxConfigPathChanger inTrend(config, "/TrendChart/Trend/");
            m_trend->AddPage("Trend", config);
        }
        wxCurvaBase& chart = m_trend->GetPage(0)->Chart();
        if (m_waveform && m_waveform->TextNums() > 1 && chart.TextNums() > 1)
            chart.Text(1).SetText(m_waveform->Text(1).GetText());
        chart.Title().SetText(_("Trend"));
        chart.AxisX().SetName(_("Time"));
        chart.AxisX().SetUnit(wxString());
        chart.AxisX().TickLabels().SetFormat("%H:%M:%S");
    }
    DLMS_TagBase tag(nullptr);
    tag.Name = channel;
    tag.Desc = label;
    tag.Unit = unit;
    tag.Form = m_values[row].Format;
    {
        const wxConfigPathChanger inTrend(config, "/TrendChart/Trend/");
        m_trend->AddPlot(0, tag, config);
    }
    m_trend->Raise();
    // The size is taken before the pair is appended, so it is the new plot's index: with two plots
    // present the third gets 2.
    m_plotIndex.insert({row, static_cast<int>(m_plots.size())});
    m_plots.emplace_back(row, col);
    m_trend->Show();
}

void wxCompPanel::ForgetTrend()
{
    // The window is not deleted here, as it destroys itself; the plot lists go with it because
    // their indices meant its plots.
    m_trend = nullptr;
    m_plots.clear();
    m_plotIndex.clear();
}

void wxCompPanel::OnTrendClosed(wxCloseEvent& event)
{
    // The trend window destroys itself after passing its close on.
    if (m_trend && event.GetEventObject() == m_trend)
        ForgetTrend();
}

void wxCompPanel::OnOpenTrend(wxCommandEvent&)
{
    wxTrendChart::OpenDataFile(this);
}
