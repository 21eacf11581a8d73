// The frame's stored state, the showing of a chart and the synchronisation of chart and time range.
#include "viewer/frame/mainframe.h"

#include "viewer/data/archive_updater.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/windows/chartbasewind.h"
#include "wxCurva/windows/curvaitemdata.h"
#include "wxUtils/datetimepicker.h"
#include "wxUtils/treepath.h"

#include <wx/config.h>
#include <wx/splitter.h>
#include <wx/timectrl.h>
#include <wx/utils.h>

namespace
{
// Used for both writing and reading. After a change of format, times stored in the old one may no
// longer parse, and ReadTime then returns its fallback.
const char* const kTimeFormat = "%d.%m.%Y %H:%M:%S";
constexpr long kDefaultSpan = 600;
constexpr long kDay = 24 * 3600;

// A stored time, or fallback when the text is missing or no time of kTimeFormat.
wxDateTime ReadTime(wxConfigBase* config, const wxString& key, const wxDateTime& fallback)
{
    wxDateTime time;
    wxString::const_iterator end;
    const wxString text = config->Read(key, wxString());
    // The end check refuses a valid time followed by further text.
    if (text.empty() || !time.ParseFormat(text, kTimeFormat, &end) || end != text.end() || !time.IsValid())
        return fallback;
    return time;
}

// The span as the time of day it reads as on the picker.
wxDateTime SpanAsTime(long seconds)
{
    // The picker holds only a time of day, so whole days drop out: 600 shows as 00:10:00, and
    // 90000 leaves 3600 and shows as 01:00:00.
    return wxDateTime::Today() + wxTimeSpan::Seconds(seconds % kDay);
}
} // namespace

// The reverse of SpanAsTime for spans under a day: 00:10:00 gives 600, and the largest result is
// 86399. Chart mode has no span picker and gives 0.
long wxMainFrame::GetSpan() const
{
    if (!m_span)
        return 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    m_span->GetTime(&hour, &minute, &second);
    return hour * 3600L + minute * 60L + second;
}

void wxMainFrame::LoadState(const wxString& path)
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    // The trailing slash matters: the changer takes what precedes the last slash as the group. The
    // former path comes back when the object goes out of scope.
    const wxConfigPathChanger inGroup(config, "/PlotView/");
    SetPosition(wxPoint(config->ReadLong("X", 0), config->ReadLong("Y", 0)));
    SetSize(wxSize(config->ReadLong("W", 600), config->ReadLong("H", 400)));
    m_splitter->SetSashPosition(static_cast<int>(config->ReadLong("P", 100)));
    if (IsStripMode())
    {
        long span = config->ReadLong("TimeRange", kDefaultSpan);
        if (span < 0)
            span = kDefaultSpan;
        m_span->SetValue(SpanAsTime(span));
    }
    else
    {
        m_start->SetValue(ReadTime(config, "StartTime", wxDateTime::Today()));
        m_end->SetValue(ReadTime(config, "EndTime", wxDateTime::Now()));
        // The updater learns the interval before a selection further down can attach a chart to
        // it.
        if (auto* archive = dynamic_cast<wxCurvaUpdater*>(m_updater))
            archive->Reload(m_start->GetValue(), m_end->GetValue());
    }
    {
        // The inner scope ends before "LastChart" is read, so that key is looked up in "PlotView"
        // and not in "Strips".
        const wxConfigPathChanger inStrips(config, "/PlotView/Strips/");
        m_factory.CreateTree(m_className, m_splitter, wxSTATIC_BORDER, config, m_tree, m_tree->GetRootItem());
    }
    const wxString chartSet = path.empty() ? config->Read("LastChart", wxString()) : path;
    if (!chartSet.empty())
    {
        const wxTreeItemId item = FindTreeItemByPath(m_tree, chartSet, m_tree->GetRootItem());
        // Selecting raises the selection event, and OnSelChanged then shows the chart. A path that
        // is not found leaves the selection alone.
        if (item.IsOk())
            m_tree->SelectItem(item);
    }
}

void wxMainFrame::SaveState()
{
    wxConfigBase* config = wxConfigBase::Get();
    if (!config)
        return;
    const wxConfigPathChanger inGroup(config, "/PlotView/");
    // A minimised frame does not report its normal geometry, so the stored values are kept.
    if (!IsIconized())
    {
        config->Write("X", static_cast<long>(GetPosition().x));
        config->Write("Y", static_cast<long>(GetPosition().y));
        config->Write("W", static_cast<long>(GetSize().x));
        config->Write("H", static_cast<long>(GetSize().y));
    }
    config->Write("P", static_cast<long>(m_splitter->GetSashPosition()));
    if (IsStripMode())
        config->Write("TimeRange", GetSpan());
    else
    {
        config->Write("StartTime", m_start->GetValue().Format(kTimeFormat));
        config->Write("EndTime", m_end->GetValue().Format(kTimeFormat));
    }
    // Saving writes the present items but would leave the groups of renamed, moved or deleted ones
    // behind, so the old tree is removed first. Pure additions do not set the flag.
    if (m_rewrite)
        config->DeleteGroup("Strips");
    {
        const wxConfigPathChanger inStrips(config, "/PlotView/Strips/");
        wxCurvaFactory::SaveTree(config, m_tree, m_tree->GetRootItem());
    }
    const wxTreeItemId selected = m_tree->GetSelection();
    // Written in the form LoadState searches for, which is one more reason why names may not
    // contain "/".
    if (selected.IsOk())
        config->Write("LastChart", GetTreeItemPath(m_tree, selected, "/"));
}

// A strip starts with an empty axis ahead of it: at time 1000 with a span of 600 it covers 1000 to
// 1600. An archive chart covers the interval between the two pickers.
void wxMainFrame::SetChartRange(wxCurvaBaseWindow* window)
{
    wxCurvaBase& chart = window->Chart();
    if (IsStripMode())
    {
        const double now = static_cast<double>(wxGetUTCTime());
        chart.AxisX().SetRange(now, now + static_cast<double>(GetSpan()));
    }
    else
        chart.AxisX().SetRange(static_cast<double>(m_start->GetValue().GetTicks()),
                               static_cast<double>(m_end->GetValue().GetTicks()));
}

void wxMainFrame::ShowChart(const wxTreeItemId& item)
{
    wxCurvaBaseWindow* window = ItemWindow(item);
    if (!window || window == GetShownWindow())
        return;
    {
        const wxBusyCursor busy;
        const bool attached = m_updater->Attach(window);
        ReplaceShown(window);
        // Attach succeeds only for a window not attached yet, so a chart shown again keeps the
        // range the user left it with.
        if (attached)
            SetChartRange(window);
    }
    window->Show();
    SetStatusText(m_tree->GetItemText(item), 1);
    m_shownItem = item;
    // This comes back here through OnSelChanged, but the window is already shown by then, so the
    // nested call returns at once.
    if (m_tree->GetSelection() != item)
        m_tree->SelectItem(item);
}

void wxMainFrame::OnSelChanged(wxTreeEvent& event)
{
    ShowChart(event.GetItem());
}

void wxMainFrame::OnToChart(wxRibbonButtonBarEvent&)
{
    wxCurvaBaseWindow* window = GetShownWindow();
    if (IsStripMode())
    {
        if (!window)
            return;
        // The right end stays, cut to whole seconds, and the left end moves: a maximum of 1600.7
        // with a span of 300 gives 1300 to 1600.
        const double max = static_cast<double>(static_cast<long long>(window->Chart().AxisX().GetMax()));
        window->Chart().AxisX().SetRange(max - static_cast<double>(GetSpan()), max);
        window->Chart().Refresh();
        return;
    }
    const wxDateTime start = m_start->GetValue();
    const wxDateTime end = m_end->GetValue();
    if (end.IsEarlierThan(start))
    {
        wxBell();
        return;
    }
    // Done even when no chart is shown, so the updater's interval follows the pickers anyway.
    if (auto* archive = dynamic_cast<wxCurvaUpdater*>(m_updater))
        archive->Reload(start, end);
    if (!window)
        return;
    const double min = static_cast<double>(start.GetTicks());
    const double max = static_cast<double>(end.GetTicks());
    wxCurvaAxis& x = window->Chart().AxisX();
    // Equal start and end times pass the check above but would give an axis of zero length, so the
    // range is left as it is.
    if ((min != x.GetMin() || max != x.GetMax()) && max > min)
    {
        x.SetRange(min, max);
        window->Chart().Refresh();
    }
}

// Changes only the pickers; nothing is reloaded until the range is sent to the chart.
void wxMainFrame::OnFromChart(wxRibbonButtonBarEvent&)
{
    wxCurvaBaseWindow* window = GetShownWindow();
    if (!window)
        return;
    wxCurvaAxis& x = window->Chart().AxisX();
    // The fraction is cut off: an axis from 1000.5 to 1600 is 599.5 seconds long and shows as
    // 00:09:59.
    if (IsStripMode())
        m_span->SetValue(SpanAsTime(static_cast<long>(x.GetMax() - x.GetMin())));
    else
    {
        m_start->SetValue(wxDateTime(static_cast<time_t>(x.GetMin())));
        m_end->SetValue(wxDateTime(static_cast<time_t>(x.GetMax())));
    }
}
