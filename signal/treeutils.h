// Expanding and collapsing a branch of a tree control.
#pragma once

#include <wx/treectrl.h>

// Expands (expand set) or collapses every item with children from item down, depth first. An item without
// children is left alone; a hidden root is walked but never expanded or collapsed itself.
void ExpandTreeItems(wxTreeCtrlBase* tree, wxTreeItemId item, bool expand);
