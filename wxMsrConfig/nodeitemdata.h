// The data of one tree item: the node object made by the node type's plug-in, together with the loader
// that keeps the plug-in's module loaded while the node lives, and the state image that waits for the item's
// branch to be shown.
#pragma once

#include "wxMsrConfig/treenodefactory.h"

#include <wx/treebase.h>

#include <memory>
#include <optional>

class wxDbTable;
class wxDbVibroNT;
class wxTreeNodeBase;

class wxNodeItemData : public wxTreeItemData
{
public:
    // The node of tree-table row id (0: a new row) of the type nodeTypeRow stands on; without a node
    // (missing module or export, failed creation or Init) GetNode() is null and nothing is reported here:
    // GetLoadError says why the module made no node (empty after a failed Init). Items of one module share
    // one loader.
    wxNodeItemData(wxDbVibroNT* nodeTypeRow, wxDbTable* hostTreeTable, int id, wxTreeNodeBase* parentNode);
    // A copy of the source's node that shares the source's loader, so the copy keeps working after the
    // source item is gone.
    wxNodeItemData(const wxNodeItemData& source);
    wxNodeItemData& operator=(const wxNodeItemData&) = delete;
    // The node goes before its loader: its destructor is code of the module the loader frees.
    ~wxNodeItemData() override;

    wxTreeNodeBase* GetNode() const { return m_node.get(); }
    const wxString& GetLoadError() const { return m_loadError; }

    // The state image the item takes when its branch is first shown; none until one is set.
    const std::optional<int>& GetPendingStateImage() const { return m_pendingStateImage; }
    void SetPendingStateImage(std::optional<int> image) { m_pendingStateImage = image; }

private:
    std::unique_ptr<wxTreeNodeBase> m_node;
    std::shared_ptr<wxTreeNodeBaseFactory> m_loader;
    wxString m_loadError;
    std::optional<int> m_pendingStateImage;
};
