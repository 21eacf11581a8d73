// The archive frame's tree. A tag item keeps the vectors that the fill read for it as rows, and makes them
// items when they are first needed: when the tag is expanded, when its children are walked or counted, or
// when a search by typing looks through every item. So a fill of many thousand vectors makes and lays out
// only those of the tag it opens, and every caller sees the tree as if all its items had been made at once.
// The toolkit's tree measures an item's text once, when it first needs the item's size: at once when the
// item gets a state image (with a drawing context of its own for each item), else in the layout (one for
// all). So the items of a tag being expanded get their states after the layout has measured their texts.
#pragma once

#include "RotorNode/vectors/archiveitemdata.h"

#include <wx/treectrl.h>

#include <vector>

class wxArchiveTree : public wxTreeCtrl
{
public:
    wxArchiveTree(wxWindow* parent, wxWindowID id, long style);

    // tag (an item with wxTAGItemData) shows a button and keeps rows until its vectors are first needed.
    void KeepVectors(const wxTreeItemId& tag, std::vector<sArchiveRow> rows);
    // Whether tag keeps vectors that are no items yet.
    bool HasUnmadeVectors(const wxTreeItemId& tag) const;
    // Makes the items of tag's kept vectors: the time in the locale's form, the state's image, the input
    // range's state image and the background of the vector's type.
    void MakeVectors(const wxTreeItemId& tag);

    // Callers walking or counting children get them made first.
    unsigned int GetCount() const override;
    size_t GetChildrenCount(const wxTreeItemId& item, bool recursively = true) const override;
    wxTreeItemId GetFirstChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const override;
    wxTreeItemId GetLastChild(const wxTreeItemId& item) const override;
    // Kept vectors go with the children.
    void DeleteChildren(const wxTreeItemId& item) override;

protected:
    // The best size is an estimate from the last tag's last item: no reason to make that tag's items.
    wxSize DoGetBestSize() const override;
    // A vector item still waiting for its state gets its tag's states first.
    int DoGetItemState(const wxTreeItemId& item) const override;

private:
    // laterStates: the items' states wait in the tag's data until SetWaitingStates.
    void Make(const wxTreeItemId& tag, bool laterStates);
    // The states of tag's items that wait for them, once the layout has measured the items' texts.
    void SetWaitingStates(const wxTreeItemId& tag);
    // The items of every tag, for a caller that needs the whole tree.
    void MakeAll() const;
    void OnExpanding(wxTreeEvent& event);
    void OnExpanded(wxTreeEvent& event);
    void OnChar(wxKeyEvent& event);

    // While the base class estimates the best size, kept vectors stay rows.
    mutable bool m_estimating = false;

    wxDECLARE_EVENT_TABLE();
};
