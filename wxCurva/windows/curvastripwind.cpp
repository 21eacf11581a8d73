/*
 * Feeds steps to a strip chart and copies the newest values into the grid below it at a limited
 * rate. AddStep hands each step to the chart first; an accepted one either updates the grid at
 * once or starts a one-shot timer that does so in the next second. Both ways end in UpdateGrid and
 * then note the second in m_lastGridUpdate, which is what the next step is compared with.
 */
#include "wxCurva/windows/curvastripwind.h"

#include "wxCurva/objects/curvaconfig.h"
#include "wxCurva/windows/curvagrid.h"
#include "wxCurva/windows/curvarangectrl.h"
#include "wxCurva/windows/curvasplitter.h"
#include "wxCurva/windows/curvastripex.h"

#include <wx/time.h>

// clang-format off
wxBEGIN_EVENT_TABLE(wxStripWindow, wxCurvaBaseWindow)
    EVT_SIZE(wxStripWindow::OnSize)
    EVT_MENU(wxID_CURVA_RANGE, wxStripWindow::OnMinMaxChange)
wxEND_EVENT_TABLE()
// clang-format on

wxStripWindow::wxStripWindow(wxWindow* parent, wxStripChartEx* chart, int id, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxCurvaBaseWindow(parent, chart, id, pos, size, style), m_strip(chart)
{
    // The base class received the same null pointer, so m_chart is set along with m_strip; the
    // grid and the splitter below are built from m_chart.
    if (!m_strip)
    {
        auto* strip = new wxStripChartEx(m_splitter, wxID_ANY);
        m_strip = strip;
        m_chart = strip;
    }
    m_trailing.SetOwner(this);
    Bind(wxEVT_TIMER, &wxStripWindow::OnGridTimer, this);
    m_grid = new wxCurvaGrid(m_splitter, m_chart);
    m_splitter->SplitHorizontally(m_chart, m_grid);
    m_splitter->SetMinimumPaneSize(2);
    if (chart)
        SynchronizeAll();
    m_chart->SetFocus();
}

wxStripWindow* wxStripWindow::CreateFromConf(wxWindow* parent, const wxString& name, long style)
{
    if (name.empty())
        return new wxStripWindow(parent, nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    wxConfigBase* config = wxCurvaConfig();
    if (!config)
        return nullptr;
    wxStripChartEx* chart = wxStripChartEx::CreateFromConf(parent, name, 0);
    if (!chart)
        return nullptr;
    auto* window = new wxStripWindow(parent, chart, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    window->SetName(name);
    // The configuration stands in the group only while inGroup lives, so Load has to run before
    // the function returns and the old path comes back.
    const wxConfigPathChanger inGroup(config, name + "/");
    window->Load();
    return window;
}

bool wxStripWindow::Save()
{
    return SaveWindow();
}

bool wxStripWindow::Load()
{
    return LoadWindow();
}

bool wxStripWindow::AddStep(double x, const double* values, unsigned n)
{
    if (!m_strip->AddStep(x, values, n))
        return false;
    // The time is in whole seconds and m_lastGridUpdate starts at 0, so the first accepted step
    // reaches the grid at once.
    const int64_t now = wxGetUTCTime();
    if (now > m_lastGridUpdate)
    {
        m_trailing.Stop();
        UpdateGrid();
        m_lastGridUpdate = now;
    }
    else if (!m_trailing.IsRunning())
    {
        // Until the start of the next whole second, and a little more.
        const wxLongLong ms = wxGetUTCTimeMillis();
        // At 300 ms into a second the wait is 1000 - 300 + 5 = 705 ms. Further steps in that
        // second find the timer running and start no other.
        m_trailing.StartOnce(static_cast<int>(1000 - (ms % 1000).ToLong()) + 5);
    }
    return true;
}

void wxStripWindow::UpdateGrid()
{
    const unsigned counter = m_strip->History().GetCounter();
    if (counter == 0 || !m_grid)
        return;
    // The counter is one past the newest step, hence counter - 1. The loop ends at the shorter of
    // plots and grid rows.
    for (unsigned i = 0; i < m_strip->PlotNums() && static_cast<int>(i) < m_grid->GetNumberRows(); ++i)
        m_grid->SetVal(static_cast<int>(i), m_strip->Plot(i).GetValue(counter - 1));
}

void wxStripWindow::OnGridTimer(wxTimerEvent&)
{
    const int64_t now = wxGetUTCTime();
    // The timer may fire while the clock still shows the second of the last update; it then tries
    // again 50 ms later.
    if (now <= m_lastGridUpdate)
    {
        m_trailing.StartOnce(50);
        return;
    }
    UpdateGrid();
    m_lastGridUpdate = now;
}

void wxStripWindow::OnMinMaxChange(wxCommandEvent& event)
{
    ApplyAxisEnd(event);
}

void wxStripWindow::OnSize(wxSizeEvent& event)
{
    FitSplitter();
    event.Skip();
}
