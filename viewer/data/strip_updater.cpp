/*
 * On each timer tick, reads the current value and state of the TAG behind each plot and adds them
 * as one step to the attached strip windows. The base class keeps the window set and the timer;
 * Notify does the reading through the provider.
 */
#include "viewer/data/strip_updater.h"

#include "viewer/data/strip_provider.h"
#include "viewer/windows/dbstripwindow.h"
#include "wxCurva/control/chartbase.h"
#include "wxCurva/objects/curvaplot.h"

#include <wx/time.h>

wxStripUpdater::wxStripUpdater(const wxString& dsn, const wxString& user, const wxString& password)
    : wxCurvaBaseUpdater(std::make_unique<wxStripDataProvider>(dsn, user, password))
{
}

bool wxStripUpdater::Attach(wxCurvaBaseWindow* window)
{
    if (!wxCurvaBaseUpdater::Attach(window))
        return false;
    auto* provider = dynamic_cast<wxDbDataProvider*>(m_provider.get());
    auto* strip = dynamic_cast<wxDbStripWindow*>(window);
    if (provider && strip)
        strip->SetStatesMap(provider->GetStatesMap());
    return true;
}

void wxStripUpdater::Notify()
{
    auto* provider = dynamic_cast<wxStripDataProvider*>(m_provider.get());
    if (m_windows.empty() || !provider)
        return;
    // The values other clients wrote since the last tick become visible.
    provider->Commit();
    // Taken once per tick, so the windows updated in it share the same x.
    const double x = static_cast<double>(wxGetUTCTime());
    for (wxCurvaBaseWindow* window : m_windows)
    {
        auto* strip = dynamic_cast<wxDbStripWindow*>(window);
        if (!strip)
            continue;
        const unsigned n = strip->Chart().PlotNums();
        // The buffers only grow. After a window with 5 plots, one with 2 overwrites the first two
        // entries, and passing n keeps AddStep off the rest.
        if (m_values.size() < n)
        {
            m_values.resize(n);
            m_states.resize(n);
        }
        bool complete = true;
        double time = 0;
        for (unsigned i = 0; i < n && complete; ++i)
            complete =
                provider->ReadCurrent(strip->Chart().Plot(i).GetID(), &m_values[i], &time, &m_states[i]);
        if (complete)
            strip->AddStep(x, m_values.data(), m_states.data(), n);
    }
}
