// Reading every machine of a query in a few statements: what GetNext reads machine by machine (points,
// last measurement with its values, own tags, unit) is read for all machines of the where clause at once
// and handed out row by row. The results equal the machine-by-machine reads.

#include "wxDbVibro/plant/db_mechanism_prefetch.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/identifier.h"
#include "platform/odbc/row_block.h"
#include "platform/odbc/statement.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_units.h"
#include "wxDbVibro/routes/db_resource.h"

bool wxDbMechanism::Query(bool forUpdate, bool distinct)
{
    m_prefetch.reset();
    m_rowsSinceQuery = 0;
    // Rows locked for update are read as they come.
    m_prefetchable = !forUpdate && m_opened;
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
    wxDbRowBlock idRows;
    idRows.Add(SQL_C_ULONG);
    while (statement.Fetch(idRows))
        machines[idRows.Get<SQLUINTEGER>(1)];
    if (!GetDb()->GetSqlState().empty())
        return false;

    wxDbMechPoints& points = *PointsTable();
    points.SetWhereClause("mech_id IN (" + ids + ")", params);
    points.SetOrderByClause("mech_id, ID");
    if (!points.QueryInBlocks())
        return false;
    while (points.GetNext())
    {
        const auto machine = machines.find(points.mech_id);
        if (machine == machines.end())
            continue;
        machine->second.points.push_back(PointOf(points));
    }

    if (!ReadLastMeasurements(machines))
        return false;

    // The vibration group of each machine is named with its ID and "_V"; the first row of a name counts.
    // An analog group's unit is joined on the server; a group of another type has none. The groups are
    // looked up by the names (the index of the name), in this order: led by the groups, the server would
    // compare every group with every machine.
    std::map<wxString, SQLUINTEGER> machineOfGroup;
    for (const auto& machine : machines)
        machineOfGroup[wxString::Format("%u_V", machine.first)] = machine.first;
    const wxDbVibroGrEx& group = GroupReader();
    if (!statement.ExecSql(
            "SELECT STRAIGHT_JOIN g.ShortName, g.Type, u.ShortName FROM (SELECT DISTINCT CONCAT(ID, '_V') AS "
            "name FROM " +
                selected + ") n JOIN " + QuoteSqlIdentifier(group.GetTableName()) +
                " g ON g.ShortName = n.name LEFT JOIN " +
                QuoteSqlIdentifier(group.GetAnalog()->GetTableName()) + " a ON a.GroupID = g.ID LEFT JOIN " +
                QuoteSqlIdentifier(group.GetUnits()->GetTableName()) + " u ON u.ID = a.UnitID ORDER BY g.ID",
            params))
        return false;
    wxDbRowBlock groupRows;
    groupRows.Add(SQL_C_CHAR).Add(SQL_C_ULONG).Add(SQL_C_CHAR);
    while (statement.Fetch(groupRows))
    {
        wxString name = groupRows.GetText(1, GetDb()->GetConverter());
        const SQLUINTEGER type = groupRows.Get<SQLUINTEGER>(2);
        // Names compare as the server's collation does: without case and trailing blanks.
        name.MakeUpper();
        name.Trim();
        const auto owner = machineOfGroup.find(name);
        if (owner == machineOfGroup.end())
            continue;
        sMechRead& machine = machines[owner->second];
        if (machine.unitRead)
            continue;
        machine.unitRead = true;
        if (type == TAG_GROUP_ANALOG)
            machine.unit = groupRows.GetText(3, GetDb()->GetConverter());
    }
    return GetDb()->GetSqlState().empty();
}

bool wxDbMechanism::ReadLastMeasurements(std::unordered_map<SQLUINTEGER, sMechRead>& machines)
{
    const wxDbParams& params = GetWhereParams();
    const wxString where = GetWhereClause();
    const wxString machinery = QuoteSqlIdentifier(GetTableName());
    const wxString selected = machinery + (where.empty() ? "" : " WHERE (" + where + ")");
    const wxString ids = "SELECT ID FROM " + selected;
    const wxString measures = QuoteSqlIdentifier(MeasureReader().GetTableName());
    const wxString points = QuoteSqlIdentifier(PointsTable()->GetTableName());
    if (!m_ownTagColumn)
        m_ownTagColumn = GetDb()->ColumnExists("tags", "OwnTag");
    // Each machine's newest measurement (null for a machine never measured, which joins nothing; of several
    // at the newest time the one stored last), found machine by machine in the index of machine and time as
    // the machine read alone finds it: grouped over the measurements, the server could read every
    // measurement of the key range the where clause leaves, other machines' too. Grouped by the machine, the
    // table is made once: merged into the joins, the newest would be found again for every point row. The
    // joins with it name their order: machines share times, and a join led by an archive would pair each of
    // its rows with every machine of that time.
    const wxString newest =
        "(SELECT ID AS MechID, (SELECT n.ID FROM " + measures + " n WHERE n.MechID = " + machinery +
        ".ID ORDER BY n.Time DESC, n.ID DESC LIMIT 1) AS LastID FROM " + selected + " GROUP BY ID) l";
    // Rows of three kinds: 0 the newest measurement (its ID, time, largest value, state and resource); 1 a
    // point at that time, in one pass over the points: its scalar row (tag, value, state, row ID) and the
    // state of its spectrum (tag, state, row ID) where the first stored spectrum of the tag holds a level
    // state above normal, the only ones that can raise a point's state (only the state crosses: a condition
    // on the data would make the server read every spectrum), either null where there is none; 2 the state
    // of the newest scalar row of each own tag (the tags beside the route tags, which are named with the
    // machine ID, "_V_" and a suffix), found by the index of the tags' machine and kind (in a database made
    // before that column, by their names). Columns: kind, machine, row or tag, time, value, state, the
    // resource or the row's ID, then for a point its spectrum's tag, state and row ID. Kinds 0 and 1 come
    // from one join with the newest measurements: each joins a row of kind 0 without points and a row of
    // kind 1 for each of its points.
    const wxString sql =
        "SELECT STRAIGHT_JOIN k.kind, l.MechID, IF(k.kind = 0, m.ID, s.TAGID), IF(k.kind = 0, m.Time, NULL), "
        "IF(k.kind = 0, m.MaxVal, s.Value), IF(k.kind = 0, m.StateID, s.StateID), "
        "IF(k.kind = 0, m.ResourceAt, s.ID), v.TAGID, v.StateID, v.ID FROM " +
        newest + " JOIN " + measures +
        " m ON m.ID = l.LastID JOIN (SELECT 0 AS kind UNION ALL SELECT 1) k LEFT JOIN " + points +
        " p ON k.kind = 1 AND p.mech_id = l.MechID " +
        "LEFT JOIN archivescalar s ON s.TAGID = p.tag_id AND s.Time = m.Time " +
        "LEFT JOIN archivevector v ON p.sp_tag_id > 0 AND v.TAGID = p.sp_tag_id AND v.Time = m.Time AND "
        "v.Size > 0 AND v.StateID BETWEEN 1 AND 15 AND NOT EXISTS (SELECT 1 FROM archivevector w WHERE "
        "w.TAGID = v.TAGID AND w.Time = v.Time AND w.Size > 0 AND w.ID < v.ID) " +
        "UNION ALL SELECT 2, t.EquipmentID, t.ID, NULL, 0, (SELECT s.StateID FROM archivescalar s " +
        "WHERE s.TAGID = t.ID ORDER BY s.Time DESC LIMIT 1), 0, NULL, NULL, NULL FROM tags t WHERE " +
        "t.EquipmentID IN (" + ids + ") AND " +
        (*m_ownTagColumn ? "t.OwnTag = 1"
                         : "t.ShortName NOT LIKE CONCAT(t.EquipmentID, '!_V!_%') ESCAPE '!'");
    wxDbParams all;
    for (int i = 0; i < 2; ++i)
        all.Append(params);
    wxDbStatement statement(*GetDb());
    if (!statement.ExecSql(sql, all))
        return false;
    wxDbRowBlock rows;
    rows.Add(SQL_C_SLONG).Add(SQL_C_ULONG).Add(SQL_C_ULONG).Add(SQL_C_TYPE_TIMESTAMP).Add(SQL_C_DOUBLE);
    rows.Add(SQL_C_ULONG).Add(SQL_C_SBIGINT).Add(SQL_C_ULONG).Add(SQL_C_ULONG).Add(SQL_C_SBIGINT);
    while (statement.Fetch(rows))
    {
        const SQLINTEGER kind = rows.Get<SQLINTEGER>(1);
        const SQLUINTEGER id = rows.Get<SQLUINTEGER>(2);
        const SQLUINTEGER tag = rows.Get<SQLUINTEGER>(3);
        const double value = rows.Get<double>(5);
        const SQLUINTEGER state = rows.Get<SQLUINTEGER>(6);
        const SQLBIGINT extra = rows.Get<SQLBIGINT>(7);
        const auto found = machines.find(id);
        if (found == machines.end())
            continue;
        sMechRead& machine = found->second;
        if (kind == 0)
        {
            machine.measured = true;
            machine.lastId = tag;
            machine.time = rows.GetTimestamp(4);
            machine.maxValue = value;
            machine.state = state;
            machine.resourceAt = static_cast<SQLINTEGER>(extra);
        }
        else if (kind == 1)
        {
            if (!rows.IsNull(7))
                KeepFirstStored(machine.rows, tag, {value, state, extra});
            if (!rows.IsNull(10))
                KeepFirstStored(machine.spectra, rows.Get<SQLUINTEGER>(8),
                                {0, rows.Get<SQLUINTEGER>(9), rows.Get<SQLBIGINT>(10)});
        }
        else if (!rows.IsNull(6))
            machine.ownStates.push_back(static_cast<SQLINTEGER>(state));
    }
    return GetDb()->GetSqlState().empty();
}

bool wxDbMechanism::TakeMeasurementRead(const sMechRead& read)
{
    ResetLastMeasurement();
    bool result = false;
    if (read.measured)
    {
        m_lastId = read.lastId;
        m_lastTime = DateTimeFromColumn(read.time);
        m_lastMax = read.maxValue;
        m_measureState = static_cast<SQLINTEGER>(read.state);
        m_lastResourceAt = read.resourceAt;
        result = TakeMeasurementRows(read.rows, read.spectra, &m_lastValues, &m_lastStates);
    }
    TakeOwnTagStates(read.ownStates);
    return result;
}

bool wxDbMechanism::TakePrefetched()
{
    if (!m_prefetch)
        return false;
    const auto found = m_prefetch->machines.find(ID);
    if (found == m_prefetch->machines.end())
        return false;
    const sMechRead& machine = found->second;
    m_points = machine.points;
    TakeMeasurementRead(machine);
    m_unitText = machine.unit;
    return true;
}
