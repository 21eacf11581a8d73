/*
 * Fills a choice control with a machine's zones and translates between item positions and zone
 * IDs. The ID travels inside the client data pointer itself, so nothing is allocated, and
 * ZoneOfItem casts it back. Item 0 carries no ID, which is why both lookups treat it apart.
 */
#include "RotorNode/thermo/zone_choice.h"

#include "RotorNode/thermo/db_termoconf.h"
#include "platform/odbc/connection.h"

#include <wx/choice.h>
#include <wx/intl.h>

#include <cstdint>

wxString ZoneItemText(const wxDbMechTermoConf& zone)
{
    return zone.GetLocation() + ", " + zone.GetDescription();
}

int AppendZoneItem(wxChoice& choice, const wxDbMechTermoConf& zone)
{
    return choice.Append(ZoneItemText(zone), reinterpret_cast<void*>(static_cast<std::uintptr_t>(zone.ID)));
}

void FillZoneChoice(wxChoice& choice, wxDbMechTermoConf& zone, SQLUINTEGER machine)
{
    choice.Clear();
    choice.Append(_("Without zone"));
    zone.SetWhereClause("mech_id=?", wxDbParams().AddULong(machine));
    if (zone.Query())
    {
        while (zone.GetNext())
            AppendZoneItem(choice, zone);
    }
    zone.GetDb()->RollbackTrans();
}

SQLUINTEGER ZoneOfItem(const wxChoice& choice, int item)
{
    if (item <= 0 || item >= static_cast<int>(choice.GetCount()))
        return 0;
    return static_cast<SQLUINTEGER>(
        reinterpret_cast<std::uintptr_t>(choice.GetClientData(static_cast<unsigned>(item))));
}

int ItemOfZone(const wxChoice& choice, SQLUINTEGER zone)
{
    // Starts at 1, so "Without zone" is never returned, not even for zone 0.
    for (int item = 1; item < static_cast<int>(choice.GetCount()); ++item)
    {
        if (ZoneOfItem(choice, item) == zone)
            return item;
    }
    return wxNOT_FOUND;
}
