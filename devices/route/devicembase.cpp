/*
 * Holds the collector's default bodies: the hooks around a transfer let it go on, and routes
 * change hands by moving, so that point buffers have one holder at a time.
 */
#include "devices/route/devicembase.h"

#include "devices/route/devicemdlg.h"

bool wxDeviceMBase::BeforePut(int)
{
    return true;
}

bool wxDeviceMBase::AfterPut(int)
{
    return true;
}

bool wxDeviceMBase::BeforeGet()
{
    return true;
}

bool wxDeviceMBase::AfterGet()
{
    return true;
}

namespace
{
// The records of from, moved one by one: each source record keeps its texts and numbers, not its buffers.
void MoveRoute(sRouteData& from, sRouteData& to)
{
    to.ID = from.ID;
    to.ShortName = from.ShortName;
    to.LongName = from.LongName;
    // Drops what the target held before, so from and to must be different routes.
    to.Points.clear();
    for (sRoutePointData& point : from.Points)
        to.Points.push_back(std::move(point));
}
} // namespace

int wxDeviceMBase::AddRoute(sRouteData& route)
{
    sRouteData held;
    MoveRoute(route, held);
    Routes.push_back(std::move(held));
    // The new route's index is this count minus one.
    return static_cast<int>(Routes.size());
}

bool wxDeviceMBase::GetRoute(int index, sRouteData& out)
{
    if (index < 0 || index >= static_cast<int>(Routes.size()))
        return false;
    // The entry stays in Routes, so indices and counts hold, but its buffers can be fetched only
    // once.
    MoveRoute(Routes[index], out);
    return true;
}

bool wxDeviceMBase::GetCounts(int* all, int* ok, int* failed)
{
    int countAll = 0;
    int countOk = 0;
    int countFailed = 0;
    for (const sRouteData& route : Routes)
    {
        for (const sRoutePointData& point : route.Points)
        {
            ++countAll;
            // A comparison adds 0 or 1; a record of neither status counts only in countAll.
            countOk += point.Status == routePointMeasured;
            countFailed += point.Status == routePointReadFailed;
        }
    }
    if (all)
        *all = countAll;
    if (ok)
        *ok = countOk;
    if (failed)
        *failed = countFailed;
    return true;
}

// True says nothing about the transfer's outcome.
bool wxDeviceMBase::ShowTransferDialog(wxWindow* parent, const wxString& text)
{
    wxDeviceMDlg dialog(this, parent, text);
    dialog.ShowModal();
    return true;
}
