// The data of one tree item: the node object made by the node type's plug-in, together with the loader
// that keeps the plug-in's module loaded while the node lives.
#pragma once

#include "wxMsrConfig/treenodefactory.h"

#include <wx/treebase.h>

#include <memory>

class wxDbTable;
class wxDbVibroNT;
class wxTreeNodeBase;

class wxNodeItemData : public wxTreeItemData
{
public:
    // The node of tree-table row id (0: a new row) of the type nodeTypeRow stands on; without a node
    // (missing module or export, failed creation or Init) GetNode() is null and nothing is reported here:
    // GetLoadError says why the module made no node (empty after a failed Init).
    wxNodeItemData(wxDbVibroNT* nodeTypeRow, wxDbTable* hostTreeTable, int id, wxTreeNodeBase* parentNode);
    // A copy of the source's node with a loader of its own on the same module, so the copy keeps working
    // after the source item is gone.
    wxNodeItemData(const wxNodeItemData& source);
    wxNodeItemData& operator=(const wxNodeItemData&) = delete;
    // The node goes before its loader: its destructor is code of the module the loader frees.
    ~wxNodeItemData() override;

    wxTreeNodeBase* GetNode() const { return m_node.get(); }
    const wxString& GetLoadError() const { return m_loadError; }

private:
    std::unique_ptr<wxTreeNodeBase> m_node;
    std::unique_ptr<wxTreeNodeBaseFactory> m_loader;
    wxString m_loadError;
};
