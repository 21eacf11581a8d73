// MaParTablePanel's changes: parameters added (one tag per chosen point for a computed one, sharing a
// group of equal unit and limits), changed (re-rating their archived values) and deleted, and
// measurements added, changed and deleted. Each ends in a commit, or in a rollback and the page read anew.
#include "RotorNode/views/maparpanel.h"

#include "RotorNode/machine/rotornode.h"
#include "RotorNode/views/computation_text.h"
#include "RotorNode/views/mechparamsdlg.h"
#include "RotorNode/views/tagdlg.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/archive/db_archivescalar.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_taggroups.h"
#include "wxDbVibro/plant/db_tags.h"
#include "wxUtils/datetimepicker.h"

#include <wx/grid.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

namespace
{
// PostToParent sends both to MaPanel: 10101 is handled in its OnRefresh, while 3025 is outside its
// event table and travels on to the windows above.
constexpr int kRefresh = 10101;
constexpr int kShowNode = 3025;

// A group of the unit and the six limits of group, limits as they are stored; 0 when there is none.
SQLUINTEGER FindEqualGroup(wxDb* db, const wxDbVibroGrEx& group)
{
    // The values follow the placeholders one by one: unit, MinV, MaxV, LoLo, Lo, then HiHi before
    // Hi. StoredNumber gives the same form that StoreLimits saves, which an equality test on
    // numbers needs. Format and names are not compared, so equal groups may differ in them.
    wxDbParams params;
    params.AddULong(group.UnitID);
    for (const double limit : {group.MinV, group.MaxV, group.LoLo, group.Lo, group.HiHi, group.Hi})
        params.AddDouble(StoredNumber(limit));
    // Stays 0 when the statement fails or finds nothing; the callers then insert a group of their
    // own. Of several equal groups the first one returned is used.
    SQLUINTEGER id = 0;
    SQLLEN length = 0;
    if (db->ExecSql("SELECT GroupID FROM taganaloggroups WHERE UnitID=? AND MinV=? AND MaxV=? AND LoLo=? AND "
                    "Lo=? AND HiHi=? AND Hi=?",
                    params) &&
        db->GetNext())
        db->GetData(1, SQL_C_ULONG, &id, sizeof(id), &length);
    return id;
}

// Called before a group is inserted, so that FindEqualGroup can find it later by the same limits.
void StoreLimits(wxDbVibroGrEx& group)
{
    for (double* limit : {&group.MinV, &group.MaxV, &group.LoLo, &group.Lo, &group.Hi, &group.HiHi})
        *limit = StoredNumber(*limit);
}

bool SetGroupLook(wxDb* db, SQLUINTEGER id, const wxString& format, const wxString& longName)
{
    return db->ExecSql("UPDATE taggroups SET Format=?, LongName=? WHERE ID=?",
                       wxDbParams().AddText(format).AddText(longName).AddULong(id));
}

bool Confirm(wxWindow* parent, const wxString& what)
{
    return wxMessageBox(what + _("Are You sure?"), _("Confirm deleting"), wxYES_NO | wxICON_WARNING,
                        parent) == wxYES;
}
} // namespace

// Takes two reads: the tag gives the group, and the group rates the value. Both come from the
// database on each call, so limits changed a moment ago count. state and format are set only on
// success; the callers leave the value out on false.
bool MaParTablePanel::RateValue(SQLUINTEGER tag, double value, long& state, wxString& format)
{
    wxDbVibroTg tags(m_db, false);
    tags.SetWhereClause("ID=?", wxDbParams().AddULong(tag));
    if (!tags.Query() || !tags.GetNext())
        return false;
    wxDbVibroGrEx group(m_db, false, 0, 0);
    group.SetWhereClause("ID=?", wxDbParams().AddULong(tags.GroupID));
    if (!group.Query() || !group.GetNext())
        return false;
    state = group.GetState(value);
    format = group.GetFormat();
    return true;
}

// The group is settled first, shared or new, since a tag row needs its ID; then one tag is
// inserted per point. Nothing is committed until at least one tag is in, so a new group is not
// left behind without a parameter.
void MaParTablePanel::OnAddPar(wxCommandEvent&)
{
    wxDbMechanism& machine = *m_node->GetMachine();
    wxDbVibroGrEx group(m_db, true, 0, 0);
    group.LoLo = 0;
    group.Lo = 0;
    group.Hi = 50;
    group.HiHi = 70;
    wxDbVibroTgEx tag(m_db, true);
    tag.ClearMemberVars();
    {
        wxDbTAGDlg dialog(this, &group, &tag, &machine);
        if (dialog.ShowModal() != wxID_OK)
            return;
    }
    bool inserted = false;
    if (const SQLUINTEGER found = FindEqualGroup(m_db, group))
    {
        group.ID = found;
        inserted = SetGroupLook(m_db, found, group.GetFormat(), group.GetLongName());
    }
    else
    {
        group.SetShortName(wxString::Format("%u_P_%s", machine.ID, tag.GetShortName()));
        StoreLimits(group);
        inserted = group.Insert() == wxDB_SUCCESS;
    }
    int added = 0;
    if (inserted)
    {
        tag.GroupID = group.ID;
        tag.EquipmentID = machine.ID;
        // Kept aside because the loop rewrites the tag's name and path; without baseName the
        // second point's name would contain the first's.
        const wxString baseName = tag.GetShortName();
        const wxString path = tag.GetPath();
        const std::vector<int> points = PathPoints(path);
        const size_t count = points.empty() ? 1 : points.size();
        // An empty path runs once and stores a plain parameter. Path "0 2 9" on a machine with
        // three points adds tags for 0 and 2 and passes over 9. A path without a usable number
        // runs once with -1 and adds nothing.
        for (size_t k = 0; k < count; ++k)
        {
            if (!path.empty())
            {
                const int point = points.empty() ? -1 : points[k];
                if (point < 0 || static_cast<size_t>(point) >= machine.GetPointCount())
                    continue;
                // For machine 12 and point 2 this is "12_V_2R", from which PathPoint reads 2
                // again.
                tag.SetPath(wxString::Format("%u_V_%dR", machine.ID, point)); // the tag's Path column
                tag.SetShortName(baseName + "_" + machine.GetPoint(static_cast<size_t>(point)).textId);
            }
            tag.ID = 0;
            if (tag.Insert() != wxDB_SUCCESS)
                continue;
            InsertParColumn(ParameterCount(), GetLastInsertedId(&tag),
                            tag.GetShortName() + "\n" + group.GetUnitName(), group.GetFormat());
            ++added;
        }
    }
    // The rollback also undoes the group inserted or altered above. No column was made, so the
    // page still matches what is stored.
    if (added == 0)
    {
        m_db->RollbackTrans();
        wxLogError(_("Error inserting param!"));
        return;
    }
    m_db->CommitTrans();
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
        SetRow(row);
    SendSizeEvent(wxSEND_EVENT_POST);
    PostToParent(kShowNode);
}

// Groups are shared, so changed limits are not written into the old one: the tag moves to an equal
// group or to a new one, and other tags of the old group keep their limits. An existing group is
// altered only in its format and long name.
void MaParTablePanel::OnEditPar(wxCommandEvent&)
{
    const int index = ParameterOf(m_grid->GetGridCursorCol());
    if (index < 0)
        return;
    const SQLUINTEGER tagId = m_tagIds[static_cast<size_t>(index)];
    wxDbVibroTgEx tag(m_db, true);
    tag.SetWhereClause("ID=?", wxDbParams().AddULong(tagId));
    if (!tag.Query() || !tag.GetNext())
        return;
    wxDbVibroGrEx edited(m_db, true, 0, 0);
    edited.SetWhereClause("ID=?", wxDbParams().AddULong(tag.GroupID));
    if (!edited.Query() || !edited.GetNext())
        return;
    {
        wxDbTAGDlg dialog(this, &edited, &tag, m_node->GetMachine());
        if (dialog.ShowModal() != wxID_OK)
            return;
    }
    // Read again because the dialog works on edited itself; this object shows what is stored. If
    // it cannot be read, everything counts as changed.
    wxDbVibroGrEx stored(m_db, false, 0, 0);
    stored.SetWhereClause("ID=?", wxDbParams().AddULong(edited.ID));
    const bool loaded = stored.Query() && stored.GetNext();
    const bool formatChanged = !loaded || stored.GetFormat() != edited.GetFormat();
    const bool changed = !loaded || stored.UnitID != edited.UnitID || stored.MinV != edited.MinV ||
                         stored.MaxV != edited.MaxV || stored.HiHi != edited.HiHi ||
                         stored.LoLo != edited.LoLo || stored.Hi != edited.Hi || stored.Lo != edited.Lo ||
                         formatChanged;
    if (changed)
    {
        // When only the format differs, the group found has the same limits and may be the tag's
        // own, so the format is changed in place without a new row.
        if (const SQLUINTEGER found = FindEqualGroup(m_db, edited))
        {
            edited.ID = found;
            tag.GroupID = found;
            if (formatChanged)
                SetGroupLook(m_db, found, edited.GetFormat(), edited.GetLongName());
            if (!loaded || stored.UnitID != edited.UnitID)
                edited.LoadUnit();
        }
        else
        {
            edited.ID = 0;
            StoreLimits(edited);
            // Without a new group the tag keeps its own.
            if (edited.Insert() == wxDB_SUCCESS)
                tag.GroupID = edited.ID;
            else
                edited.ID = tag.GroupID;
        }
    }
    if (!tag.Update())
    {
        m_db->RollbackTrans();
        wxLogError(_("Error updating param!"));
        return;
    }
    // The archived values are rated anew under the group's limits.
    wxDbVibroGrEx rating(m_db, false, 0, 0);
    rating.SetWhereClause("ID=?", wxDbParams().AddULong(tag.GroupID));
    if (rating.Query() && rating.GetNext())
    {
        wxDbVibroAs scalars(m_db, true);
        // Covers all tags of the group, not the edited one alone, since they share its limits.
        scalars.SetWhereClause("TAGID IN (SELECT ID FROM tags WHERE GroupID=?)",
                               wxDbParams().AddULong(rating.ID));
        // Collected first and written afterwards, so the rows are not changed while the query is
        // still walking them. States that stay the same are not written.
        std::vector<std::pair<SQLUINTEGER, SQLUINTEGER>> rerated;
        if (scalars.Query())
        {
            while (scalars.GetNext())
            {
                const auto state = static_cast<SQLUINTEGER>(rating.GetState(scalars.Value));
                if (state != scalars.StateID)
                    rerated.emplace_back(scalars.ID, state);
            }
        }
        for (const auto& [id, state] : rerated)
            m_db->ExecSql("UPDATE archivescalar SET StateID=? WHERE ID=?",
                          wxDbParams().AddULong(state).AddULong(id));
        m_formats[static_cast<size_t>(index)] = rating.GetFormat();
        m_db->CommitTrans();
        m_grid->SetColLabelValue(index + 1, tag.GetShortName() + "\n" + rating.GetUnitName());
    }
    else
        m_db->CommitTrans();
    FillResults();
    PostToParent(kRefresh);
}

void MaParTablePanel::OnDelPar(wxCommandEvent&)
{
    wxArrayInt selected = m_grid->GetSelectedCols();
    if (selected.empty() || !Confirm(this, _("This will delete selected parameters!\n")))
        return;
    // Walked from the highest column down, because a deletion shifts what lies to its right: with
    // columns 2 and 4 chosen, 4 goes first and 2 keeps its place.
    std::sort(selected.begin(), selected.end());
    for (auto col = selected.rbegin(); col != selected.rend(); ++col)
    {
        const int index = ParameterOf(*col);
        if (index < 0)
            continue;
        // One parameter set serves two statements: the archived values go before the tag they
        // refer to. The tag's group stays, since other tags may use it.
        const wxDbParams byTag = wxDbParams().AddULong(m_tagIds[static_cast<size_t>(index)]);
        if (!m_db->ExecSql("DELETE FROM archivescalar WHERE TAGID=?", byTag) ||
            !m_db->ExecSql("DELETE FROM tags WHERE ID=?", byTag))
        {
            // Nothing of the run stays pending: the page is built anew from what is stored.
            m_db->RollbackTrans();
            wxMessageBox(_("Can not del the parameter"), _("Error"), wxOK | wxCENTRE);
            PostToParent(kShowNode);
            return;
        }
        // Grid, tag list, formats and row data lose the same index together, just as
        // InsertParColumn adds to them together.
        m_grid->DeleteCols(*col);
        m_tagIds.erase(m_tagIds.begin() + index);
        m_formats.erase(m_formats.begin() + index);
        for (sParMeasurement& row : m_rows)
        {
            row.values.erase(row.values.begin() + index);
            row.states.erase(row.states.begin() + index);
        }
    }
    m_db->CommitTrans();
    if (m_tagIds.empty() && m_grid->GetNumberRows() > 0)
    {
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
        m_rows.clear();
    }
    SendSizeEvent(wxSEND_EVENT_POST);
    PostToParent(kShowNode);
}

// Each filled value is rated and inserted by itself. One that cannot be rated or stored stays NaN
// in measure, so the new grid row shows what was written, and one success is enough to commit.
void MaParTablePanel::OnAddMeas(wxCommandEvent&)
{
    const std::vector<long> tags(m_tagIds.begin(), m_tagIds.end());
    std::vector<double> values;
    sParMeasurement measure;
    {
        wxDbMechParamsDlg dialog(this, m_db, tags, wxInvalidDateTime, {});
        if (dialog.ShowModal() != wxID_OK)
            return;
        if (dialog.GetValues(values) == 0 || values.size() != tags.size())
            return;
        measure.comment = dialog.GetComment();
        measure.time = dialog.GetDatePicker()->GetValue();
    }
    measure.stamp = DateTimeToColumn(measure.time);
    measure.values.assign(tags.size(), std::numeric_limits<double>::quiet_NaN());
    measure.states.assign(tags.size(), 142);
    wxDbVibroAs scalars(m_db, true);
    bool written = false;
    for (size_t i = 0; i < tags.size(); ++i)
    {
        long state = 0;
        wxString format;
        if (std::isnan(values[i]) || !RateValue(m_tagIds[i], values[i], state, format))
            continue;
        if (scalars.InsertValue(m_tagIds[i], measure.time, static_cast<SQLUINTEGER>(state), values[i],
                                measure.comment) != wxDB_SUCCESS)
            continue;
        measure.values[i] = values[i];
        measure.states[i] = state;
        written = true;
    }
    if (!written)
    {
        m_db->RollbackTrans();
        return;
    }
    m_db->CommitTrans();
    // Must precede the move, as it reads measure.time. A row of equal time is not merged here; the
    // posted refresh makes FillResults read the rows again and group them by time.
    const int row = FindRowForTime(measure.time);
    m_rows.insert(m_rows.begin() + row, std::move(measure));
    m_grid->InsertRows(row);
    SetRow(row);
    PostToParent(kRefresh);
}

void MaParTablePanel::OnEditMeas(wxCommandEvent&)
{
    const int row = m_grid->GetGridCursorRow();
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    const sParMeasurement old = m_rows[static_cast<size_t>(row)];
    const std::vector<long> tags(m_tagIds.begin(), m_tagIds.end());
    std::vector<double> values;
    sParMeasurement measure;
    {
        wxDbMechParamsDlg dialog(this, m_db, tags, old.time, old.values);
        dialog.GetCommentCtrl()->ChangeValue(old.comment);
        if (dialog.ShowModal() != wxID_OK)
            return;
        if (dialog.GetValues(values) == 0 || values.size() != tags.size())
            return;
        measure.comment = dialog.GetComment();
        measure.time = dialog.GetDatePicker()->GetValue();
    }
    measure.stamp = DateTimeToColumn(measure.time);
    measure.values.assign(tags.size(), std::numeric_limits<double>::quiet_NaN());
    measure.states.assign(tags.size(), 142);
    bool written = false;
    bool failed = false;
    wxDbVibroAs scalars(m_db, true);
    for (size_t i = 0; i < tags.size() && !failed; ++i)
    {
        // The old stamp finds the records even when the dialog gives a new time; the new time is
        // written by SetTime or InsertValue.
        const wxDbParams at = wxDbParams().AddULong(m_tagIds[i]).AddTimestamp(old.stamp);
        // An emptied value means its record is deleted. A failure here ends the loop, and the
        // whole edit is rolled back.
        if (std::isnan(values[i]))
        {
            failed = !m_db->ExecSql("DELETE FROM archivescalar WHERE TAGID=? AND Time=?", at);
            continue;
        }
        long state = 0;
        wxString format;
        if (!RateValue(m_tagIds[i], values[i], state, format))
            continue;
        scalars.SetWhereClause("TAGID=? AND Time=?", at);
        bool ok = false;
        if (scalars.Query() && scalars.GetNext())
        {
            scalars.StateID = static_cast<SQLUINTEGER>(state);
            scalars.Value = values[i];
            scalars.SetTime(measure.time);
            scalars.SetReason(measure.comment);
            ok = scalars.Update();
        }
        else
            ok = scalars.InsertValue(m_tagIds[i], measure.time, static_cast<SQLUINTEGER>(state), values[i],
                                     measure.comment) == wxDB_SUCCESS;
        if (!ok)
            continue;
        measure.values[i] = values[i];
        measure.states[i] = state;
        written = true;
    }
    // Emptying every value writes nothing, so the deletions are rolled back and the measurement
    // stays as it was; removing a whole one is left to OnDelMeas.
    if (failed || !written)
    {
        // A deletion already made must not wait on the connection for another handler's commit.
        m_db->RollbackTrans();
        if (failed)
            FillResults();
        return;
    }
    m_db->CommitTrans();
    // The old row leaves before the new place is sought. With times 10, 20, 30 and 10 changed to
    // 25, the search sees 20, 30 and gives row 1; with 10 still there it would give 2.
    m_rows.erase(m_rows.begin() + row);
    m_grid->DeleteRows(row);
    const int target = FindRowForTime(measure.time);
    m_rows.insert(m_rows.begin() + target, std::move(measure));
    m_grid->InsertRows(target);
    SetRow(target);
    m_grid->SetGridCursor(target, std::max(m_grid->GetGridCursorCol(), 0));
    if (target == static_cast<int>(m_rows.size()) - 1)
        PostToParent(kRefresh);
}

void MaParTablePanel::OnDelMeas(wxCommandEvent&)
{
    wxArrayInt selected = m_grid->GetSelectedRows();
    if (selected.empty() || !Confirm(this, _("This will delete selected measurements!\n")))
        return;
    // The highest row goes first, so the remaining indices still fit both m_rows and the grid.
    std::sort(selected.begin(), selected.end());
    for (auto row = selected.rbegin(); row != selected.rend(); ++row)
    {
        if (*row < 0 || *row >= static_cast<int>(m_rows.size()))
            continue;
        wxDbParams params;
        // The time is added before AddParamsParams because its placeholder comes first. The
        // subquery limits the deletion to this machine's parameters: values of its points or of
        // other machines at the same time remain.
        params.AddTimestamp(m_rows[static_cast<size_t>(*row)].stamp);
        AddParamsParams(params);
        if (!m_db->ExecSql("DELETE FROM archivescalar WHERE Time=? AND TAGID IN (SELECT ID FROM tags WHERE " +
                               ParamsWhere() + ")",
                           params))
        {
            // Rows removed earlier in the run are still stored after the rollback, so the page is
            // filled again to show them.
            m_db->RollbackTrans();
            wxMessageBox(_("Can not del the measurement"), _("Error"), wxOK | wxCENTRE);
            FillResults();
            return;
        }
        m_grid->DeleteRows(*row);
        m_rows.erase(m_rows.begin() + *row);
    }
    m_db->CommitTrans();
    PostToParent(kRefresh);
}
