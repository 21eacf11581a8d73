// The equipment tree: one bookmark tree of the plant database whose items own the node objects of the
// node-type plug-ins, with the generic node operations run in database transactions, the menus, the move
// by dragging, the roll-up of node states and the report rows.
#pragma once

#include "wxDbVibro/files/doc_opener.h"

#include <wx/timer.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>
#include <vector>

class wxDb;
class wxDbStatement;
class wxDbVibroImg;
class wxDbVibroNT;
class wxDbVibroTr;
class wxDbVibroTrees;
class wxHTMLMaps;
class wxImageListEx;
class wxMenu;
class wxScalarStatesMap;
class wxTreeNodeBase;

// Commands of the tree and of its menus.
enum
{
    ID_TREE_DELETE_TREE = 3010,
    ID_TREE_RENAME = 3011,
    ID_TREE_COLLAPSE_ALL = 3012,
    ID_TREE_EXPAND_ALL = 3013,
    ID_TREE_REPORT = 3014,
    ID_TREE_INSERT = 3018,
    ID_TREE_DEEP_COPY = 3019,
    ID_TREE_COPY = 3020,
    ID_TREE_PASTE = 3021,
    ID_TREE_DELETE = 3022,
    ID_TREE_EDIT = 3023,
    ID_TREE_EXPAND = 3024,
    ID_TREE_SHOW_NODE = 3025,
    ID_TREE_NODE_REPORT = 3026,
    ID_TREE_DOCUMENTS = 3027,
    ID_TREE_STATE_TIMER = 3029,
    // Posted by the tree once its state timer has refreshed the node states, for the views that show them.
    ID_TREE_STATES_REFRESHED = 3030,
    ID_NODE_COMMAND_FIRST = 10001,
    ID_NODE_COMMAND_LAST = 10101
};

// The state of a tree that keeps no states.
constexpr int TREE_STATE_NONE = 132;

class wxDbTree : public wxTreeCtrl
{
public:
    // Asks the user a yes-or-no question; the deletion asks through it.
    using ConfirmFunction =
        std::function<bool(wxWindow* parent, const wxString& message, const wxString& caption)>;

    // treesRow stands on the tree's row of table trees; nodetypes and images stay the caller's, treeTable
    // becomes the tree's. id is the tree's trees.ID, iconSize the edge of the item icons.
    wxDbTree(wxDbVibroTrees* treesRow, wxDbVibroNT* nodetypes, wxDbVibroImg* images,
             std::unique_ptr<wxDbVibroTr> treeTable, wxWindow* parent, wxWindowID id, int iconSize,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_NONE);
    ~wxDbTree() override;

    using wxTreeCtrl::InsertItem;

    // Inserting, deleting, pasting and moving nodes need access level 3 (deleting in the database) on the
    // tree's connection; below it each is refused with a logged error and changes nothing.
    // A new node under item (at the top without one) of a type the user chooses.
    bool InsertItem(const wxTreeItemId& item);
    bool EditItem(const wxTreeItemId& item);
    // The node of item and its subtree after the user confirmed.
    bool DeleteItem(const wxTreeItemId& item);
    void CopyItem(const wxTreeItemId& item);
    void DeepCopyItem(const wxTreeItemId& item);
    // The copy source's node (with its subtree for a deep copy) under target, at the top without one.
    bool PasteItem(const wxTreeItemId& target);
    // The move that a drop makes: item under target, stored at once.
    bool MoveItem(const wxTreeItemId& item, const wxTreeItemId& target);

    // Starts the state timer once in 10 ms (period of 0 or less) or every period ms; false for trees
    // without states.
    bool RefreshStates(int period);
    // The state of item after recomputing it and its subtree; TREE_STATE_NONE for trees without states.
    int UpdateStates(const wxTreeItemId& item);
    // The report rows of item and its subtree in group "1" of maps.
    void ReportItem(const wxTreeItemId& item, wxHTMLMaps& maps);

    // Ancestors of item, 0 for a top item, -1 for an invalid item.
    int GetItemDepth(const wxTreeItemId& item) const;
    // The first top item, invalid in an empty tree.
    wxTreeItemId GetTopItem() const;
    wxTreeItemId GetCurrentItem() const { return m_current; }
    bool HasStates() const { return m_hasStates; }
    // trees.Type of the tree.
    int GetTreeType() const { return m_type; }
    // The access level of the tree's connection, read at the first question (trees are made at start-up,
    // where no edit needs it).
    int GetAccessLevel() const;
    // Whether something was copied and not deleted since, in any tree.
    static bool HasCopySource();

    void SetConfirmFunction(ConfirmFunction confirm) { m_confirm = std::move(confirm); }
    // Starts the program for an opened document; the document lists of the tree open through it.
    void SetDocLauncher(wxDocLauncher launch) { m_launch = std::move(launch); }

private:
    // The rows of the tree by parent, read with one query.
    struct TreeRows;
    bool ReadTreeRows(TreeRows& rows);
    // Adds the items of the rows under the root, depth first without recursion: a chain of nodes as
    // long as the table can hold does not exhaust the stack.
    void FillItems(const TreeRows& rows);
    // Whether the account may change the tree's nodes; logs the refusal when not.
    bool MayChangeNodes() const;
    bool DeleteNodes(const wxTreeItemId& item);
    // 1 added (the new item in added), -1 left out, any other value a failure.
    int CopySubtree(const wxDbTree& sourceTree, const wxTreeItemId& sourceItem,
                    const wxTreeItemId& targetItem, bool deep, wxTreeItemId& added);
    void SetCopySource(const wxTreeItemId& item, bool deep);
    static void ClearCopySource();
    // Clears the copy source when it lies in tree.
    static void ForgetCopySourceOf(const wxDbTree* tree);
    // The reference node of a position under item for creating and pasting.
    int GetCreationReference(const wxTreeItemId& item) const;
    bool IsInSubtree(wxTreeItemId item, const wxTreeItemId& top) const;
    std::vector<wxTreeItemId> GetChildren(const wxTreeItemId& item) const;

    int GetIconIndex(unsigned iconId) const;
    wxIcon GetIconAt(int index) const;
    void ShowState(const wxTreeItemId& item, int state);
    // State images are set where the item is shown; in a branch not yet opened the image waits in the item's
    // data until the branch is first shown, since setting one makes the control measure the item at once.
    // Items take the empty state image 0 when they are first shown.
    bool IsBranchShown(const wxTreeItemId& item) const;
    int GetStateImage(const wxTreeItemId& item) const;
    void SetStateImage(const wxTreeItemId& item, int image);
    wxDb& Db() const;
    void SendToParent(wxCommandEvent& event);
    void PostToParent(int command);

    std::unique_ptr<wxMenu> CreateTreeMenu() const;
    std::unique_ptr<wxMenu> CreateItemMenu(const wxTreeItemId& item) const;

    void OnContextMenu(wxContextMenuEvent& event);
    void OnItemMenu(wxTreeEvent& event);
    void OnItemActivated(wxTreeEvent& event);
    void OnGetToolTip(wxTreeEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    void OnItemExpanding(wxTreeEvent& event);
    void OnInsert(wxCommandEvent& event);
    void OnDeepCopy(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnExpand(wxCommandEvent& event);
    void OnNodeReport(wxCommandEvent& event);
    void OnDocuments(wxCommandEvent& event);
    void OnNodeCommand(wxCommandEvent& event);
    void OnStateTimer(wxTimerEvent& event);

    std::unique_ptr<wxDbVibroTr> m_treeTable;
    wxDbVibroNT* m_nodetypes;
    wxDbVibroImg* m_images;
    // Shared by the trees of the connection while any of them shows them.
    std::shared_ptr<wxImageListEx> m_iconList;
    std::shared_ptr<wxImageListEx> m_stateList;
    bool m_hasStates;
    int m_type;
    // 0 until read.
    mutable int m_accessLevel = 0;
    std::unique_ptr<wxScalarStatesMap> m_states;
    wxTimer m_timer;
    wxTreeItemId m_current;
    bool m_busy = false;
    wxTreeItemId m_dragged;
    ConfirmFunction m_confirm;
    wxDocLauncher m_launch;

    wxDECLARE_EVENT_TABLE();
};
