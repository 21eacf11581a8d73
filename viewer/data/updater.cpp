/*
 * Keeps the set of chart windows a derived updater feeds and runs the timer whose ticks call its
 * Notify.
 */
#include "viewer/data/updater.h"

#include "viewer/data/base_provider.h"
#include "wxCurva/windows/chartbasewind.h"

#include <wx/grid.h>

namespace
{
// The grid column the chart library writes the description into, and where the database windows show it.
constexpr int kLibraryDescription = 6;
constexpr int kShownDescription = 7;
} // namespace

wxCurvaBaseUpdater::wxCurvaBaseUpdater(std::unique_ptr<wxBaseDataProvider> provider)
    : m_provider(std::move(provider))
{
    SetOwner(this);
}

wxCurvaBaseUpdater::~wxCurvaBaseUpdater()
{
    // No tick may arrive once the members are being destroyed.
    Stop();
}

bool wxCurvaBaseUpdater::IsOk() const
{
    return m_provider && m_provider->IsOk();
}

bool wxCurvaBaseUpdater::Attach(wxCurvaBaseWindow* window)
{
    // The insert doubles as the duplicate test. It must precede the grid work, since a second pass
    // would copy the emptied column over the description.
    if (!window || !m_windows.insert(window).second)
        return false;
    wxGrid& grid = window->Grid();
    if (grid.GetNumberCols() > kShownDescription)
    {
        for (int row = 0; row < grid.GetNumberRows(); ++row)
        {
            grid.SetCellValue(row, kShownDescription, grid.GetCellValue(row, kLibraryDescription));
            grid.SetCellValue(row, kLibraryDescription, wxString());
        }
    }
    return true;
}

bool wxCurvaBaseUpdater::Detach(wxCurvaBaseWindow* window)
{
    return m_windows.erase(window) != 0;
}

bool wxCurvaBaseUpdater::Start()
{
    if (!IsOk())
        return false;
    // The provider's period is in seconds, the timer's in milliseconds: 2 becomes 2000.
    return wxTimer::Start(static_cast<int>(m_provider->GetPeriod() * 1000), wxTIMER_CONTINUOUS);
}

bool wxCurvaBaseUpdater::Update()
{
    // Virtual, so this runs the derived class's tick even while the timer is stopped.
    Notify();
    return true;
}

bool wxCurvaBaseUpdater::SendDataChanged(wxCurvaBaseWindow* window)
{
    wxCommandEvent event(wxEVT_MENU, kDataChanged);
    event.SetEventObject(window);
    return window->GetEventHandler()->ProcessEvent(event);
}
