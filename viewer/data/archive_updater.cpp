/*
 * Fills the plots of attached windows with archived rows and later adds the new ones. Attach and
 * Reload go through LoadWindow, which reads each plot from ID 0 and replaces its data. Notify
 * reads only rows above the ID a plot remembers and passes them to MergeArchiveRows. That ID is
 * carried from one read to the next as decimal text in the plot's argument name, so changing the
 * name changes where the next read starts.
 */
#include "viewer/data/archive_updater.h"

#include "viewer/data/archive_provider.h"
#include "viewer/windows/dbchartwindow.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/objects/curvaplot.h"

#include <wx/progdlg.h>

#include <algorithm>

namespace
{
// The ID of the last archive row a plot holds, kept in its argument name; 0 when it holds no digits.
long LastRowId(const wxCurvaPlotAttr& plot)
{
    // The whole name must be a number: "12a" gives 0, and the next read then starts at the
    // beginning of the range.
    unsigned long id = 0;
    return plot.GetArgName().ToULong(&id, 10) ? static_cast<long>(id) : 0;
}
} // namespace

void MergeArchiveRows(wxCurvaPlotAttr& plot, const std::vector<double>& values,
                      const std::vector<double>& times)
{
    vData& data = plot.Data();
    const unsigned held = data.GetSize();
    const vDataArg* x = data.GetX();
    // Data that is not in the form of a time with value and state cannot be merged with, so the
    // rows replace it. The vectors are copied because the caller's are const.
    if (data.GetColumns() != 2 || !x)
    {
        plot.Data() = vData(std::vector<double>(times), std::vector<double>(values), 2);
        return;
    }
    // The usual case: the new rows start at or after the last held time and are simply appended.
    // The test for held == 0 comes first, so that held - 1 cannot wrap.
    if (held == 0 || times.empty() || times.front() >= x->GetValue(held - 1))
    {
        data.Reserve(held + static_cast<unsigned>(times.size()));
        for (size_t j = 0; j < times.size(); ++j)
            data.Append(times[j], &values[2 * j]);
        return;
    }
    // A row stored late: both sequences are in time order, so one merge keeps the whole in order.
    std::vector<double> mergedX;
    std::vector<double> mergedY;
    mergedX.reserve(held + times.size());
    mergedY.reserve(2 * (held + times.size()));
    unsigned i = 0;
    size_t j = 0;
    while (i < held || j < times.size())
    {
        // At equal times the held row goes first. Held 10, 20, 30 and new 20, 25 give 10, 20
        // (held), 20 (new), 25, 30.
        if (j == times.size() || (i < held && x->GetValue(i) <= times[j]))
        {
            mergedX.push_back(x->GetValue(i));
            mergedY.push_back(data.GetValue(i, 0));
            mergedY.push_back(data.GetValue(i, 1));
            ++i;
        }
        else
        {
            mergedX.push_back(times[j]);
            mergedY.push_back(values[2 * j]);
            mergedY.push_back(values[2 * j + 1]);
            ++j;
        }
    }
    // x was taken from the data replaced here, so the replacement has to wait until the loop is
    // done.
    plot.Data() = vData(std::move(mergedX), std::move(mergedY), 2);
}

wxCurvaUpdater::wxCurvaUpdater(const wxString& dsn, const wxString& user, const wxString& password)
    : wxCurvaBaseUpdater(std::make_unique<wxCurvaDataProvider>(dsn, user, password))
{
}

wxCurvaDataProvider* wxCurvaUpdater::Provider() const
{
    return dynamic_cast<wxCurvaDataProvider*>(m_provider.get());
}

bool wxCurvaUpdater::Attach(wxCurvaBaseWindow* window)
{
    if (!wxCurvaBaseUpdater::Attach(window))
        return false;
    auto* chart = dynamic_cast<wxDbChartWindow*>(window);
    // Handed over before loading, so that the window has the map when LoadWindow announces the
    // data.
    if (Provider() && chart)
        chart->SetStatesMap(Provider()->GetStatesMap());
    LoadWindow(window);
    return true;
}

void wxCurvaUpdater::LoadWindow(wxCurvaBaseWindow* window)
{
    wxCurvaDataProvider* provider = Provider();
    wxCurvaBase& chart = window->Chart();
    const unsigned plots = chart.PlotNums();
    if (provider)
    {
        wxProgressDialog progress(_("Working, please wait ..."), _("Get archive data values"),
                                  std::max(1, static_cast<int>(plots)), nullptr,
                                  wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME | wxPD_SMOOTH);
        std::vector<double> values;
        std::vector<double> times;
        for (unsigned i = 0; i < plots; ++i)
        {
            wxCurvaPlotAttr& plot = chart.Plot(i);
            // Starts at 0 and not at the plot's remembered ID, because the whole range is read
            // anew.
            long last = 0;
            int count = 0;
            if (provider->ReadArchive(plot.GetID(), values, times, &count, &last))
            {
                plot.Data() = vData(std::move(times), std::move(values), 2);
                plot.SetArgName(wxString::Format("%ld", last));
                // The vectors were moved from, which leaves their content unspecified; new ones
                // give the next plot a known start.
                times = std::vector<double>();
                values = std::vector<double>();
            }
            progress.Update(static_cast<int>(i + 1), wxString());
        }
    }
    SendDataChanged(window);
}

void wxCurvaUpdater::Notify()
{
    wxCurvaDataProvider* provider = Provider();
    if (m_windows.empty() || !provider || !provider->IsOpenEnd())
        return;
    // Without this the connection would keep reading its old snapshot and miss rows stored since.
    provider->Commit();
    std::vector<double> values;
    std::vector<double> times;
    for (wxCurvaBaseWindow* window : m_windows)
    {
        wxCurvaBase& chart = window->Chart();
        int total = 0;
        for (unsigned i = 0; i < chart.PlotNums(); ++i)
        {
            wxCurvaPlotAttr& plot = chart.Plot(i);
            long last = LastRowId(plot);
            int count = 0;
            if (!provider->ReadArchive(plot.GetID(), values, times, &count, &last))
                continue;
            MergeArchiveRows(plot, values, times);
            plot.SetArgName(wxString::Format("%ld", last));
            total += count;
        }
        // Windows without new rows are left alone; Refresh steps in when SendDataChanged returns
        // false.
        if (total > 0 && !SendDataChanged(window))
            chart.Refresh(true);
    }
}

bool wxCurvaUpdater::Reload(const wxDateTime& start, const wxDateTime& end)
{
    wxCurvaDataProvider* provider = Provider();
    // SetRange is called before the test for windows, so a new range is kept for windows attached
    // later even though the result is then false.
    if (!provider || !provider->SetRange(start, end) || m_windows.empty())
        return false;
    for (wxCurvaBaseWindow* window : m_windows)
        LoadWindow(window);
    return true;
}
