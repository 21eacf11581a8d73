// Which node types may stand at a place of a tree, and the choice of one of them when a node is created.
#pragma once

class wxDbVibroNT;
class wxWindow;

// Whether type nodeTypeId may stand under reference node referenceId (0: at the top) of tree treeId; with
// nodeTypeId 0, whether any type may. Leaves nodetypes on the last row it fetched.
bool IsNodeTypeAllowed(wxDbVibroNT* nodetypes, int referenceId, int treeId, int nodeTypeId);

// The ID of the type the user chose among the allowed ones (the only one without asking), 0 when there is
// none or the user cancelled; on success nodetypes stands on the chosen row.
int ChooseNodeType(wxDbVibroNT* nodetypes, int referenceId, int treeId, wxWindow* parent);
