/*
 * Loads a machine's row with its points, last measurement, states and unit, and stores new
 * measurements and vectors. GetNext drives the reading and takes the extra data either from a
 * prefetch or from queries of its own. m_points, m_lastValues and m_lastStates run in parallel:
 * index i means the same point in all three, and callers pass their values in that order.
 * AddMeasure leads to StoreMeasurement, which turns to UpdateMeasurement when the time is already
 * stored. The helper tables are opened on first use and then kept.
 */
#include "wxDbVibro/plant/db_mechanism.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/statement.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/archive/db_archivescalar.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/db_vectlevels.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_mechanism_prefetch.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/plant/db_units.h"
#include "wxDbVibro/routes/db_resource.h"

#include <wx/mstream.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace
{
// Marks a point without a value, as 0 is a real reading. NaN compares unequal even to itself, so
// test for it with std::isnan and not with ==.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

SQL_TIMESTAMP_STRUCT Stamp(const wxDateTime& time)
{
    return DateTimeToColumn(time);
}

// The arguments count only on the first call; later calls return the same object with the where
// clause and row of its last use. Callers therefore set the clause or clear the members before
// they query.
template <class Table, class... Args>
Table& Opened(std::unique_ptr<Table>& table, Args&&... args)
{
    if (!table)
        table = std::make_unique<Table>(std::forward<Args>(args)...);
    return *table;
}
} // namespace

// Kept apart from the writer on purpose: StoreMeasurement looks for an existing row through the
// reader while the writer already holds the new one, and a shared object would overwrite it with
// the fetched row.
wxDbMechMeas& wxDbMechanism::MeasureReader()
{
    return Opened(m_measureReader, GetDb(), false);
}

wxDbMechMeas& wxDbMechanism::MeasureWriter()
{
    return Opened(m_measureWriter, GetDb(), true);
}

wxDbVibroAs& wxDbMechanism::ScalarWriter()
{
    return Opened(m_scalarWriter, GetDb(), true);
}

wxDbVibroAv& wxDbMechanism::VectorWriter()
{
    return Opened(m_vectorWriter, GetDb(), true);
}

wxDbVibroTg& wxDbMechanism::TagReader()
{
    return Opened(m_tagReader, GetDb(), false);
}

// Shared by ReadUnitText and SpectrumState, which each set their own where clause, so a group read
// by one does not survive the other.
wxDbVibroGrEx& wxDbMechanism::GroupReader()
{
    return Opened(m_groupReader, GetDb(), false, TAG_GROUP_ANALOG, 1);
}

wxDbMechanism::wxDbMechanism(wxDb* db, const wxString& tableName, bool updatable)
    : wxDbTable(db, tableName, 31, wxString(), !updatable)
{
    SetColDefs(0, "ID", DB_DATA_TYPE_INTEGER, &ID, SQL_C_ULONG, sizeof(ID), true, false);
    BindColumn(*this, 1, "Class_ID", Class_ID);
    BindColumn(*this, 2, "id_num", id_num);
    BindColumn(*this, 3, "id_fac", id_fac);
    BindColumn(*this, 4, "vendor", vendor);
    BindColumn(*this, 5, "master", master);
    BindColumn(*this, 6, "Size", Size);
    // The picture is read by a statement of its own and never written through the row.
    SetColDefs(7, "Image", DB_DATA_TYPE_BLOB, nullptr, SQL_C_BINARY, 0);
    BindColumn(*this, 8, "AVS", AVS);
    BindColumn(*this, 9, "Hi", Hi);
    BindColumn(*this, 10, "HiHi", HiHi);
    BindColumn(*this, 11, "life_time", life_time);
    BindColumn(*this, 12, "date_output", date_output);
    BindColumn(*this, 13, "permanent_working", permanent_working);
    BindColumn(*this, 14, "good_period_d", good_period_d);
    BindColumn(*this, 15, "prev_period_d", prev_period_d);
    BindColumn(*this, 16, "good_period_r", good_period_r);
    BindColumn(*this, 17, "prev_period_r", prev_period_r);
    BindColumn(*this, 18, "TextID", TextID);
    BindColumn(*this, 19, "rot_speed", rot_speed);
    BindColumn(*this, 20, "date_repair", date_repair);
    BindColumn(*this, 21, "date_service", date_service);
    BindColumn(*this, 22, "date_ctrl", date_ctrl);
    BindColumn(*this, 23, "repair_period", repair_period);
    BindColumn(*this, 24, "date_last_repair", date_last_repair);
    BindColumn(*this, 25, "master_vibro", master_vibro);
    BindColumn(*this, 26, "master_center", master_center);
    BindColumn(*this, 27, "master_balance", master_balance);
    BindColumn(*this, 28, "master_termo", master_termo);
    BindColumn(*this, 29, "raw_acq_set_id", raw_acq_set_id);
    BindColumn(*this, 30, "env_acq_set_id", env_acq_set_id);
    // Kept because PointsTable opens the points only for a machine table that opened itself.
    m_opened = OpenTable(*this, "Mechanism");
}

wxDbMechanism::~wxDbMechanism() = default;

// Gives null when the machine table did not open, so callers must test the result. The table is
// created at the first request, which spares machines whose points are never read a table object.
wxDbMechPoints* wxDbMechanism::PointsTable() const
{
    if (!m_pointsTable && m_opened)
        m_pointsTable = std::make_unique<wxDbMechPoints>(GetDb(), true);
    return m_pointsTable.get();
}

wxString wxDbMechanism::GetTextID() const
{
    return DbCharToString(*this, TextID);
}

bool wxDbMechanism::GetNext()
{
    // What hangs on the row is dropped before the fetch, so that the previous machine's picture,
    // points and values cannot show under the next row or after the last one.
    m_picture.clear();
    m_points.clear();
    m_lastValues.clear();
    m_lastStates.clear();
    m_unitText.clear();
    if (!wxDbTable::GetNext())
    {
        // The rows are done: what was read for them has no further use.
        m_prefetch.reset();
        return false;
    }
    // The comparison is for equality, so the prefetch starts at one particular row and is not
    // tried again at later ones. With m_prefetchFrom at 2, the first machine reads its own data
    // and the second triggers the read for many. A prefetch that fails is discarded.
    if (++m_rowsSinceQuery == m_prefetchFrom && m_prefetchable && !Prefetch())
        m_prefetch.reset();
    // Only the picture's outcome becomes the return value. The points and the last measurement are
    // loaded even when the picture fails, so false does not by itself mean that the rows have
    // ended.
    const bool result = ReadPicture();
    if (!TakePrefetched())
    {
        // The points come first: LoadLastMeasurement sizes the value arrays by them and builds its
        // query from their tags.
        ReadPoints();
        LoadLastMeasurement();
        ReadUnitText();
    }
    ReleaseReaders();
    return result;
}

void wxDbMechanism::ReleaseReaders()
{
    // A machine object per tree node stays idle after its row is read: its readers hold no driver handle
    // (the prepared statements wait in the connection's cache for the next machine's reads).
    for (wxDbTable* table :
         {static_cast<wxDbTable*>(m_pointsTable.get()), static_cast<wxDbTable*>(m_measureReader.get()),
          static_cast<wxDbTable*>(m_tagReader.get())})
    {
        if (table)
            table->ReleaseCursor();
    }
    if (m_groupReader)
        m_groupReader->ReleaseCursors();
}

bool wxDbMechanism::ReadPicture()
{
    // No stored bytes means no picture, which counts as success and costs no query.
    if (Size == 0)
        return true;
    // The table name is joined into the text because SQL takes no parameter in place of a name;
    // the ID goes as a parameter.
    return ReadBlobById(*GetDb(), "SELECT Image FROM " + GetTableName() + " WHERE ID = ?", ID, Size,
                        m_picture);
}

void wxDbMechanism::ReadPoints()
{
    if (!PointsTable())
        return;
    wxDbMechPoints& table = *PointsTable();
    table.SetWhereClause("mech_id=?", wxDbParams().AddULong(ID));
    // This order fixes the index of each point, on which the values passed to AddMeasure and the
    // index of SaveVectorMeasure rely.
    table.SetOrderByClause("ID");
    if (!table.Query())
        return;
    while (table.GetNext())
    {
        m_points.push_back(PointOf(table));
        // A placeholder per point keeps the three arrays equally long even when no measurement
        // follows.
        m_lastValues.push_back(kNoValue);
        m_lastStates.push_back(MECH_STATE_NONE);
    }
}

sMechPoint wxDbMechanism::PointOf(const wxDbMechPoints& row)
{
    sMechPoint point;
    point.textId = row.GetTextID();
    point.name = row.GetName();
    if (point.name.empty())
        point.name = point.textId;
    point.tagId = row.tag_id;
    point.spTagId = row.sp_tag_id;
    point.trTagId = row.tr_tag_id;
    point.espTagId = row.esp_tag_id;
    point.etrTagId = row.etr_tag_id;
    point.bearId = row.bear_id;
    point.rotFactor = row.rot_factor;
    point.optFactor = row.opt_factor;
    point.optName = row.GetOptName();
    point.rawAcqSetId = row.raw_acq_set_id;
    point.envAcqSetId = row.env_acq_set_id;
    return point;
}

void wxDbMechanism::ReadUnitText()
{
    wxDbVibroGrEx& group = GroupReader();
    // The unit belongs to a group named after the machine's ID: machine 12 looks for 12_V. Without
    // such a group the text stays empty.
    group.SetWhereClause("ShortName=?", wxDbParams().AddText(wxString::Format("%u_V", ID)));
    if (group.Query() && group.GetNext())
        m_unitText = UnitOf(group);
}

wxString wxDbMechanism::UnitOf(wxDbVibroGrEx& group)
{
    // An analog group's row comes with its unit; another looks its unit up.
    if (group.Type == TAG_GROUP_ANALOG || group.LoadUnit())
        return group.GetUnits()->GetShortName();
    return wxString();
}

// A point with an envelope spectrum or envelope waveform tag counts twice, once for each signal:
// three points of which one has such a tag give 4.
int wxDbMechanism::GetMeasureCount() const
{
    int count = 0;
    for (const sMechPoint& point : m_points)
        count += (point.espTagId != 0 || point.etrTagId != 0) ? 2 : 1;
    return count;
}

// The limits themselves still belong to the lower state. With Hi 4 and HiHi 7, a value of 4 is
// normal, 5 and 7 are warnings and 7.1 is an alarm. HiHi is tested first, since a value above it
// is normally above Hi as well.
int wxDbMechanism::GetPointState(double value) const
{
    if (value > HiHi)
        return MECH_STATE_ALARM;
    if (value > Hi)
        return MECH_STATE_WARNING;
    return MECH_STATE_NORMAL;
}

// The loops over the points index the values without a further check, so a list of another length
// must be turned away before anything is written.
bool wxDbMechanism::CheckValues(const std::vector<double>& values) const
{
    return values.size() == m_points.size();
}

bool wxDbMechanism::AddMeasure(const wxDateTime& time, const std::vector<double>& values,
                               const wxString& comment, const wxString& masterName,
                               const wxString& deviceName, SQLUINTEGER deviceId)
{
    wxDbMechMeas& row = MeasureWriter();
    // The writer is reused, so fields left from the previous measurement are cleared first. ID,
    // MaxVal and StateID are not filled here; StoreMeasurement sets them.
    row.ClearMemberVars();
    row.MechID = ID;
    row.Time = Stamp(time);
    row.SetComment(comment);
    StringToDbBuffer(row, masterName, row.master);
    row.ResourceAt = 0;
    row.IsFirst = 0;
    // The device columns are optional in the schema, so they are filled only where the table has
    // them.
    if (row.HasDevice())
    {
        StringToDbBuffer(row, deviceName, row.DeviceName);
        row.DeviceID = deviceId;
    }
    return StoreMeasurement(row, values);
}

bool wxDbMechanism::InsertScalar(const wxDbMechMeas& row, size_t i, double value, int state,
                                 wxDbVibroAs& scalars)
{
    // The scalar takes its time and comment from the measurement row. The shared time is what
    // later joins them: ReadPointRows finds a point's value by tag and exact time.
    return scalars.AddValue(m_points[i].tagId, row.Time, static_cast<SQLUINTEGER>(state), value,
                            row.GetComment());
}

void wxDbMechanism::TakeLastMeasurement(const wxDbMechMeas& row)
{
    m_lastId = row.ID;
    m_lastTime = DateTimeFromColumn(row.Time);
    m_lastMax = row.MaxVal;
    m_measureState = static_cast<SQLINTEGER>(row.StateID);
    m_lastResourceAt = row.ResourceAt;
}

// Writes one scalar per measured point and then the measurement row with the largest value. With
// Hi 4 and HiHi 7, the values 2, -1 and 5 give two scalars, MaxVal 5 and the warning state. A
// failed write returns false at once and leaves earlier inserts to the caller's rollback.
bool wxDbMechanism::StoreMeasurement(wxDbMechMeas& row, const std::vector<double>& values)
{
    if (!CheckValues(values))
        return false;
    wxDbMechMeas& existing = MeasureReader();
    // One machine has one measurement per time: a second save at the same time corrects the first
    // instead of adding a row.
    existing.SetWhereClause("MechID=? AND Time=?", wxDbParams().AddULong(ID).AddTimestamp(row.Time));
    if (existing.Query() && existing.GetNext())
    {
        // The new contents take over the stored row's ID, so the update changes that row.
        row.ID = existing.ID;
        return UpdateMeasurement(row, values, DateTimeFromColumn(row.Time));
    }
    wxDbVibroAs& scalars = ScalarWriter();
    double largest = 0;
    int measureState = MECH_STATE_NORMAL;
    bool any = false;
    // The last values change only once every row is written: after a failed write the host rolls back,
    // and the machine must not show values that were never stored.
    std::vector<SQLINTEGER> states(m_points.size());
    for (size_t i = 0; i < m_points.size(); ++i)
    {
        const double value = values[i];
        states[i] = GetPointState(value);
        if (value > largest)
        {
            largest = value;
            // Following the largest value is enough to find the worst state, because all points
            // share the machine's Hi and HiHi.
            measureState = states[i];
        }
        // A negative value means not measured and gets no row. NaN fails this comparison too, so
        // it is not stored either.
        if (value >= 0)
        {
            if (!InsertScalar(row, i, value, states[i], scalars))
                return false;
            any = true;
        }
    }
    // If no point was measured, no measurement row is written, yet the call succeeds.
    if (any)
    {
        row.ID = 0;
        row.MechID = ID;
        row.MaxVal = largest;
        row.StateID = static_cast<SQLUINTEGER>(measureState);
        if (row.Insert() != wxDB_SUCCESS)
            return false;
        // Fetched before TakeLastMeasurement, which copies it into m_lastId; UpdateMeasurement
        // compares against that to tell whether a row is the newest.
        row.ID = GetLastInsertedId(&row);
        TakeLastMeasurement(row);
    }
    m_lastValues = values;
    m_lastStates = states;
    return true;
}

bool wxDbMechanism::UpdateMeasurement(wxDbMechMeas& row, const std::vector<double>& values,
                                      const wxDateTime& time)
{
    if (!CheckValues(values))
        return false;
    const SQL_TIMESTAMP_STRUCT stamp = Stamp(time);
    // Decided by ID and not by time. With m_lastId at 40, a correction of row 38 reaches the
    // database but leaves the shown last values alone, while one of row 40 replaces them.
    const bool newest = row.ID >= m_lastId;
    wxDbVibroAs& scalars = ScalarWriter();
    double largest = 0;
    int measureState = MECH_STATE_NORMAL;
    bool any = false;
    // As in StoreMeasurement: the last values change only after every write succeeded.
    std::vector<double> lastValues = m_lastValues;
    std::vector<SQLINTEGER> lastStates = m_lastStates;
    for (size_t i = 0; i < m_points.size(); ++i)
    {
        const double value = values[i];
        if (value < 0)
            continue;
        const int state = GetPointState(value);
        if (value > largest)
        {
            largest = value;
            measureState = state;
        }
        any = true;
        scalars.SetWhereClause("TAGID=? AND Time=?",
                               wxDbParams().AddULong(m_points[i].tagId).AddTimestamp(stamp));
        // A point may have had no value when the measurement was first stored, so a scalar that is
        // not found is inserted rather than treated as an error.
        if (scalars.Query() && scalars.GetNext())
        {
            scalars.Time = stamp;
            scalars.StateID = static_cast<SQLUINTEGER>(state);
            scalars.Value = value;
            scalars.SetReason(row.GetComment());
            if (!scalars.Update())
                return false;
        }
        else
        {
            scalars.Time = stamp;
            if (!InsertScalar(row, i, value, state, scalars))
                return false;
        }
        // The local arrays began as copies, so a point skipped for its negative value keeps what
        // was shown before.
        if (newest)
        {
            lastValues[i] = value;
            lastStates[i] = state;
        }
    }
    // Nothing to correct: the stored row keeps its maximum and state, and that is not a failure.
    if (!any)
        return true;
    row.MaxVal = largest;
    row.StateID = static_cast<SQLUINTEGER>(measureState);
    if (!row.Update())
        return false;
    if (newest)
    {
        TakeLastMeasurement(row);
        m_lastValues = std::move(lastValues);
        m_lastStates = std::move(lastStates);
    }
    return true;
}

bool wxDbMechanism::SaveVectorMeasure(const wxDateTime& time, const sCompBlock& block, int index,
                                      const wxString& reason)
{
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // one.
    if (index < 0 || static_cast<size_t>(index) >= m_points.size())
        return false;
    wxVectorData vector;
    if (!vector.SetData(block))
        return false;
    const sMechPoint& point = m_points[static_cast<size_t>(index)];
    const bool envelope = block.subtype == 'E';
    const bool spectrum = block.kind == 'S';
    // Kind and subtype together choose one of four tags: S with E the envelope spectrum, S alone
    // the plain spectrum, another kind with E the envelope waveform, and anything else the plain
    // waveform.
    const SQLUINTEGER tagId =
        spectrum ? (envelope ? point.espTagId : point.spTagId) : (envelope ? point.etrTagId : point.trTagId);

    wxMemoryOutputStream record;
    // The record is complete in memory before the archive is touched, so a vector that cannot be
    // written leaves the stored one unchanged.
    if (!vector.Write(record))
        return false;

    SQLUINTEGER state = MECH_STATE_NORMAL;
    if (spectrum)
    {
        wxDbVibroTg& tag = TagReader();
        tag.ClearMemberVars();
        tag.ID = tagId;
        // A spectrum its group's levels cannot judge stays normal.
        if (tag.QueryOnKeyFields() && tag.GetNext())
            SpectrumState(vector, tag.GroupID, state);
    }

    const SQL_TIMESTAMP_STRUCT stamp = Stamp(time);
    wxMemoryInputStream in(record);
    wxDbVibroAv& archive = VectorWriter();
    // A vector already stored for this tag and time is replaced, so that repeating a save does not
    // leave two.
    archive.SetWhereClause("TAGID=? AND Time=?", wxDbParams().AddULong(tagId).AddTimestamp(stamp));
    if (archive.Query() && archive.GetNext())
    {
        archive.StateID = state;
        archive.SetReason(reason);
        return archive.UpdateZipped(in);
    }
    return archive.InsertZipped(tagId, time, state, in, reason) == wxDB_SUCCESS;
}

// On false the caller's state keeps its value, which is how SaveVectorMeasure falls back to
// normal.
bool wxDbMechanism::SpectrumState(wxVectorData& vector, SQLUINTEGER groupId, SQLUINTEGER& state)
{
    wxDbVibroGrEx& group = GroupReader();
    group.SetWhereClause("ID=?", wxDbParams().AddULong(groupId));
    if (!group.Query() || !group.GetNext())
        return false;
    return BandState(vector, group.GetLevels(), group.GetLevelsQuantity(), state);
}

bool wxDbMechanism::BandState(wxVectorData& vector, const sLevelSet& levels, char quantity,
                              SQLUINTEGER& state)
{
    // Bands lie between neighbouring edges: 10, 100 and 1000 make two. The size is cast before
    // subtracting, so an empty list gives -1 and is refused instead of wrapping round.
    const int bands = static_cast<int>(levels.edges.size()) - 1;
    if (bands < 1)
        return false;
    std::vector<double> values(static_cast<size_t>(bands) + 1);
    if (!vector.ComputeBandRms(levels.edges.data(), bands, values.data(), quantity))
        return false;
    // Warning and alarm levels are read by band index, so each list needs an entry for every band.
    state =
        BandLevelState(static_cast<size_t>(bands), values.data(), levels.warning.data(), levels.alarm.data());
    return true;
}

// Reads the values of any stored time without the machine's own tags, which belong to the current
// state only. True means that at least one point had a scalar row at that time.
bool wxDbMechanism::GetMeasurementValues(const wxDateTime& time, std::vector<double>* values,
                                         std::vector<SQLINTEGER>* states)
{
    const SQL_TIMESTAMP_STRUCT stamp = Stamp(time);
    sPointRows rows;
    ReadPointRows(&stamp, false, rows);
    return TakeMeasurementRows(rows.scalars, rows.spectra, values, states);
}

bool wxDbMechanism::ReadPointRows(const SQL_TIMESTAMP_STRUCT* stamp, bool ownTags, sPointRows& rows)
{
    // Rows of three kinds in one round trip: 0 a point's scalar row, 1 a point's spectrum (only its state
    // crosses: a condition on its data would make the server read every spectrum), 2 an own tag; the last
    // column is the stored row's ID.
    wxString sql;
    wxDbParams params;
    // Adds a part and its parameters together, as the markers are filled strictly by position:
    // first the time, then the tags. Points with value tags 5 and 6 and one spectrum tag 7 give
    // the sequence time, 5, 6, time, 7.
    const auto addPart =
        [&sql, &params, stamp](const wxString& select, const wxString& tags, const wxDbParams& tagParams)
    {
        // An empty list would leave IN () in the text, which the server rejects, so the part is
        // left out.
        if (tags.empty())
            return;
        sql << (sql.empty() ? "" : " UNION ALL ") << select << tags << ")";
        params.AddTimestamp(*stamp);
        params.Append(tagParams);
    };
    if (stamp)
    {
        wxString values, spectra;
        wxDbParams valueParams, spectrumParams;
        for (const sMechPoint& point : m_points)
        {
            values << (values.empty() ? "?" : ",?");
            valueParams.AddULong(point.tagId);
            if (point.spTagId == 0)
                continue;
            spectra << (spectra.empty() ? "?" : ",?");
            spectrumParams.AddULong(point.spTagId);
        }
        addPart("SELECT 0, TAGID, Value, StateID, ID FROM archivescalar WHERE Time=? AND TAGID IN (", values,
                valueParams);
        addPart("SELECT 1, TAGID, 0, StateID, ID FROM archivevector WHERE Size > 0 AND Time=? AND TAGID IN (",
                spectra, spectrumParams);
    }
    if (ownTags)
    {
        // Beside the route tags, named with the machine ID, "_V_" and a suffix.
        sql << (sql.empty() ? "" : " UNION ALL ")
            << "SELECT 2, t.ID, 0, (SELECT s.StateID FROM archivescalar s WHERE s.TAGID = t.ID "
               "ORDER BY s.Time DESC LIMIT 1), t.ID FROM tags t "
               "WHERE t.EquipmentID=? AND t.ShortName NOT LIKE ?";
        // In LIKE a bare underscore matches any character, so it is escaped: machine 12 gives the
        // pattern 12\_V\_%. The doubled percent sign is what Format needs to print one.
        params.AddULong(ID).AddText(wxString::Format("%u\\_V\\_%%", ID));
    }
    if (sql.empty())
        return true;
    wxDbStatement statement(*GetDb());
    if (!statement.ExecSql(sql, params))
        return false;
    while (statement.Fetch())
    {
        SQLINTEGER kind = 0;
        SQLUINTEGER tag = 0;
        // Made anew for each fetched row, so a NULL column cannot pass on the value of the row
        // before.
        sPointRow row;
        SQLLEN length = 0;
        SQLLEN stateLength = 0;
        // The columns are read in ascending order, which ODBC drivers may insist on. Only the
        // state's length is kept apart, since an own tag without any scalar row comes with a NULL
        // state.
        if (!statement.GetData(1, SQL_C_SLONG, &kind, sizeof(kind), &length) ||
            !statement.GetData(2, SQL_C_ULONG, &tag, sizeof(tag), &length) ||
            !statement.GetData(3, SQL_C_DOUBLE, &row.value, sizeof(row.value), &length) ||
            !statement.GetData(4, SQL_C_ULONG, &row.state, sizeof(row.state), &stateLength) ||
            !statement.GetData(5, SQL_C_SBIGINT, &row.row, sizeof(row.row), &length))
            return false;
        if (kind == 0)
            KeepFirstStored(rows.scalars, tag, row);
        else if (kind == 1)
            KeepFirstStored(rows.spectra, tag, row);
        else if (stateLength != SQL_NULL_DATA)
            rows.ownStates.push_back(static_cast<SQLINTEGER>(row.state));
    }
    return true;
}

// Several rows can share a tag and a time; the one with the lowest ID is kept whatever order the
// union delivers. Rows 30 and then 12 leave 12, and so do 12 and then 30.
void KeepFirstStored(sPointRowMap& rows, SQLUINTEGER tag, const sPointRow& row)
{
    const auto [kept, added] = rows.try_emplace(tag, row);
    if (!added && row.row < kept->second.row)
        kept->second = row;
}

bool wxDbMechanism::TakeMeasurementRows(const sPointRowMap& rows, const sPointRowMap& spectra,
                                        std::vector<double>* values, std::vector<SQLINTEGER>* states)
{
    const size_t n = m_points.size();
    // The arrays only grow. A longer one keeps its length, and its entries beyond the last point
    // are not touched.
    if (values && values->size() < n)
        values->resize(n, 0);
    if (states && states->size() < n)
        states->resize(n, 0);
    bool counted = false;
    for (size_t i = 0; i < n; ++i)
    {
        double value = kNoValue;
        SQLINTEGER state = MECH_STATE_NONE;
        const auto row = rows.find(m_points[i].tagId);
        if (row != rows.end())
        {
            value = row->second.value;
            state = static_cast<SQLINTEGER>(row->second.state);
            // A spectrum can raise a point's state but not lower it: scalar state 2 with spectrum
            // state 3 gives 3, with spectrum state 1 it stays 2. Spectrum states from 16 up are
            // ignored, and a spectrum without a scalar row does not count as a measurement.
            const auto spectrum = m_points[i].spTagId > 0 ? spectra.find(m_points[i].spTagId) : spectra.end();
            if (spectrum != spectra.end() && spectrum->second.state < 16 &&
                spectrum->second.state > row->second.state)
            {
                state = static_cast<SQLINTEGER>(spectrum->second.state);
                if (state > m_measureState)
                    m_measureState = state;
            }
            counted = true;
        }
        if (values)
            (*values)[i] = value;
        if (states)
            (*states)[i] = state;
    }
    return counted;
}

// Brings the machine to the state of never having been measured. The arrays take the length of
// m_points, so the points must be read before.
void wxDbMechanism::ResetLastMeasurement()
{
    m_lastId = 0;
    m_lastMax = 0;
    m_measureState = MECH_STATE_NONE;
    m_lastTime = wxDateTime();
    m_lastResourceAt = 0;
    m_lastValues.assign(m_points.size(), kNoValue);
    m_lastStates.assign(m_points.size(), MECH_STATE_NONE);
}

// Resets first, so a failed or empty read leaves no values of an earlier load. True needs both a
// measurement row and a scalar of at least one point at its time.
bool wxDbMechanism::LoadLastMeasurement()
{
    ResetLastMeasurement();
    wxDbMechMeas& last = MeasureReader();
    last.SetWhereClause("MechID=?", wxDbParams().AddULong(ID));
    // Only the newest row crosses: the driver would read the machine's whole history into memory. Of
    // several at the newest time, the one stored last, as the read of many machines takes it.
    last.SetOrderByClause("Time DESC, ID DESC LIMIT 1");
    const bool measured = last.Query() && last.GetNext();
    if (measured)
        TakeLastMeasurement(last);
    // The one row is read: a machine object per tree node keeps no prepared statement of its own while
    // idle, or a roll-up machine by machine would hold one on the server for every machine of the plant.
    last.ReleaseCursor();
    // The reader also serves StoreMeasurement, whose search by time would otherwise carry this
    // order and limit along.
    last.SetOrderByClause(wxString());

    const SQL_TIMESTAMP_STRUCT stamp = Stamp(m_lastTime);
    sPointRows rows;
    // Without a measurement the null stamp leaves out the points' parts, but the own tags are
    // still asked for: they can give a state to a machine that was never measured.
    if (!ReadPointRows(measured ? &stamp : nullptr, true, rows))
        return false;
    const bool result =
        measured && TakeMeasurementRows(rows.scalars, rows.spectra, &m_lastValues, &m_lastStates);
    // Comes after the measurement rows, since it compares the own tags with the state those rows
    // have already set.
    TakeOwnTagStates(rows.ownStates);
    return result;
}

void wxDbMechanism::TakeOwnTagStates(const std::vector<SQLINTEGER>& states)
{
    for (const SQLINTEGER state : states)
    {
        // Own states from 16 up are skipped, and a current state from 16 up yields to the first
        // one below. Starting at 20, the states 1, 3 and 2 lead to 1, then 3, and 3 remains.
        if (state < 16 && (state > m_measureState || m_measureState >= 16))
            m_measureState = state;
    }
}
