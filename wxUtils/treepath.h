// Addressing an item of a tree control by the path of its labels below the top item, so that a window can
// remember a selected item between runs.
#pragma once

#include <wx/treectrl.h>

// The item at path ("Plant/Line 1/Pump"), searched from start (the top item when invalid); invalid when a
// label is missing. Of siblings with the same label only the first is searched.
wxTreeItemId FindTreeItemByPath(wxTreeCtrl* tree, const wxString& path, wxTreeItemId start = wxTreeItemId());

// The labels from below the top item down to item, joined by separator; empty for the top item itself or an
// invalid item.
wxString GetTreeItemPath(wxTreeCtrl* tree, const wxTreeItemId& item, const wxString& separator);
