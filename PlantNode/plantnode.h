// The equipment node: a tree node whose own data is an ordered list of named text parameters, kept one
// row per pair in the parameter table that its node type names.
#pragma once

#include "RotorNode/nodebase/treenodebase.h"

#include <wx/arrstr.h>

#include <memory>

class wxDbVibroCont;
class wxParameterFill;

class wxPlantNode : public wxTreeNodeBase
{
public:
    // Empty until Init: no connection, node type, tree row, parent or parameter table. Grouping types
    // (TableName "container") keep their parameters in table container.
    wxPlantNode();
    ~wxPlantNode() override;

    // The base's Init, then the node's parameters in the order the table returns them.
    bool Init(wxDbVibroNT* nodeType, wxDbTable* hostTreeTable, int id, wxTreeNodeBase* parent) override;
    // A copy with the same parameters and a new tree row without ID; reads nothing from the table.
    wxTreeNodeBase* Clone() override;
    // The value of the first parameter whose name matches key exactly (case-sensitive), empty text when
    // none does. The text lives in one object of the process that every call on any equipment node
    // overwrites: the caller copies it before the next call. Never null.
    const wchar_t* GetValue(const wxString& key) override;
    wxTreeNodePanelBase* CreatePropertiesPanel(wxWindow* parent) override;
    // The tree row, then the parameter rows rewritten in list order; false at the first failed write,
    // for the host to roll back. The host commits.
    bool Update() override;
    // The base's insert code; 1 only when every parameter row is written as well, else 0 with the node new
    // again when it was new.
    int Insert() override;

    const wxArrayString& GetNames() const { return m_names; }
    const wxArrayString& GetValues() const { return m_values; }
    // Replaces the list; values[i] belongs to names[i], and both have the same length.
    void SetParameters(const wxArrayString& names, const wxArrayString& values);

private:
    wxPlantNode(const wxPlantNode& source);
    bool LoadParameters(int id);
    bool WriteParameters();

    std::unique_ptr<wxDbVibroCont> m_table;
    // The fill of the tree this node was made in, which the other nodes of its query read from.
    std::shared_ptr<wxParameterFill> m_fill;
    wxArrayString m_names;
    wxArrayString m_values;
};
