// wxRotorNode: inserting a machine (asking for a unique text id), inserting a pasted copy with its own
// tags and picture labels, and deleting a machine with every row that belongs to it.
#include "RotorNode/machine/rotornode.h"

#include "RotorNode/machine/machine_settings.h"
#include "RotorNode/thermo/zone_tags.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/connection/db_utils.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/plant/db_mnemo.h"
#include "wxDbVibro/plant/db_tags.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/textdlg.h>

#include <map>
#include <vector>

namespace
{
bool AskWithDialog(const wxString& caption, const wxString& message, wxString& text, int maxLength)
{
    wxTextEntryDialog dialog(nullptr, message, caption, text, wxOK | wxCANCEL | wxCENTRE);
    dialog.SetMaxLength(static_cast<unsigned long>(maxLength));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    text = dialog.GetValue();
    return true;
}

wxTextPromptFunction& TextPrompt()
{
    static wxTextPromptFunction prompt = AskWithDialog;
    return prompt;
}

// Every bound column of the current row, so that rows read through one cursor can be written after it.
using RowValues = std::vector<wxVariant>;

RowValues TakeRow(const wxDbTable& table)
{
    RowValues row;
    for (unsigned i = 0; i < table.GetNumberOfColumns(); ++i)
        row.push_back(table.GetColumn(i));
    return row;
}

void PutRow(wxDbTable& table, const RowValues& row)
{
    table.ClearMemberVars();
    for (unsigned i = 0; i < row.size(); ++i)
        table.SetColumn(i, row[i]);
}

// The prefix of the names of a machine's point tags, "<id>_V_", as a LIKE pattern.
wxString PointTagPattern(SQLUINTEGER machineId)
{
    return wxString::Format("%u\\_V\\_%%", machineId);
}

// A name made with the machine's id in front carries the new id: "<old>_..." becomes "<new>_...".
wxString Reprefixed(const wxString& name, SQLUINTEGER oldId, SQLUINTEGER newId)
{
    const wxString prefix = wxString::Format("%u_", oldId);
    if (!name.StartsWith(prefix))
        return wxString();
    return wxString::Format("%u_", newId) + name.Mid(prefix.length());
}
} // namespace

void wxRotorNode::SetTextPrompt(wxTextPromptFunction prompt)
{
    TextPrompt() = prompt ? std::move(prompt) : wxTextPromptFunction(AskWithDialog);
}

int wxRotorNode::Insert()
{
    const bool isNew = m_treeRow->ID == 0;
    int result = wxTreeNodeBase::Insert();
    if (result != wxDB_SUCCESS)
        return result;
    wxDbMechanism& machine = *m_machine;
    machine.ID = m_treeRow->ID;
    for (;;)
    {
        result = machine.InsertWithPoints();
        if (result != wxDB_DUPLICATE_KEY)
            break;
        const int limit = MachineTextIdLimit();
        wxString text = machine.GetTextID();
        const wxString message =
            wxString::Format(_("Field ID must be Unique!\nEnter new value (1-%d symbols)"), limit);
        if (!TextPrompt()(_("Warning"), message, text, limit) || text.empty())
        {
            result = -1;
            break;
        }
        StringToDbBuffer(machine, text.Left(static_cast<size_t>(limit)), machine.TextID);
    }
    // After the host's rollback the node is new again, as after a failed insert of its tree row.
    if (result != wxDB_SUCCESS && isNew)
        m_treeRow->ID = 0;
    return result;
}

int wxRotorNode::InsertCopy(const wxTreeNodeBase* source)
{
    int result = Insert();
    if (result != wxDB_SUCCESS)
        return result;
    const auto* from = dynamic_cast<const wxRotorNode*>(source);
    if (!from || !from->m_machine)
        return result;
    if (!CopyOwnTags(*from, result))
        return result;
    CopyLabels(*from);
    return result;
}

bool wxRotorNode::CopyOwnTags(const wxRotorNode& source, int& result)
{
    const SQLUINTEGER oldId = source.m_machine->ID;
    const SQLUINTEGER newId = m_machine->ID;
    wxDbVibroTg tags(m_db, true);
    tags.SetWhereClause("EquipmentID=? AND ShortName NOT LIKE ?",
                        wxDbParams().AddULong(oldId).AddText(PointTagPattern(oldId)));
    tags.SetOrderByClause("ID");
    std::vector<RowValues> rows;
    if (!tags.Query())
    {
        result = wxDB_FAILURE;
        return false;
    }
    while (tags.GetNext())
        rows.push_back(TakeRow(tags));
    tags.SetOrderByClause(wxString());
    for (const RowValues& row : rows)
    {
        PutRow(tags, row);
        tags.ID = 0;
        tags.EquipmentID = newId;
        const wxString path = tags.GetPath();
        if (!path.empty())
            tags.SetPath(wxString::Format("%u_", newId) + path.AfterFirst('_')); // the tag's Path column
        result = tags.Insert();
        // A copy that lost one of its parameters would be reported as complete.
        if (result != wxDB_SUCCESS)
        {
            MyHandleError(wxString::Format(_("Cannot copy the tag \"%s\""), tags.GetShortName()), m_db);
            return false;
        }
    }
    return true;
}

void wxRotorNode::CopyLabels(const wxRotorNode& source)
{
    const SQLUINTEGER oldId = source.m_machine->ID;
    const SQLUINTEGER newId = m_machine->ID;

    // The new machine's tags by name, and in ID order for labels that find no tag of their own.
    wxDbVibroTg tags(m_db, false);
    tags.SetWhereClause("EquipmentID=?", wxDbParams().AddULong(newId));
    tags.SetOrderByClause("ID");
    std::map<wxString, SQLUINTEGER> byName;
    std::vector<SQLUINTEGER> fallback;
    if (tags.Query())
    {
        while (tags.GetNext())
        {
            byName.emplace(tags.GetShortName(), tags.ID);
            fallback.push_back(tags.ID);
        }
    }
    tags.SetOrderByClause(wxString());

    wxDbVibroMnemo labels(m_db, "mnemo", true);
    labels.SetWhereClause("ID=?", wxDbParams().AddULong(oldId));
    std::vector<RowValues> rows;
    if (labels.Query())
    {
        while (labels.GetNext())
            rows.push_back(TakeRow(labels));
    }
    size_t next = 0;
    for (const RowValues& row : rows)
    {
        PutRow(labels, row);
        // The label follows its own tag: a point tag to the copy's point tag of the same name, an own
        // tag to its copy; only a label whose tag is unknown takes the name match or the next free tag.
        SQLUINTEGER tagId = 0;
        tags.ClearMemberVars();
        tags.ID = labels.TagID;
        if (labels.TagID != 0 && tags.QueryOnKeyFields() && tags.GetNext() && tags.EquipmentID == oldId)
        {
            const wxString name = tags.GetShortName();
            const wxString renamed = Reprefixed(name, oldId, newId);
            auto found = byName.find(renamed.empty() ? name : renamed);
            if (found != byName.end())
                tagId = found->second;
        }
        if (tagId == 0)
        {
            auto found = byName.find(labels.GetShortName());
            if (found != byName.end())
                tagId = found->second;
            else if (next < fallback.size())
                tagId = fallback[next++];
            else
                continue;
        }
        labels.ID = newId;
        labels.TagID = tagId;
        labels.Insert();
    }
}

bool wxRotorNode::Delete()
{
    if (!m_machine || !wxTreeNodeBase::Delete())
        return false;
    const SQLUINTEGER id = m_machine->ID != 0 ? m_machine->ID : m_treeRow->ID;
    const wxDbParams byId = wxDbParams().AddULong(id);
    const wxString groups = "(SELECT ID FROM taggroups WHERE ShortName=? OR ShortName LIKE ?)";
    const wxDbParams byGroup =
        wxDbParams().AddText(wxString::Format("%u_V", id)).AddText(wxString::Format("%u\\_P\\_%%", id));
    const wxString machineTable = m_machine->GetTableName();
    // Children before the rows they hang on; the machine row, its route memberships and its stored reports
    // go too, so that a later machine given this ID or text id can be written and shows nothing of this one.
    const struct
    {
        wxString sql;
        const wxDbParams& params;
    } statements[] = {
        {"DELETE FROM archivescalar WHERE TAGID IN (SELECT ID FROM tags WHERE EquipmentID=?)", byId},
        {"DELETE FROM archivevector WHERE TAGID IN (SELECT ID FROM tags WHERE EquipmentID=?)", byId},
        {"DELETE FROM invalues WHERE TAGID IN (SELECT ID FROM tags WHERE EquipmentID=?)", byId},
        {"DELETE FROM invector WHERE TAGID IN (SELECT ID FROM tags WHERE EquipmentID=?)", byId},
        {"DELETE FROM mechpoints WHERE mech_id=?", byId},
        {"DELETE FROM tags WHERE EquipmentID=?", byId},
        {"DELETE FROM taganaloggroups WHERE GroupID IN " + groups, byGroup},
        {"DELETE FROM TAGDiscretGroups WHERE GroupID IN " + groups, byGroup},
        {"DELETE FROM tagvectorgroups WHERE GroupID IN " + groups, byGroup},
        {"DELETE FROM taggroups WHERE ShortName=? OR ShortName LIKE ?", byGroup},
        {"DELETE FROM mechmeasures WHERE MechID=?", byId},
        {"DELETE FROM mnemo WHERE ID=?", byId},
        {"DELETE FROM equipments WHERE ID=?", byId},
        {"DELETE FROM routmechs WHERE mech_id=?", byId},
        {"DELETE FROM offroutedata WHERE MechID=?", byId},
        {"DELETE FROM balancingdata WHERE MechID=?", byId},
        {"DELETE FROM centeringdata WHERE MechID=?", byId},
    };
    const auto failed = [this]
    {
        MyHandleError(wxString::Format(_("Cannot delete the machine \"%s\""), GetShortName()), m_db);
        return false;
    };
    // The thermography first: its zones' groups are named after the zones, not after the machine.
    if (!DeleteMachineThermography(m_db, id))
        return failed();
    for (const auto& statement : statements)
    {
        if (!m_db->ExecSql(statement.sql, statement.params))
            return failed();
    }
    if (!m_machine->DeleteWhere("ID=?", byId))
        return failed();
    return true;
}
