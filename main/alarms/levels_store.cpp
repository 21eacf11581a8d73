#include "main/alarms/levels_store.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/archive/vector_zip.h"
#include "wxDbVibro/archive/wxvector.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/progdlg.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace
{
// A stored vector as the judging needs it, without its archive.
struct sStoredVector
{
    SQLUINTEGER id = 0;
    SQLUINTEGER tagId = 0;
    SQLUINTEGER state = 0;
    SQLUINTEGER size = 0;
};

// The stored vectors to judge, gathered before any archive is read: reading runs statements of its own on
// the connection, which would end a result still being read.
bool ReadStoredVectors(wxDb* db, SQLUINTEGER groupId, std::vector<sStoredVector>& rows)
{
    wxDbParams params;
    wxString where;
    if (groupId != 0)
    {
        where = "TAGID IN (SELECT ID FROM tags WHERE GroupID = ?)";
        params.AddULong(groupId);
    }
    else
        where = "TAGID IN (SELECT ID FROM tags WHERE GroupID IN "
                "(SELECT GroupID FROM tagvectorgroups WHERE SubType > 0))";
    if (!db->ExecSql("SELECT ID, TAGID, StateID, Size FROM archivevector WHERE " + where + " ORDER BY ID",
                     params))
        return false;
    while (db->GetNext())
    {
        sStoredVector row;
        SQLLEN length = 0;
        if (db->GetData(1, SQL_C_ULONG, &row.id, sizeof(row.id), &length) &&
            db->GetData(2, SQL_C_ULONG, &row.tagId, sizeof(row.tagId), &length) &&
            db->GetData(3, SQL_C_ULONG, &row.state, sizeof(row.state), &length) &&
            db->GetData(4, SQL_C_ULONG, &row.size, sizeof(row.size), &length))
            rows.push_back(row);
    }
    return true;
}

// The levels of the groups of the judged tags, each read once: a run judges thousands of vectors of a
// few tags.
class GroupLevels
{
public:
    explicit GroupLevels(wxDb* db) : m_tags(db, false), m_groups(db, false, TAG_GROUP_VECTOR, 0) {}

    // The state of vector against the levels of tagId's group; false when there are no sound levels or
    // not every band value could be computed, which judges nothing.
    bool Judge(SQLUINTEGER tagId, wxVectorData& vector, std::vector<double>& values, SQLUINTEGER& state)
    {
        const sGroup* group = Find(tagId);
        if (!group || group->levels.edges.size() < 2)
            return false;
        const std::vector<double>& edges = group->levels.edges;
        const int bands = static_cast<int>(edges.size()) - 1;
        values.assign(edges.size(), std::numeric_limits<double>::quiet_NaN());
        if (!vector.ComputeBandRms(edges.data(), bands, values.data(), group->quantity))
            return false;
        for (const double value : values)
            if (std::isnan(value))
                return false;
        state = BandLevelState(static_cast<size_t>(bands), values.data(), group->levels.warning.data(),
                               group->levels.alarm.data());
        return true;
    }

private:
    struct sGroup
    {
        sLevelSet levels;
        char quantity = 'A';
    };

    const sGroup* Find(SQLUINTEGER tagId)
    {
        const auto known = m_tagGroups.find(tagId);
        SQLUINTEGER groupId = 0;
        if (known != m_tagGroups.end())
            groupId = known->second;
        else
        {
            m_tags.SetWhereClause("ID = ?", wxDbParams().AddULong(tagId));
            if (m_tags.Query() && m_tags.GetNext())
                groupId = m_tags.GroupID;
            m_tagGroups[tagId] = groupId;
        }
        const auto found = m_groupLevels.find(groupId);
        if (found != m_groupLevels.end())
            return found->second ? &*found->second : nullptr;
        std::optional<sGroup>& group = m_groupLevels[groupId];
        m_groups.SetWhereClause("ID = ?", wxDbParams().AddULong(groupId));
        if (groupId != 0 && m_groups.Query() && m_groups.GetNext())
            group = sGroup{m_groups.GetLevels(), m_groups.GetLevelsQuantity()};
        return group ? &*group : nullptr;
    }

    wxDbVibroTg m_tags;
    wxDbVibroGrEx m_groups;
    std::map<SQLUINTEGER, SQLUINTEGER> m_tagGroups;
    std::map<SQLUINTEGER, std::optional<sGroup>> m_groupLevels;
};

bool SameLevels(const sLevelSet& a, const sLevelSet& b)
{
    const auto same = [](const std::vector<double>& x, const std::vector<double>& y)
    {
        return x.size() == y.size() &&
               (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0);
    };
    return same(a.edges, b.edges) && same(a.warning, b.warning) && same(a.alarm, b.alarm);
}

// A vector group of SubType 1 for set, as a set added or first described gets it; 1 on success.
int InsertGroupFor(const wxDbVibroVL& set, const wxString& description)
{
    wxDbVibroGrEx group(set.GetDb(), true, TAG_GROUP_VECTOR, 1);
    group.ID = 0;
    group.SetShortName(set.GetShortName());
    group.SetLongName(description);
    group.LevelID = set.ID;
    return group.Insert();
}

bool Fail(wxDb* db, const wxString& message)
{
    db->RollbackTrans();
    wxLogError("%s", message);
    return false;
}
} // namespace

eStatesJudged ReevaluateVectorStates(wxDb* db, SQLUINTEGER groupId,
                                     const std::function<bool(int, int)>& progress)
{
    std::vector<sStoredVector> rows;
    if (!db)
        return eStatesJudged::Unchanged;
    if (!ReadStoredVectors(db, groupId, rows))
    {
        db->RollbackTrans();
        return eStatesJudged::Failed;
    }
    if (rows.empty())
        return eStatesJudged::Unchanged;
    GroupLevels levels(db);
    wxVectorData vector;
    std::vector<unsigned char> archive;
    std::vector<double> values;
    // The new states are written after the reading, in one transaction: a statement and a commit for
    // every row would cost far more than judging it.
    std::vector<std::pair<SQLUINTEGER, SQLUINTEGER>> changes;
    const int total = static_cast<int>(rows.size());
    for (int done = 0; done < total;)
    {
        const sStoredVector& row = rows[done];
        SQLUINTEGER state = 0;
        // A row without data, or whose data is not what its Size says, keeps its state.
        if (row.size != 0 && row.size <= maxVectorBytes &&
            ReadBlobById(*db, "SELECT Value FROM archivevector WHERE ID = ?", row.id, row.size, archive) &&
            UnzipVector(archive.data(), archive.size(), vector) &&
            levels.Judge(row.tagId, vector, values, state) && state != row.state)
            changes.emplace_back(row.id, state);
        ++done;
        if (progress && !progress(done, total))
            break;
    }
    for (const auto& [id, state] : changes)
        if (!db->ExecSql("UPDATE archivevector SET StateID = ? WHERE ID = ?",
                         wxDbParams().AddULong(state).AddULong(id)))
        {
            db->RollbackTrans();
            return eStatesJudged::Failed;
        }
    if (changes.empty())
        return eStatesJudged::Unchanged;
    if (!db->CommitTrans())
    {
        db->RollbackTrans();
        return eStatesJudged::Failed;
    }
    return eStatesJudged::Changed;
}

bool UpdateVectorsState(wxDb* db, int groupId, wxWindow* parent, bool* failed)
{
    std::unique_ptr<wxProgressDialog> window;
    const eStatesJudged judged = ReevaluateVectorStates(
        db, static_cast<SQLUINTEGER>(groupId),
        [&window, parent](int done, int total)
        {
            if (!window)
                window = std::make_unique<wxProgressDialog>(
                    _("Update vectors state"), _("Working, please wait ..."), total, parent,
                    wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_SMOOTH);
            return window->Update(done, wxEmptyString);
        });
    if (failed)
        *failed = judged == eStatesJudged::Failed;
    return judged == eStatesJudged::Changed;
}

bool AddLevelSet(wxDbVibroVL& set, const wxString& description)
{
    wxDb* db = set.GetDb();
    set.ID = 0;
    if (set.Insert() != wxDB_SUCCESS)
        return Fail(db, _("Error: add record!"));
    set.ID = GetLastInsertedId(&set);
    if (InsertGroupFor(set, description) != wxDB_SUCCESS)
        return Fail(db, _("Error: add record!"));
    return db->CommitTrans();
}

bool DeleteLevelSet(wxDbVibroVL& set, wxDbVibroGrEx& group)
{
    wxDb* db = set.GetDb();
    const SQLUINTEGER id = set.ID;
    if (group.FindByLevel(static_cast<int>(id)))
    {
        // The group's own delete leaves its vector row behind; it goes in the same transaction.
        const SQLUINTEGER groupId = group.ID;
        if (!group.Delete() ||
            !db->ExecSql("DELETE FROM tagvectorgroups WHERE GroupID = ?", wxDbParams().AddULong(groupId)))
            return Fail(db, _("Error: delete record!"));
    }
    set.ID = id;
    if (!set.Delete())
        return Fail(db, _("Error: delete record!"));
    return db->CommitTrans();
}

sLevelSetBefore FindLevelSetGroup(const wxDbVibroVL& set, wxDbVibroGrEx& group)
{
    sLevelSetBefore before;
    before.hasGroup = group.FindByLevel(static_cast<int>(set.ID));
    if (before.hasGroup)
        before.levels = group.GetLevels();
    return before;
}

bool StoreChangedLevelSet(wxDbVibroVL& set, wxDbVibroGrEx& group, const sLevelSetBefore& before,
                          const wxString& description, bool& levelsChanged,
                          const std::function<bool(SQLUINTEGER groupId)>& reevaluate)
{
    wxDb* db = set.GetDb();
    bool grouped = false;
    if (before.hasGroup)
    {
        // The group keeps its own name; only the description follows the editor.
        group.SetLongName(description);
        grouped = group.Update();
    }
    else
        grouped = InsertGroupFor(set, description) == wxDB_SUCCESS;
    if (!grouped || !set.Update())
        return Fail(db, _("Error: update record!"));
    if (group.FindByLevel(static_cast<int>(set.ID)) && group.ID != 0 &&
        !SameLevels(group.GetLevels(), before.levels))
    {
        levelsChanged = true;
        // A failed re-evaluation has rolled the set and its group back with its own writes.
        if (reevaluate && !reevaluate(group.ID))
            return Fail(db, _("Error: update record!"));
    }
    if (!db->CommitTrans())
        return Fail(db, _("Error: update record!"));
    return true;
}
