// wxRouteCommands' route transfer: loading the selected routes into their collector (2003) and unloading
// the default collector into the archives (2004), each with a collector made for the command.
#include "main/route_commands.h"

#include "devices/route/devicem_factory.h"
#include "main/dbconfigframe.h"
#include "main/route_transfer.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxUtils/settingsui.h"

#include <wx/listctrl.h>
#include <wx/msgdlg.h>

namespace
{
void ShowError(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _("Error"), wxOK | wxICON_ERROR, parent);
}

wxString CantLoadText(const wxDbDeviceM& device)
{
    return _("Can't load device ") + "\"" + device.GetLongName() + "\"";
}

SQLUINTEGER DefaultCollector()
{
    const wxVariant value = wxSettingsUI::GetValue("Default collector");
    long id = 0;
    return value.IsNull() || !value.Convert(&id) || id < 0 ? 0 : static_cast<SQLUINTEGER>(id);
}
} // namespace

void wxRouteCommands::DoLoadDevice()
{
    std::vector<SQLUINTEGER> routeIds;
    for (long row = m_routes->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = m_routes->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        routeIds.push_back(static_cast<SQLUINTEGER>(m_routes->GetItemData(row)));
    if (routeIds.empty())
        return;

    const wxString noMachines = _("No machines in the route!\nFill route and try again.");
    wxDbRoutes first(m_connection->GetDb(), false);
    first.SetWhereClause("ID=?", wxDbParams().AddULong(routeIds.front()));
    if (!first.Query() || !first.GetNext())
    {
        ShowError(&m_frame, noMachines);
        return;
    }
    const wxDbDeviceM& device = *first.GetDevice();
    wxDeviceMLoaded collector(device.GetPluginFileName().utf8_string());
    if (!collector)
    {
        ShowError(&m_frame, CantLoadText(device));
        return;
    }
    wxRouteTransfer transfer(m_connection);
    if (transfer.HandOver(*collector, routeIds, first.dev_id) > 0)
        collector->ShowTransferDialog(&m_frame, wxString());
    else
        ShowError(&m_frame, noMachines);
}

void wxRouteCommands::DoUnloadDevice()
{
    const SQLUINTEGER deviceId = DefaultCollector();
    if (deviceId == 0)
        return;
    wxDbDeviceM device(m_connection->GetDb(), false);
    if (!device.Find(deviceId))
        return;
    // Made before the collector, whose store calls it, and so released after it.
    wxRouteTransfer transfer(m_connection);
    wxDeviceMLoaded collector(device.GetPluginFileName().utf8_string());
    if (!collector)
    {
        ShowError(&m_frame, CantLoadText(device));
        return;
    }
    // The dialog stores what it read before it offers to clear the instrument, so that a failed store
    // leaves the measurements on the instrument.
    collector->SetRouteStore(
        [this, &transfer](wxDeviceMBase& unloaded)
        {
            if (!transfer.StoreUnloaded(unloaded, &m_frame))
                return false;
            wxCommandEvent changed(wxEVT_MENU, ID_MAIN_DATA_CHANGED);
            wxWindow* view = m_frame.GetCurrentView();
            (view ? view : static_cast<wxWindow*>(&m_frame))->GetEventHandler()->ProcessEvent(changed);
            return true;
        });
    collector->ShowTransferDialog(&m_frame, wxString());
}
