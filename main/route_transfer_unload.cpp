// wxRouteTransfer: the end of an unload, from the collector's counts through the summary dialog to the
// stored measurements.
#include "main/route_transfer.h"

#include "main/route_get_dlg.h"

#include <wx/intl.h>
#include <wx/log.h>

// Sorts the outcome by the collector's counts first, so that routes are taken and the dialog is
// shown only when at least one record is good.
bool wxRouteTransfer::StoreUnloaded(wxDeviceMBase& collector, wxWindow* parent)
{
    int total = 0;
    int ok = 0;
    int bad = 0;
    collector.GetCounts(&total, &ok, &bad);
    if (ok < 1)
    {
        if (total == 0)
            return false;
        // Of 5 records, 5 bad ones mean transfer errors, none good or bad means nothing was
        // measured, and 2 bad ones give the general message.
        if (total == bad)
            wxLogError("%s", _("There are nothing to load!\nThere were transfer errors!"));
        else if (ok + bad == 0)
            wxLogWarning("%s", _("There are nothing to load!\nAny measurement has not been completed!"));
        else
            wxLogError("%s", _("There are nothing to load!"));
        return false;
    }

    sRouteUnload unload = TakeRoutes(collector);
    // The fifth argument is what is neither good nor bad: of 10 records with 7 good and 1 bad, 2
    // remain.
    wxRouteGetDlg summary(parent, unload.names, unload.time, total, total - ok - bad, bad);
    if (summary.ShowModal() != wxID_OK)
        return false;
    return Store(unload.records, summary.GetTime(), summary.GetComment(), collector.GetTitle(),
                 static_cast<SQLUINTEGER>(collector.GetDeviceId()));
}
