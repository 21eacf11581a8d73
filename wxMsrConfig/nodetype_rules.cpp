/*
 * Answers which node types fit a place by building one SQL condition from the tree's type and the
 * reference node's type, then counting or reading the matching rows. Both public functions share
 * that condition, so a check and a choice follow the same rule.
 */
#include "wxMsrConfig/nodetype_rules.h"

#include "wxDbVibro/tree/db_nodetypes.h"

#include <wx/arrstr.h>
#include <wx/choicdlg.h>
#include <wx/intl.h>

#include <vector>

namespace
{
// Grouping nodes are transparent, so the reference is the nearest node that is not a container; 0 is
// the top of the tree.
wxString AllowedTypesWhere(int referenceId, int treeId)
{
    wxString where = wxString::Format("TypeID in(select Type from trees where ID=%d)", treeId);
    if (referenceId == 0)
        return where + " and ParentID=0";
    return where +
           wxString::Format(" and ParentID in(select NodeTypeID from treetable where ID=%d)", referenceId);
}

bool QueryAllowedTypes(wxDbVibroNT* nodetypes, int referenceId, int treeId)
{
    nodetypes->SetWhereClause(AllowedTypesWhere(referenceId, treeId));
    return nodetypes->Query();
}
} // namespace

bool IsNodeTypeAllowed(wxDbVibroNT* nodetypes, int referenceId, int treeId, int nodeTypeId)
{
    // Only existence matters here, so the rows are counted and not fetched.
    if (nodeTypeId == 0)
        return nodetypes->Count(AllowedTypesWhere(referenceId, treeId)) > 0;
    if (!QueryAllowedTypes(nodetypes, referenceId, treeId))
        return false;
    while (nodetypes->GetNext())
    {
        if (static_cast<int>(nodetypes->ID) == nodeTypeId)
            return true;
    }
    return false;
}

int ChooseNodeType(wxDbVibroNT* nodetypes, int referenceId, int treeId, wxWindow* parent)
{
    nodetypes->ClearMemberVars();
    if (!QueryAllowedTypes(nodetypes, referenceId, treeId))
        return 0;
    wxArrayString names;
    std::vector<int> ids;
    while (nodetypes->GetNext())
    {
        names.Add(nodetypes->GetShortName());
        ids.push_back(static_cast<int>(nodetypes->ID));
    }
    if (ids.empty())
        return 0;

    // A single candidate is taken without a dialog.
    int chosen = ids.front();
    if (ids.size() > 1)
    {
        wxSingleChoiceDialog dialog(parent, _("Select type"), _("Node type selection"), names);
        dialog.SetSize(200, 150);
        dialog.Centre();
        dialog.SetSelection(0);
        if (dialog.ShowModal() != wxID_OK)
            return 0;
        chosen = ids[static_cast<size_t>(dialog.GetSelection())];
    }
    // Reading all candidates left the table past the chosen row unless it was the last. With IDs 2
    // and 6, choosing 2 needs a new query, while 6 is still in the table's columns.
    if (chosen != ids.back())
    {
        nodetypes->SetWhereClause(wxString::Format("ID=%d", chosen));
        if (!nodetypes->Query() || !nodetypes->GetNext())
            return 0;
    }
    return chosen;
}
