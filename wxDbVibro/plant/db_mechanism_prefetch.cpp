// Reading every machine of a query in a few statements: what GetNext reads machine by machine (points,
// last measurement with its values, own tags, unit) is read for all machines of the where clause at once
// and handed out row by row. The results equal the machine-by-machine reads.

#include "wxDbVibro/plant/db_mechanism_prefetch.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/identifier.h"
#include "platform/odbc/statement.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_units.h"
#include "wxDbVibro/routes/db_resource.h"

namespace
{
bool SameStamp(const SQL_TIMESTAMP_STRUCT& a, const SQL_TIMESTAMP_STRUCT& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.fraction == b.fraction;
}
} // namespace

bool wxDbMechanism::Query(bool forUpdate, bool distinct)
{
    m_prefetch.reset();
    m_rowsSinceQuery = 0;
    // Rows locked for update are read as they come.
    m_prefetchable = !forUpdate && m_pointsTable != nullptr;
    return wxDbTable::Query(forUpdate, distinct);
}

bool wxDbMechanism::Prefetch()
{
    m_prefetch = std::make_unique<sMechPrefetch>();
    auto& machines = m_prefetch->machines;
    const wxDbParams& params = GetWhereParams();
    const wxString where = GetWhereClause();
    const wxString selected =
        QuoteSqlIdentifier(GetTableName()) + (where.empty() ? "" : " WHERE (" + where + ")");
    const wxString ids = "SELECT ID FROM " + selected;

    wxDbStatement statement(*GetDb());
    if (!statement.ExecSql(ids, params))
        return false;
    while (statement.Fetch())
    {
        SQLUINTEGER id = 0;
        SQLLEN length = 0;
        if (!statement.GetData(1, SQL_C_ULONG, &id, sizeof(id), &length))
            return false;
        machines[id];
    }

    wxDbMechPoints& points = *m_pointsTable;
    points.SetWhereClause("mech_id IN (" + ids + ")", params);
    points.SetOrderByClause("mech_id, ID");
    if (!points.Query())
        return false;
    std::unordered_map<SQLUINTEGER, std::vector<SQLUINTEGER>> machinesOfTag;
    while (points.GetNext())
    {
        const auto machine = machines.find(points.mech_id);
        if (machine == machines.end())
            continue;
        machine->second.points.push_back(PointOf(points));
        machinesOfTag[points.tag_id].push_back(points.mech_id);
    }

    // The newest row of each machine; of rows with the same time, the first that comes.
    wxDbMechMeas& last = MeasureReader();
    const wxString measures = QuoteSqlIdentifier(last.GetTableName());
    last.SetWhereClause("MechID IN (" + ids + ") AND Time = (SELECT MAX(x.Time) FROM " + measures +
                            " x WHERE x.MechID = " + measures + ".MechID)",
                        params);
    last.SetOrderByClause(wxString());
    if (!last.Query())
        return false;
    while (last.GetNext())
    {
        const auto machine = machines.find(last.MechID);
        if (machine == machines.end() || machine->second.measured)
            continue;
        sMechPrefetch::Machine& row = machine->second;
        row.measured = true;
        row.lastId = last.ID;
        row.time = last.Time;
        row.maxValue = last.MaxVal;
        row.state = last.StateID;
        row.resourceAt = last.ResourceAt;
    }

    // The point values at each machine's newest time, joined on the server in this order: machines share
    // times, and a join led by the archive would pair each of its rows with every machine of that time.
    const wxString newest = "(SELECT MechID, MAX(Time) AS t FROM " + measures + " WHERE MechID IN (" + ids +
                            ") GROUP BY MechID) l";
    const wxString pointsTable = QuoteSqlIdentifier(points.GetTableName());
    if (!statement.ExecSql("SELECT STRAIGHT_JOIN s.TAGID, s.Time, s.Value, s.StateID FROM " + newest +
                               " JOIN " + pointsTable + " p ON p.mech_id = l.MechID " +
                               "JOIN archivescalar s ON s.TAGID = p.tag_id AND s.Time = l.t",
                           params))
        return false;
    while (statement.Fetch())
    {
        SQLUINTEGER tag = 0;
        SQL_TIMESTAMP_STRUCT time{};
        double value = 0;
        SQLUINTEGER state = 0;
        SQLLEN length = 0;
        if (!statement.GetData(1, SQL_C_ULONG, &tag, sizeof(tag), &length) ||
            !statement.GetData(2, SQL_C_TYPE_TIMESTAMP, &time, sizeof(time), &length) ||
            !statement.GetData(3, SQL_C_DOUBLE, &value, sizeof(value), &length) ||
            !statement.GetData(4, SQL_C_ULONG, &state, sizeof(state), &length))
            return false;
        for (const SQLUINTEGER id : machinesOfTag[tag])
        {
            sMechPrefetch::Machine& machine = machines[id];
            if (machine.measured && SameStamp(machine.time, time))
                machine.rows.emplace(tag, std::make_pair(value, state));
        }
    }

    // The states of the points' spectra at each machine's newest time, as ReadPointRows reads them.
    if (!statement.ExecSql("SELECT STRAIGHT_JOIN l.MechID, v.TAGID, v.Time, v.StateID FROM " + newest +
                               " JOIN " + pointsTable + " p ON p.mech_id = l.MechID AND p.sp_tag_id > 0 " +
                               "JOIN archivevector v ON v.TAGID = p.sp_tag_id AND v.Time = l.t " +
                               "WHERE v.Size > 0 ORDER BY v.ID",
                           params))
        return false;
    while (statement.Fetch())
    {
        SQLUINTEGER id = 0;
        SQLUINTEGER tag = 0;
        SQL_TIMESTAMP_STRUCT time{};
        SQLUINTEGER state = 0;
        SQLLEN length = 0;
        if (!statement.GetData(1, SQL_C_ULONG, &id, sizeof(id), &length) ||
            !statement.GetData(2, SQL_C_ULONG, &tag, sizeof(tag), &length) ||
            !statement.GetData(3, SQL_C_TYPE_TIMESTAMP, &time, sizeof(time), &length) ||
            !statement.GetData(4, SQL_C_ULONG, &state, sizeof(state), &length))
            return false;
        const auto machine = machines.find(id);
        if (machine != machines.end() && machine->second.measured && SameStamp(machine->second.time, time))
            machine->second.spectra.emplace(tag, state);
    }

    // The machines' own tags beside the route tags (named with the machine ID, "_V_" and a suffix), with
    // the state of each one's newest scalar row.
    if (!statement.ExecSql(wxString("SELECT t.EquipmentID, (SELECT s.StateID FROM archivescalar s ") +
                               "WHERE s.TAGID = t.ID ORDER BY s.Time DESC LIMIT 1) FROM tags t " +
                               "WHERE t.EquipmentID IN (" + ids + ") " +
                               "AND t.ShortName NOT LIKE CONCAT(t.EquipmentID, '!_V!_%') ESCAPE '!'",
                           params))
        return false;
    while (statement.Fetch())
    {
        SQLUINTEGER id = 0;
        SQLINTEGER state = 0;
        SQLLEN length = 0;
        SQLLEN stateLength = 0;
        if (!statement.GetData(1, SQL_C_ULONG, &id, sizeof(id), &length) ||
            !statement.GetData(2, SQL_C_SLONG, &state, sizeof(state), &stateLength))
            return false;
        const auto machine = machines.find(id);
        if (machine != machines.end() && stateLength != SQL_NULL_DATA)
            machine->second.ownStates.push_back(state);
    }

    // The vibration group of each machine is named with its ID and "_V"; the first row of a name counts.
    // An analog group's unit is joined on the server; a group of another type has none.
    std::map<wxString, SQLUINTEGER> machineOfGroup;
    for (const auto& machine : machines)
        machineOfGroup[wxString::Format("%u_V", machine.first)] = machine.first;
    const wxDbVibroGrEx& group = GroupReader();
    if (!statement.ExecSql(
            "SELECT g.ShortName, g.Type, u.ShortName FROM " + QuoteSqlIdentifier(group.GetTableName()) +
                " g LEFT JOIN " + QuoteSqlIdentifier(group.GetAnalog()->GetTableName()) +
                " a ON a.GroupID = g.ID LEFT JOIN " + QuoteSqlIdentifier(group.GetUnits()->GetTableName()) +
                " u ON u.ID = a.UnitID WHERE g.ShortName IN (SELECT CONCAT(ID, '_V') FROM " + selected +
                ") ORDER BY g.ID",
            params))
        return false;
    while (statement.Fetch())
    {
        wxString name;
        SQLUINTEGER type = 0;
        SQLLEN length = 0;
        wxString unit;
        if (!statement.GetText(1, name) || !statement.GetData(2, SQL_C_ULONG, &type, sizeof(type), &length) ||
            !statement.GetText(3, unit))
            return false;
        // Names compare as the server's collation does: without case and trailing blanks.
        name.MakeUpper();
        name.Trim();
        const auto owner = machineOfGroup.find(name);
        if (owner == machineOfGroup.end())
            continue;
        sMechPrefetch::Machine& machine = machines[owner->second];
        if (machine.unitRead)
            continue;
        machine.unitRead = true;
        if (type == TAG_GROUP_ANALOG)
            machine.unit = unit;
    }
    return true;
}

bool wxDbMechanism::TakePrefetched()
{
    if (!m_prefetch)
        return false;
    const auto found = m_prefetch->machines.find(ID);
    if (found == m_prefetch->machines.end())
        return false;
    const sMechPrefetch::Machine& machine = found->second;
    m_points = machine.points;
    ResetLastMeasurement();
    if (machine.measured)
    {
        m_lastId = machine.lastId;
        m_lastTime = DateTimeFromColumn(machine.time);
        m_lastMax = machine.maxValue;
        m_measureState = static_cast<SQLINTEGER>(machine.state);
        m_lastResourceAt = machine.resourceAt;
        TakeMeasurementRows(machine.rows, machine.spectra, &m_lastValues, &m_lastStates);
    }
    TakeOwnTagStates(machine.ownStates);
    m_unitText = machine.unit;
    return true;
}
