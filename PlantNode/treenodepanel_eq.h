// The properties panel of the equipment node: its parameters as a grid of names and values with buttons
// to add, delete, copy and move rows. Edits stay in the grid until the node dialog's OK validates it.
#pragma once

#include "RotorNode/nodebase/treenodebase.h"

#include <wx/artprov.h>

class wxCommandEvent;
class wxGrid;
class wxPlantNode;
class wxSizer;
class wxUpdateUIEvent;

class wxTreeNodePanelEq : public wxTreeNodePanelBase
{
public:
    // node is the equipment node that made the panel.
    wxTreeNodePanelEq(wxWindow* parent, wxTreeNodeBase* node);

    // Replaces the node's parameters with the grid's rows in order, leaving out rows without a name.
    bool Validate() override;

private:
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnUp(wxCommandEvent& event);
    void OnDown(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);

    void AddButton(wxSizer* sizer, int id, const wxString& bitmap, const wxArtID& fallback,
                   const wxString& tooltip);
    // Takes a cell edit in progress into the grid, so that no command works on stale cells.
    void EndCellEdit();
    // Exchanges the cells of the cursor's row from and its neighbour to; cursor and selection follow.
    void MoveRow(int from, int to);
    void AppendSelectedRow(const wxString& name, const wxString& value);

    wxPlantNode* m_node;
    wxGrid* m_grid;

    wxDECLARE_EVENT_TABLE();
};
