/*
 * Builds the chart pages and changes their plots when the measured quantity or channels change.
 * The constructor first creates the axis and one empty plot per channel, so that Load has objects
 * to restore settings into, and then applies the caller's names and units. SetChartPlots later
 * renames, empties or rebuilds the plots and marks the page for fitting, which FitToData does once
 * data has arrived. The window's name is the configuration group for both, so it has to stay the
 * same for the page's life.
 */
#include "realtime/frame/mychart.h"

#include "wxCurva/windows/curvachartex.h"

#include <wx/config.h>
#include <wx/intl.h>

namespace
{
// The text objects' alignment and layout binding: right for the block description, left for the device.
constexpr int kRight = 512;
constexpr int kLeft = 0;

wxCurvaTextObj ChartText(int alignment)
{
    const wxFont font(8, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT);
    const wxCurvaText text(wxString(), wxPoint(0, 0), font, *wxWHITE, wxColour(0, 0, 96), wxTRANSPARENT,
                           alignment, 0);
    return wxCurvaTextObj(text, alignment, 0, 0, 0);
}

void NamePlots(wxCurvaChart& chart, const wxArrayString& names, const wxString& unit)
{
    // The names are indexed by plot number, so there must be at least as many names as plots.
    for (unsigned i = 0; i < chart.PlotNums(); ++i)
    {
        chart.Plot(i).SetName(names[i]);
        if (!unit.empty())
            chart.Plot(i).SetUnit(unit);
    }
}
} // namespace

MyChart::MyChart(wxWindow* parent, const wxString& name, const wxString& axisName, const wxString& unit,
                 const wxArrayString& channels)
    : wxCurvaWindow(parent, nullptr, wxID_ANY)
{
    // Set before anything is loaded, because the destructor and SetChartPlots build their
    // configuration paths from it.
    SetName(name);
    wxCurvaChartEx& chart = ChartEx();
    chart.AddAxisY(wxString(), *wxBLACK_PEN, wxPen(*wxLIGHT_GREY, 1, wxPENSTYLE_DOT));
    for (size_t i = 0; i < channels.size(); ++i)
        chart.AddPlot(wxString(), 0, nullptr, nullptr, *wxBLACK_PEN);
    wxConfigBase* config = wxConfigBase::Get();
    if (config)
    {
        // A missing group means no stored axis ranges, so the first block has to fit them. This is
        // asked before the path moves into the group, as the name is relative to the current path.
        m_fitPending = !config->HasGroup(name);
        const wxConfigPathChanger inGroup(config, name + "/");
        Load();
    }
    chart.AddLine(wxCurvaLine(0.0, 0, *wxBLACK_PEN, wxString()));
    chart.AddText(ChartText(kRight));
    chart.AddText(ChartText(kLeft));
    // Names and units are set after Load so that the caller's win over stored ones.
    chart.AxisY(0).SetName(axisName);
    chart.AxisY(0).SetUnit(unit);
    NamePlots(chart, channels, unit);
    SynchronizeAll();
}

MyChart::~MyChart()
{
    if (wxConfigBase* config = wxConfigBase::Get())
    {
        // The same group the constructor read; once written, the next start finds it and keeps the
        // stored ranges.
        const wxConfigPathChanger inGroup(config, GetName() + "/");
        Save();
    }
}

void MyChart::FitToData()
{
    ChartEx().FitAll();
    m_fitPending = false;
}

void SetChartPlots(wxCurvaWindow* window, const wxArrayString& names, const wxString& axisName,
                   const wxString& unit)
{
    wxCurvaChartEx& chart = window->ChartEx();
    if (chart.AxisYNums() > 0)
    {
        wxCurvaAxis& axis = chart.AxisY(0);
        if (!axisName.empty())
            axis.SetName(axisName);
        if (!unit.empty())
        {
            axis.SetUnit(unit);
            // Decibel values are already logarithms and may be zero or negative, which a
            // logarithmic axis cannot show. The unit is compared in its translated form, so
            // callers must pass it translated.
            if (axis.GetLogScale() && unit == _("dB"))
                axis.SetLogScale(false);
        }
    }
    // Going from 4 plots to 2 saves settings 0 to 3, deletes all four and loads 0 and 1 into new
    // plots. Going back to 4 finds 2 and 3 still stored.
    if (chart.PlotNums() != names.size())
    {
        wxConfigBase* config = wxConfigBase::Get();
        const wxConfigPathChanger inPlots(config, window->GetName() + "/Plots/");
        for (unsigned i = 0; i < chart.PlotNums(); ++i)
        {
            const wxConfigPathChanger inPlot(config, wxString::Format("%d/", static_cast<int>(i)));
            chart.Plot(i).Save();
        }
        while (chart.PlotNums() > 0)
            chart.DelPlot(chart.PlotNums() - 1);
        for (size_t i = 0; i < names.size(); ++i)
        {
            // AddPlot returns the new number of plots, so the added one has the index one below
            // it.
            const unsigned added = chart.AddPlot(wxString(), 0, nullptr, nullptr, *wxBLACK_PEN) - 1;
            const wxConfigPathChanger inPlot(config, wxString::Format("%d/", static_cast<int>(i)));
            chart.Plot(added).Load();
        }
    }
    else
    {
        // The old points belong to the former quantity; the plots themselves and their settings
        // stay.
        for (unsigned i = 0; i < chart.PlotNums(); ++i)
            chart.Plot(i).Data() = vData();
    }
    NamePlots(chart, names, unit);
    // Other chart windows may be passed too; they have no pending fit to mark.
    if (auto* page = dynamic_cast<MyChart*>(window))
        page->SetFitPending();
    window->SynchronizeAll();
    chart.Refresh();
}
