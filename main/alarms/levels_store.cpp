#include "main/alarms/levels_store.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/archive/db_archivevector.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxDbVibro/ui/db_scalarstates.h"
#include "wxDbVibro/ui/wxdbvector.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/progdlg.h>

#include <cstring>
#include <vector>

namespace
{
// The stored vectors to judge, gathered before any is loaded: loading runs statements of its own on the
// connection, which would end a result still being read.
bool ReadVectorIds(wxDb* db, SQLUINTEGER groupId, std::vector<SQLUINTEGER>& ids)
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
    if (!db->ExecSql("SELECT ID FROM archivevector WHERE " + where + " ORDER BY ID", params))
        return false;
    while (db->GetNext())
    {
        SQLUINTEGER id = 0;
        SQLLEN length = 0;
        if (db->GetData(1, SQL_C_ULONG, &id, sizeof(id), &length))
            ids.push_back(id);
    }
    return true;
}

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

bool ReevaluateVectorStates(wxDb* db, SQLUINTEGER groupId, const std::function<bool(int, int)>& progress)
{
    std::vector<SQLUINTEGER> ids;
    if (!db || !ReadVectorIds(db, groupId, ids) || ids.empty())
        return false;
    wxDbVibroSt states(db, false);
    wxDbVibroGrEx groups(db, false, TAG_GROUP_VECTOR, 0);
    wxDbVibroTg tags(db, false);
    wxDbVibroAv archive(db, false);
    wxDbVectorData vector(&tags, &groups, &states);
    bool changed = false;
    const int total = static_cast<int>(ids.size());
    for (int done = 0; done < total;)
    {
        archive.ID = ids[done];
        if (vector.Load(&archive) && vector.EvaluateState())
            changed = true;
        ++done;
        if (progress && !progress(done, total))
            break;
    }
    if (changed)
        db->CommitTrans();
    return changed;
}

bool UpdateVectorsState(wxDb* db, int groupId, wxWindow* parent)
{
    std::unique_ptr<wxProgressDialog> window;
    return ReevaluateVectorStates(
        db, static_cast<SQLUINTEGER>(groupId),
        [&window, parent](int done, int total)
        {
            if (!window)
                window = std::make_unique<wxProgressDialog>(
                    _("Update vectors state"), _("Working, please wait ..."), total, parent,
                    wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_SMOOTH);
            return window->Update(done, wxEmptyString);
        });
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
                          const std::function<void(SQLUINTEGER groupId)>& reevaluate)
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
        if (reevaluate)
            reevaluate(group.ID);
    }
    return db->CommitTrans();
}
