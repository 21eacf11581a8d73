// The zone tags of wxDbMechTermoConf and wxDbMechTermoData: a zone's analog group and its three tags,
// the archived values of its thermograms and the zone's deletion. A zone's tags are found by the IDs it
// keeps, never by their names: a pattern on "<ID>_T_" would take other tags of the plant too.
#include "RotorNode/thermo/zone_tags.h"

#include "RotorNode/thermo/db_termoconf.h"
#include "RotorNode/thermo/db_termodata.h"
#include "RotorNode/thermo/termo_limits.h"
#include "wxDbVibro/archive/db_archivescalar.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"

#include <wx/intl.h>

#include <utility>
#include <vector>

namespace
{
// The unit of the zones' groups: degrees Celsius.
constexpr SQLUINTEGER kTemperatureUnit = 9;

// Zone 12 gives "12_T" for its group, and its tags become "12_T_min", "12_T_max" and "12_T_mean".
// UpdateZoneLimits and DeleteZone find the group by this exact text, so a changed format would
// lose the groups already stored.
wxString GroupName(SQLUINTEGER zone)
{
    return wxString::Format("%u_T", static_cast<unsigned>(zone));
}

// The zone's three tag IDs, as bound parameters of "IN (?, ?, ?)".
wxDbParams TagParams(const wxDbMechTermoConf& zone)
{
    return wxDbParams().AddULong(zone.tmin_id).AddULong(zone.tmax_id).AddULong(zone.tmean_id);
}

// DeleteZoneValuesAt compares times with "=", so a fraction left in the thermogram's date would
// miss values stored at the whole second.
SQL_TIMESTAMP_STRUCT ToSecond(SQL_TIMESTAMP_STRUCT time)
{
    time.fraction = 0;
    return time;
}

} // namespace

// Inserts the zone row, its analog group and the three tags, then writes the tag IDs back into the
// row. Returns wxDB_SUCCESS when all steps worked, 0 when the zone row could not be inserted or
// updated, and otherwise the code of the failed group or tag insert. Rows inserted before a
// failure are not undone here; that is left to the caller's transaction.
int wxDbMechTermoConf::CreateZoneTags()
{
    tmin_id = tmax_id = tmean_id = 0;
    // The row comes first because the names of the group and tags are built from its ID.
    if (!InsertNew())
        return 0;
    wxDb* const db = GetDb();
    const wxString longName = _("Thermography") + ", " + GetLocation() + ", " + GetDescription();

    wxDbVibroGrEx group(db, true, TAG_GROUP_ANALOG, 0);
    group.SetShortName(GroupName(ID));
    group.SetLongName(longName);
    group.UnitID = kTemperatureUnit;
    group.MinV = Tmin;
    group.MaxV = Tmax;
    group.LoLo = LoLo;
    group.Lo = Lo;
    group.Hi = Hi;
    group.HiHi = HiHi;
    const int grouped = group.Insert();
    if (grouped != wxDB_SUCCESS)
        return grouped;

    const std::pair<const char*, SQLUINTEGER*> tags[] = {
        {"_min", &tmin_id}, {"_max", &tmax_id}, {"_mean", &tmean_id}};
    // Runs parallel to tags: the same index must mean the same temperature in both arrays.
    const wxString names[] = {_("Minimal temperature"), _("Maximal temperature"), _("Mean temperature")};
    wxDbVibroTg tag(db, true);
    for (size_t i = 0; i < 3; ++i)
    {
        // One object serves all three inserts, so the previous tag's fields are cleared before the
        // next is filled in.
        tag.ClearMemberVars();
        tag.SetShortName(GroupName(ID) + tags[i].first);
        tag.SetLongName(longName + ", " + names[i]);
        tag.GroupID = group.ID;
        tag.EquipmentID = mech_id;
        const int inserted = tag.Insert();
        if (inserted != wxDB_SUCCESS)
            return inserted;
        *tags[i].second = GetLastInsertedId(&tag);
    }
    // Only now are all three IDs known; without this update the stored row would keep the zeros
    // set at the start, and the zone's tags could not be found again.
    return Update() ? wxDB_SUCCESS : 0;
}

// Carries the limits held in this object over to the zone's group and to the states of its
// archived values, and saves the zone row last. The new limits must therefore be set in the
// members before the call. Returns false at the first failing statement, with the earlier ones
// already executed.
bool wxDbMechTermoConf::UpdateZoneLimits()
{
    wxDb* const db = GetDb();
    const bool limited =
        db->ExecSql("UPDATE taganaloggroups SET MinV=?, MaxV=?, LoLo=?, Lo=?, Hi=?, HiHi=? WHERE GroupID IN "
                    "(SELECT ID FROM taggroups WHERE ShortName=?)",
                    wxDbParams()
                        .AddDouble(Tmin)
                        .AddDouble(Tmax)
                        .AddDouble(LoLo)
                        .AddDouble(Lo)
                        .AddDouble(Hi)
                        .AddDouble(HiHi)
                        .AddText(GroupName(ID)));
    if (!limited)
        return false;

    // The new states first, then the rows whose state changed: the cursor is not written while it reads.
    std::vector<std::pair<SQLUINTEGER, SQLUINTEGER>> changed;
    wxDbVibroAs values(db, false, false);
    values.SetWhereClause("TAGID IN (?, ?, ?)", TagParams(*this));
    if (!values.Query())
        return false;
    while (values.GetNext())
    {
        int state = 0;
        // Only the state is wanted here, so no colour target is passed. The value is judged by the
        // limits in this object, not by those still stored in the zone row.
        TermoLimitColour(nullptr, values.Value, *this, &state);
        if (static_cast<SQLUINTEGER>(state) != values.StateID)
            changed.emplace_back(values.ID, static_cast<SQLUINTEGER>(state));
    }
    for (const auto& [id, state] : changed)
    {
        if (!db->ExecSql("UPDATE archivescalar SET StateID=? WHERE ID=?",
                         wxDbParams().AddULong(state).AddULong(id)))
            return false;
    }
    return Update();
}

// Deletes everything that hangs on the zone and then the zone row itself, stopping at the first
// failure. The object must hold the zone's row, since the ID and the three tag IDs are taken from
// its members.
bool wxDbMechTermoConf::DeleteZone()
{
    wxDb* const db = GetDb();
    const wxDbParams byZone = wxDbParams().AddULong(ID);
    const wxDbParams byGroup = wxDbParams().AddText(GroupName(ID));
    // The order matters: the analog group rows are found through taggroups by name, so taggroups
    // must still hold the group when they are deleted.
    const struct
    {
        const char* sql;
        const wxDbParams& params;
    } statements[] = {
        {"DELETE FROM termodata WHERE conf_id=?", byZone},
        {"DELETE FROM archivescalar WHERE TAGID IN (?, ?, ?)", TagParams(*this)},
        {"DELETE FROM tags WHERE ID IN (?, ?, ?)", TagParams(*this)},
        {"DELETE FROM taganaloggroups WHERE GroupID IN (SELECT ID FROM taggroups WHERE ShortName=?)",
         byGroup},
        {"DELETE FROM taggroups WHERE ShortName=?", byGroup},
    };
    for (const auto& statement : statements)
    {
        if (!db->ExecSql(statement.sql, statement.params))
            return false;
    }
    return DeleteWhere("ID=?", byZone);
}

bool DeleteZoneValuesAt(const wxDbMechTermoConf& zone, const SQL_TIMESTAMP_STRUCT& time)
{
    return zone.GetDb()->ExecSql("DELETE FROM archivescalar WHERE Time=? AND TAGID IN (?, ?, ?)",
                                 wxDbParams()
                                     .AddTimestamp(ToSecond(time))
                                     .AddULong(zone.tmin_id)
                                     .AddULong(zone.tmax_id)
                                     .AddULong(zone.tmean_id));
}

// Replaces the values the zone's tags hold for this thermogram's time: the old ones are deleted
// first, so archiving the same thermogram twice leaves no duplicates. Returns false for a
// thermogram without zone (conf_id 0), for a zone that cannot be read and when a statement fails.
bool wxDbMechTermoData::ArchiveZoneValues()
{
    wxDbMechTermoConf zone(GetDb(), false);
    if (conf_id == 0 || !zone.Read(conf_id) || !DeleteZoneValuesAt(zone, date))
        return false;
    const wxDateTime time = GetDate();
    const wxString reason = GetComment();
    wxDbVibroAs archive(GetDb(), true);
    const std::pair<SQLUINTEGER, double> values[] = {
        {zone.tmin_id, Tmin}, {zone.tmax_id, Tmax}, {zone.tmean_id, Tmean}};
    for (const auto& [tag, value] : values)
    {
        int state = 0;
        TermoLimitColour(nullptr, value, zone, &state);
        if (archive.InsertValue(tag, time, static_cast<SQLUINTEGER>(state), value, reason) != wxDB_SUCCESS)
            return false;
    }
    return true;
}

bool DeleteThermogram(wxDb* db, SQLUINTEGER id)
{
    wxDbMechTermoData thermogram(db, false);
    thermogram.SetWhereClause("ID=?", wxDbParams().AddULong(id));
    if (!thermogram.Query())
        return false;
    if (!thermogram.GetNext())
        return true;
    wxDbMechTermoConf zone(db, false);
    // The row had to be read first for its zone and date. When the zone cannot be read there are
    // no tag IDs to go by, and just the thermogram is deleted.
    if (zone.Read(thermogram.conf_id) && !DeleteZoneValuesAt(zone, thermogram.date))
        return false;
    return db->ExecSql("DELETE FROM termodata WHERE ID=?", wxDbParams().AddULong(id));
}

bool DeleteMachineThermography(wxDb* db, SQLUINTEGER machine)
{
    const wxDbParams byMachine = wxDbParams().AddULong(machine);
    // The IDs are collected before anything is deleted, so that the query over the zones is
    // finished by the time DeleteZone changes the table.
    std::vector<SQLUINTEGER> zones;
    {
        wxDbMechTermoConf zone(db, false);
        zone.SetWhereClause("mech_id=?", byMachine);
        if (!zone.Query())
            return false;
        while (zone.GetNext())
            zones.push_back(zone.ID);
    }
    wxDbMechTermoConf zone(db, true);
    for (const SQLUINTEGER id : zones)
    {
        // DeleteZone needs the tag IDs, hence the full read of each zone. One that can no longer
        // be read is skipped and does not count as a failure.
        if (zone.Read(id) && !zone.DeleteZone())
            return false;
    }
    return db->ExecSql("DELETE FROM termodata WHERE mech_id=?", byMachine);
}
