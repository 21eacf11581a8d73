// Where a node stands in the plant, as the reports head their pages with it.
#pragma once

#include <wx/string.h>

class wxTreeNodeBase;

// The short names of node's ancestors from the top of the tree down to its parent, joined with " - "; empty
// for a top node.
wxString GetNodePlant(const wxTreeNodeBase& node);
