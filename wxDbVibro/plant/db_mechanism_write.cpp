// wxDbMechanism: writing a machine with its points, tags, vibration group and equipments row, and
// deleting one of its measurements.
#include "wxDbVibro/plant/db_mechanism.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/archive/db_vectlevels.h"
#include "wxDbVibro/archive/vector_zip.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/connection/db_utils.h"
#include "wxDbVibro/plant/db_equipments_ex.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/routes/db_resource.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <limits>

namespace
{
// NaN compares unequal even to itself, so a test for "no value" needs isnan and not ==.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// One kind of vector of a point: its entry in the record, its column in mechpoints and its tag's suffix.
struct sVectorKind
{
    // This entry changes its meaning during a write: before it, the ID of the group the tag
    // belongs in, or 0 for no such vector; after it, the ID of the stored tag. Writing the same
    // entries twice without restoring them would take tag IDs for groups.
    SQLUINTEGER sMechPoint::*entry;
    SQLUINTEGER wxDbMechPoints::*column;
    const char* suffix;
};

constexpr sVectorKind kSpectrum{&sMechPoint::spTagId, &wxDbMechPoints::sp_tag_id, "S"};
constexpr sVectorKind kWaveform{&sMechPoint::trTagId, &wxDbMechPoints::tr_tag_id, "T"};
constexpr sVectorKind kEnvelopeSpectrum{&sMechPoint::espTagId, &wxDbMechPoints::esp_tag_id, "SE"};
constexpr sVectorKind kEnvelopeWaveform{&sMechPoint::etrTagId, &wxDbMechPoints::etr_tag_id, "TE"};
// The order is relied on by index: sStoredPoint::tagIds is filled in this order, and
// UpdateStoredPoints treats 0 and 2 as the spectra.
constexpr sVectorKind kKinds[] = {kSpectrum, kWaveform, kEnvelopeSpectrum, kEnvelopeWaveform};

// Values other than 1 and 3, zero included, fall to 'V'.
wxChar QuantityLetter(SQLINTEGER avs)
{
    return avs == 1 ? 'A' : (avs == 3 ? 'S' : 'V');
}

// A stored point row as read before the rows are rewritten.
struct sStoredPoint
{
    SQLUINTEGER id;
    SQLUINTEGER tagId;
    // One tag per kind in the order of kKinds, 0 where the point has none.
    SQLUINTEGER tagIds[4];
};
} // namespace

// Points the picture's column at the bytes of m_picture for the length of one write, so m_picture
// must not change until UnbindPicture. The index must follow the place of the picture in the
// column definitions. An empty picture is written as null.
void wxDbMechanism::BindPicture()
{
    wxDbColDef& image = GetColDefs()[7];
    Size = static_cast<SQLUINTEGER>(m_picture.size());
    image.ptrDataObj = m_picture.empty() ? nullptr : m_picture.data();
    image.szDataObj = static_cast<SQLLEN>(m_picture.size());
    image.null = m_picture.empty();
}

// Called after the write whether it succeeded or not: a later change of m_picture may move its
// bytes, and the column must not keep the old address.
void wxDbMechanism::UnbindPicture()
{
    wxDbColDef& image = GetColDefs()[7];
    image.ptrDataObj = nullptr;
    image.szDataObj = 0;
    image.null = false;
}

// The name ties the group to its machine: machine 12 owns "12_V", and UpdateParts and the prefetch
// find the group by that text. The limits and the unit are handled only once the group's row is
// stored.
int wxDbMechanism::InsertVibrationGroup(wxDbVibroGrEx& group)
{
    group.SetShortName(wxString::Format("%u_V", ID));
    group.SetLongName(_("Vibration"));
    const int result = group.Insert();
    if (result == wxDB_SUCCESS)
    {
        group.UpdateAnalogLimits(QuantityLetter(AVS), false, Hi, HiHi, 2);
        m_unitText = group.GetUnitName();
    }
    return result;
}

// Inserts one tag of this machine and gives its new ID in id, or 0 on failure. The tags table is
// reused for tag after tag, so each column that matters is set again here.
int wxDbMechanism::InsertTag(wxDbVibroTg& tags, const wxString& name, SQLUINTEGER groupId,
                             const sMechPoint& point, SQLUINTEGER& id)
{
    // Nothing of a tag read before reaches the new one.
    tags.ClearMemberVars();
    tags.ID = 0;
    tags.EquipmentID = ID;
    tags.GroupID = groupId;
    tags.SetShortName(name);
    tags.SetLongName(point.name + " (" + point.textId + ")");
    // A cleared row would mark the tag as not archived, while its values are what the archive holds.
    tags.IsArchive = 1;
    const int result = tags.Insert();
    // The ID is read straight after the insert, before another insert on the connection can
    // replace it.
    id = result == wxDB_SUCCESS ? GetLastInsertedId(&tags) : 0;
    return result;
}

// Fills the columns that an inserted and an updated point row have in common. The row's own ID and
// its tag IDs are left to the callers, and nothing is written here.
void wxDbMechanism::FillPointRow(const sMechPoint& point)
{
    wxDbMechPoints& row = *PointsTable();
    row.mech_id = ID;
    StringToDbBuffer(row, point.name, row.Name);
    StringToDbBuffer(row, point.textId, row.TextID);
    row.bear_id = point.bearId;
    row.rot_factor = point.rotFactor;
    row.opt_factor = point.optFactor;
    StringToDbBuffer(row, point.optName, row.opt_name);
    row.raw_acq_set_id = point.rawAcqSetId;
    row.env_acq_set_id = point.envAcqSetId;
}

// Writes the tags before the mechpoints row, because that row holds their IDs. Point 0 of machine
// 12 gets the value tag "12_V_0" and, where a spectrum group is set, "12_V_0S". The index is part
// of the name, so the order of m_points matters. On failure the rows already inserted are left to
// the caller's rollback.
int wxDbMechanism::InsertPoint(size_t i, SQLUINTEGER groupId, wxDbVibroTg& tags)
{
    sMechPoint& point = m_points[i];
    wxDbMechPoints& row = *PointsTable();
    const wxString name = wxString::Format("%u_V_%u", ID, static_cast<unsigned>(i));
    SQLUINTEGER tagId = 0;
    int result = InsertTag(tags, name, groupId, point, tagId);
    if (result != wxDB_SUCCESS)
        return result;
    row.tag_id = tagId;
    // A kind without a group keeps 0, which goes into its column as "no tag".
    SQLUINTEGER stored[4] = {};
    for (size_t k = 0; k < 4; ++k)
    {
        const SQLUINTEGER group = point.*kKinds[k].entry;
        if (group > 0)
        {
            result = InsertTag(tags, name + kKinds[k].suffix, group, point, stored[k]);
            if (result != wxDB_SUCCESS)
                return result;
        }
        row.*kKinds[k].column = stored[k];
    }
    FillPointRow(point);
    row.ID = 0;
    result = InsertRow(row);
    if (result != wxDB_SUCCESS)
        return result;
    // From here the entries hold tag IDs instead of groups. This waits for the row to be stored,
    // so a point that fails above still has its groups.
    point.tagId = tagId;
    for (size_t k = 0; k < 4; ++k)
        point.*kKinds[k].entry = stored[k];
    return result;
}

// Writes the machine row first and then everything that carries its ID. The caller gets
// wxDB_DUPLICATE_KEY only for a taken TextID; other key clashes are reported here and become
// wxDB_FAILURE.
int wxDbMechanism::InsertWithPoints()
{
    if (!PointsTable())
        return wxDB_FAILURE;
    // The picture is unbound before the result is looked at, so no return leaves the column
    // pointing at it.
    BindPicture();
    int result = InsertRow(*this);
    UnbindPicture();
    // Only a taken TextID can be mended by the user; a key another client's rows hold cannot.
    if (result == wxDB_DUPLICATE_KEY && !DuplicateKeyColumns(*this).IsSameAs("TextID", false))
        return ReportTakenKey();
    if (result != wxDB_SUCCESS)
        return result;
    // After a failure the caller rolls back; the points keep the groups they are to be written with, so
    // that the record can be written again.
    const std::vector<sMechPoint> unwritten = m_points;
    result = InsertParts();
    if (result != wxDB_SUCCESS)
        m_points = unwritten;
    // The machine row is already in, so a duplicate key at this stage comes from its group,
    // equipments, tag or point rows.
    return result == wxDB_DUPLICATE_KEY ? ReportTakenKey() : result;
}

// Gives wxDB_FAILURE so that callers can return it directly in place of the duplicate key they
// met.
int wxDbMechanism::ReportTakenKey()
{
    MyHandleError(wxString::Format(_("The machine \"%s\" cannot be written: its ID %u is taken by rows of "
                                     "another machine"),
                                   GetTextID(), ID),
                  GetDb());
    return wxDB_FAILURE;
}

// The vibration group comes first because each value tag is inserted with its ID. The machine row
// and the tree row should be there already, as the equipments row takes the ID of the one and the
// name of the other.
int wxDbMechanism::InsertParts()
{
    m_lastValues.clear();
    m_lastStates.clear();
    wxDbVibroGrEx group(GetDb(), true, TAG_GROUP_ANALOG, 0);
    int result = InsertVibrationGroup(group);
    if (result != wxDB_SUCCESS)
        return result;

    wxDbVibroEqEx equipment(GetDb(), true);
    equipment.ClearMemberVars();
    equipment.ID = ID;
    equipment.SetLongName(GetTreeName());
    result = InsertRow(equipment);
    if (result != wxDB_SUCCESS)
        return result;

    wxDbVibroTg tags(GetDb(), true);
    // The points table is shared with the reads, so what was last read in it is cleared before it
    // is used for new rows.
    PointsTable()->ClearMemberVars();
    for (size_t i = 0; i < m_points.size(); ++i)
    {
        result = InsertPoint(i, group.ID, tags);
        if (result != wxDB_SUCCESS)
            return result;
        // The last values and states run parallel to m_points, so each new point gets an entry in
        // both even though nothing is measured yet.
        m_lastValues.push_back(kNoValue);
        m_lastStates.push_back(MECH_STATE_NONE);
    }
    m_measureState = MECH_STATE_NONE;
    m_lastId = 0;
    m_lastTime = wxDateTime();
    return wxDB_SUCCESS;
}

// Pairs stored rows with points by position: the row with the lowest ID belongs to point 0. With 3
// stored rows and 5 points it updates points 0 to 2 and sets storedCount to 3, from which
// UpdateParts inserts the other two. The entries must hold groups on entry and hold tag IDs
// afterwards.
bool wxDbMechanism::UpdateStoredPoints(wxDbVibroTg& tags, size_t& storedCount)
{
    wxDbMechPoints& row = *PointsTable();
    // The stored rows first: the tags and archives are written while the rows are paired with the points.
    std::vector<sStoredPoint> stored;
    row.SetWhereClause("mech_id=?", wxDbParams().AddULong(ID));
    row.SetOrderByClause("ID");
    if (!row.Query())
        return false;
    while (row.GetNext())
        stored.push_back(
            {row.ID, row.tag_id, {row.sp_tag_id, row.tr_tag_id, row.esp_tag_id, row.etr_tag_id}});
    // The table is shared, so the order is taken off again for its next user.
    row.SetOrderByClause(wxString());
    storedCount = stored.size();
    // Points are not removed by an update. A record with fewer points than rows is refused before
    // a tag or row is touched, since pairing by position would then be meaningless.
    if (stored.size() > m_points.size())
    {
        wxLogError(_("Machine %u has %u stored points, its record only %u."), ID,
                   static_cast<unsigned>(stored.size()), static_cast<unsigned>(m_points.size()));
        return false;
    }

    for (size_t i = 0; i < stored.size(); ++i)
    {
        sMechPoint& point = m_points[i];
        const wxString longName = point.name + " (" + point.textId + ")";
        const wxString name = wxString::Format("%u_V_%u", ID, static_cast<unsigned>(i));
        tags.SetWhereClause("ID=?", wxDbParams().AddULong(stored[i].tagId));
        if (tags.Query() && tags.GetNext())
        {
            tags.SetLongName(longName);
            if (!tags.Update())
                return false;
        }
        point.tagId = stored[i].tagId;

        // Spectra and envelope spectra decide the result; a waveform that cannot be updated or removed
        // does not stop the update, but a tag that cannot be made does, or its point would lose it.
        for (size_t k = 0; k < 4; ++k)
        {
            const sVectorKind& kind = kKinds[k];
            // By the order of kKinds these are the spectrum and the envelope spectrum.
            const bool counts = k == 0 || k == 2;
            const SQLUINTEGER group = point.*kind.entry;
            const SQLUINTEGER tagId = stored[i].tagIds[k];
            bool found = false;
            if (tagId != 0)
            {
                tags.SetWhereClause("ID=?", wxDbParams().AddULong(tagId));
                found = tags.Query() && tags.GetNext();
            }
            // The wanted group and the stored tag decide. With group 7 and tag 40 found, tag 40 is
            // moved to group 7 and the entry becomes 40. With group 7 and no tag, or a tag ID
            // whose row is gone, a new tag is made. With group 0 and tag 40, the tag and its
            // vectors are deleted and the entry stays 0, which clears the column.
            if (group > 0 && found)
            {
                tags.SetLongName(longName);
                // Compared before the assignment below overwrites the old group.
                const bool regrouped = tags.GroupID != group;
                tags.GroupID = group;
                if (!tags.Update() && counts)
                    return false;
                point.*kind.entry = tagId;
                // The levels belong to the group, so a spectrum tag that changes group has its
                // archived vectors judged anew.
                if (regrouped && k == 0 && !RerateSpectra(tagId, group))
                    return false;
            }
            else if (group > 0)
            {
                SQLUINTEGER id = 0;
                if (InsertTag(tags, name + kind.suffix, group, point, id) != wxDB_SUCCESS)
                    return false;
                point.*kind.entry = id;
            }
            else if (tagId != 0)
            {
                // The vectors are deleted only after the tag's delete has succeeded.
                const bool deleted =
                    tags.DeleteWhere("ID=?", wxDbParams().AddULong(tagId)) &&
                    GetDb()->ExecSql("DELETE FROM archivevector WHERE TAGID=?", wxDbParams().AddULong(tagId));
                if (!deleted && counts)
                    return false;
            }
        }

        // The table is now used to write, starting from a cleared row; the ID set next selects the
        // stored row that is updated.
        row.ClearMemberVars();
        row.ID = stored[i].id;
        row.tag_id = point.tagId;
        for (size_t k = 0; k < 4; ++k)
            row.*kKinds[k].column = point.*kKinds[k].entry;
        FillPointRow(point);
        if (!row.Update())
            return false;
    }
    return true;
}

// Updates the machine row, then its parts, and reads the last measurement last, because
// UpdateParts may have changed the states it shows. A false result leaves undoing the written rows
// to the caller.
bool wxDbMechanism::UpdateWithPoints()
{
    if (!PointsTable())
        return false;
    BindPicture();
    const bool updated = Update();
    UnbindPicture();
    if (!updated)
    {
        LoadLastMeasurement();
        return false;
    }
    // As after a failed insert: the points keep what they are to be written with.
    const std::vector<sMechPoint> unwritten = m_points;
    if (!UpdateParts())
    {
        // Puts the groups back. Without this a second attempt would take the tag IDs already
        // entered for group IDs.
        m_points = unwritten;
        return false;
    }
    // A machine without measurements is refreshed as well as one with them.
    LoadLastMeasurement();
    return true;
}

// The stored points are done first, as their count tells where the new ones begin. The group must
// be found or made before new points are inserted, for its ID goes into their value tags. The
// measurements are rated last, when mechpoints and the limits are in their new state.
bool wxDbMechanism::UpdateParts()
{
    wxDbVibroTg tags(GetDb(), true);
    size_t storedCount = 0;
    if (!UpdateStoredPoints(tags, storedCount))
        return false;

    wxDbVibroGrEx group(GetDb(), true, TAG_GROUP_ANALOG, 0);
    // Found by the name InsertVibrationGroup gives it; a machine without such a group gets one.
    group.SetWhereClause("ShortName=?", wxDbParams().AddText(wxString::Format("%u_V", ID)));
    if (group.Query() && group.GetNext())
    {
        group.UpdateAnalogLimits(QuantityLetter(AVS), false, Hi, HiHi, 2);
        m_unitText = group.GetUnitName();
    }
    else if (InsertVibrationGroup(group) != wxDB_SUCCESS)
        return false;

    wxDbVibroEqEx equipment(GetDb(), true);
    equipment.SetWhereClause("ID=?", wxDbParams().AddULong(ID));
    if (equipment.Query() && equipment.GetNext())
    {
        equipment.SetLongName(GetTreeName());
        if (!equipment.Update())
            return false;
    }

    PointsTable()->ClearMemberVars();
    // Numbering goes on after the stored points, so the new tag names do not repeat those of the
    // existing points.
    for (size_t i = storedCount; i < m_points.size(); ++i)
    {
        if (InsertPoint(i, group.ID, tags) != wxDB_SUCCESS)
            return false;
    }
    return RerateMeasurements();
}

// Judges the archived vectors of one tag by the levels of its new group. The rows are listed first
// without their data, since reading each vector and updating its state runs further statements on
// the same connection; this also keeps just one vector in memory at a time.
bool wxDbMechanism::RerateSpectra(SQLUINTEGER tagId, SQLUINTEGER groupId)
{
    wxDb& db = *GetDb();
    struct sRow
    {
        SQLUINTEGER id, size, state;
    };
    std::vector<sRow> rows;
    if (!db.ExecSql("SELECT ID, Size, StateID FROM archivevector WHERE TAGID=?",
                    wxDbParams().AddULong(tagId)))
        return false;
    while (db.GetNext())
    {
        sRow row{};
        SQLLEN length = 0;
        if (db.GetData(1, SQL_C_ULONG, &row.id, sizeof(row.id), &length) &&
            db.GetData(2, SQL_C_ULONG, &row.size, sizeof(row.size), &length) &&
            db.GetData(3, SQL_C_ULONG, &row.state, sizeof(row.state), &length))
            rows.push_back(row);
    }
    // The levels once for the whole archive.
    wxDbVibroGrEx& group = GroupReader();
    group.SetWhereClause("ID=?", wxDbParams().AddULong(groupId));
    // Without the group there are no levels to judge by; the states stay and the update goes on.
    if (!group.Query() || !group.GetNext())
        return true;
    const sLevelSet levels = group.GetLevels();
    const char quantity = group.GetLevelsQuantity();
    std::vector<unsigned char> bytes;
    for (const sRow& row : rows)
    {
        // An empty row holds no vector to judge; the ones after it still do.
        if (row.size == 0)
            continue;
        wxVectorData vector;
        if (!ReadBlobById(db, "SELECT Value FROM archivevector WHERE ID = ?", row.id, row.size, bytes) ||
            !UnzipVector(bytes.data(), bytes.size(), vector))
        {
            wxLogWarning(_("The archived vector %u could not be read; its state stays as it was."), row.id);
            continue;
        }
        // Starts from the stored state and is written back only if BandState gives a result that
        // differs from it.
        SQLUINTEGER state = row.state;
        if (!BandState(vector, levels, quantity, state) || state == row.state)
            continue;
        if (!db.ExecSql("UPDATE archivevector SET StateID=? WHERE ID=?",
                        wxDbParams().AddULong(state).AddULong(row.id)))
            return false;
    }
    return true;
}

// Rates each measurement of the machine again with the present limits. Each scalar value gets the
// state GetPointState gives it, and the measurement gets the largest: values rated 1, 3 and 2 make
// it 3. The measurements are collected before any update runs.
bool wxDbMechanism::RerateMeasurements()
{
    struct sMeasure
    {
        SQLUINTEGER id;
        SQL_TIMESTAMP_STRUCT time;
        SQLUINTEGER state;
    };
    std::vector<sMeasure> measures;
    wxDbMechMeas& reader = MeasureReader();
    reader.SetWhereClause("MechID=?", wxDbParams().AddULong(ID));
    reader.SetOrderByClause("Time");
    // The result is kept so that the order is removed from the shared reader even when the query
    // fails.
    const bool queried = reader.Query();
    while (queried && reader.GetNext())
        measures.push_back({reader.ID, reader.Time, reader.StateID});
    reader.SetOrderByClause(wxString());
    if (!queried)
        return false;

    wxDb& db = *GetDb();
    struct sScalar
    {
        SQLUINTEGER id;
        double value;
        SQLUINTEGER state;
    };
    std::vector<sScalar> scalars;
    for (const sMeasure& measure : measures)
    {
        // The machine's own value tags, not every tag whose name looks like one of them.
        if (!db.ExecSql("SELECT ID, Value, StateID FROM archivescalar WHERE Time=? AND TAGID IN "
                        "(SELECT tag_id FROM mechpoints WHERE mech_id=?)",
                        wxDbParams().AddTimestamp(measure.time).AddULong(ID)))
            return false;
        scalars.clear();
        while (db.GetNext())
        {
            sScalar scalar{};
            SQLLEN length = 0;
            if (db.GetData(1, SQL_C_ULONG, &scalar.id, sizeof(scalar.id), &length) &&
                db.GetData(2, SQL_C_DOUBLE, &scalar.value, sizeof(scalar.value), &length) &&
                db.GetData(3, SQL_C_ULONG, &scalar.state, sizeof(scalar.state), &length))
                scalars.push_back(scalar);
        }
        // The lowest result possible: a measurement with no scalar rows at its time is rated
        // normal.
        SQLUINTEGER largest = MECH_STATE_NORMAL;
        for (const sScalar& scalar : scalars)
        {
            const SQLUINTEGER state = static_cast<SQLUINTEGER>(GetPointState(scalar.value));
            largest = std::max(largest, state);
            // The state is compared first, so only changed rows cost a statement, and a failed one
            // ends the rating.
            if (state != scalar.state && !db.ExecSql("UPDATE archivescalar SET StateID=? WHERE ID=?",
                                                     wxDbParams().AddULong(state).AddULong(scalar.id)))
                return false;
        }
        if (largest != measure.state && !db.ExecSql("UPDATE mechmeasures SET StateID=? WHERE ID=?",
                                                    wxDbParams().AddULong(largest).AddULong(measure.id)))
            return false;
    }
    return true;
}

// Archive rows have no link to the measurement but its time and the machine's tags, so they are
// found by both. This relies on the mechpoints rows still being there to name the tags.
bool wxDbMechanism::DeleteMeasurement(wxDbMechMeas& row)
{
    wxDb& db = *GetDb();
    const SQL_TIMESTAMP_STRUCT time = row.Time;
    // The archived values of that time go whatever the row's delete gives: they belong to no other row.
    db.ExecSql("DELETE FROM archivescalar WHERE Time=? AND TAGID IN (SELECT tag_id FROM mechpoints WHERE "
               "mech_id=?)",
               wxDbParams().AddTimestamp(time).AddULong(ID));
    // A column name cannot be a bound parameter, so it is joined into the text from this fixed
    // list. Points without such a vector hold 0 and are kept out of the tag list.
    for (const char* column : {"sp_tag_id", "tr_tag_id", "esp_tag_id", "etr_tag_id"})
        db.ExecSql(wxString("DELETE FROM archivevector WHERE Time=? AND TAGID IN (SELECT ") + column +
                       " FROM mechpoints WHERE mech_id=? AND " + column + "<>0)",
                   wxDbParams().AddTimestamp(time).AddULong(ID));
    const bool deleted = row.DeleteWhere("ID=?", wxDbParams().AddULong(row.ID));
    // Only the loss of the newest measurement changes what the record shows: with m_lastId 50,
    // deleting 50 reads the last one again and deleting 30 does not. With m_lastId still 0 it is
    // read after each successful delete.
    if (deleted && row.ID >= m_lastId)
        LoadLastMeasurement();
    return deleted;
}
