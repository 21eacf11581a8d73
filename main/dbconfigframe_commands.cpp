// The main window's commands: its event table, the tree item and node commands it forwards to the current
// tree, navigation, the whole-tree walks, settings, help and about box, and the libraries. The handlers of
// the command groups are in dbconfigframe_groups.cpp.
#include "main/dbconfigframe.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "main/app_session.h"
#include "main/pictwindow.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/backup/db_backup.h"
#include "wxDbVibro/dialogs/acqset_list_dlg.h"
#include "wxDbVibro/dialogs/db_image_dlg.h"
#include "wxDbVibro/routes/db_acqset.h"
#include "wxDbVibro/ui/db_images.h"
#include "wxMsrConfig/dbtree.h"
#include "wxMsrConfig/tree_lookup.h"
#include "wxUtils/settingsui.h"

#include <wx/aboutdlg.h>
#include <wx/config.h>
#include <wx/html/helpctrl.h>
#include <wx/listctrl.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/utils.h>

#include <functional>

namespace
{
// Walks item's subtree depth first, handing every item that has children to visit before its children.
void WalkParents(wxTreeCtrl& tree, const wxTreeItemId& item,
                 const std::function<void(const wxTreeItemId&)>& visit)
{
    // A leaf ends the recursion here and is not handed to visit.
    if (!tree.ItemHasChildren(item))
        return;
    // The visit comes before the first child is fetched, so children that a visit adds under the
    // item are still walked. It also means a branch is opened or closed before the branches inside
    // it.
    visit(item);
    // Each level of the recursion needs a cookie of its own, since it holds the position in that
    // item's list of children.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie))
        WalkParents(tree, child, visit);
}

// Every item with children below the tree's hidden root, each top item's subtree in turn; false without a
// tree to walk.
bool WalkAllParents(wxTreeCtrl* tree, const std::function<void(const wxTreeItemId&)>& visit)
{
    // Covers both a null tree, when there is no current page, and a tree without a root. In either
    // case visit is not called.
    if (!tree || !tree->GetRootItem().IsOk())
        return false;
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = tree->GetRootItem();
    // The walk starts at the root's children, so visit never receives the hidden root, which
    // cannot be expanded or collapsed.
    for (wxTreeItemId top = tree->GetFirstChild(root, cookie); top.IsOk();
         top = tree->GetNextChild(root, cookie))
        WalkParents(*tree, top, visit);
    // True means there was a tree to walk, not that visit ran: a root without children, or with
    // leaves alone, gives true as well.
    return true;
}

// Finds a child by its position counted from 0, stepping through the siblings because the tree
// control offers no access by index. With children A, B and C, n = 2 compares 0, 1 and 2 and
// returns C, while n = 3 runs off the end and returns an invalid id.
wxTreeItemId ChildAt(const wxTreeCtrl& tree, const wxTreeItemId& item, int n)
{
    wxTreeItemIdValue cookie;
    int index = 0;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie))
        if (index++ == n)
            return child;
    return wxTreeItemId();
}
} // namespace

// Ribbon clicks and menu commands of one id run the same handler.
#define EVT_RIBBON_COMMAND(id, handler)                                                                      \
    wx__DECLARE_EVT1(wxEVT_RIBBONBUTTONBAR_CLICKED, id, wxCommandEventHandler(handler))

// clang-format off
wxBEGIN_EVENT_TABLE(wxDbConfigFrame, wxAdvFrame)
    EVT_RIBBON_COMMAND(ID_MAIN_TREE_ADD, wxDbConfigFrame::OnAdd)
    EVT_RIBBON_COMMAND(ID_TREE_DELETE_TREE, wxDbConfigFrame::OnDeleteTree)
    EVT_MENU(ID_TREE_DELETE_TREE, wxDbConfigFrame::OnDeleteTree)
    EVT_RIBBON_COMMAND(ID_TREE_RENAME, wxDbConfigFrame::OnRenameTree)
    EVT_MENU(ID_TREE_RENAME, wxDbConfigFrame::OnRenameTree)
    EVT_RIBBON_COMMAND(ID_TREE_COLLAPSE_ALL, wxDbConfigFrame::OnCollapseAll)
    EVT_MENU(ID_TREE_COLLAPSE_ALL, wxDbConfigFrame::OnCollapseAll)
    EVT_RIBBON_COMMAND(ID_TREE_EXPAND_ALL, wxDbConfigFrame::OnExpandAll)
    EVT_MENU(ID_TREE_EXPAND_ALL, wxDbConfigFrame::OnExpandAll)
    EVT_RIBBON_COMMAND(ID_TREE_REPORT, wxDbConfigFrame::OnTreeReport)
    EVT_MENU(ID_TREE_REPORT, wxDbConfigFrame::OnTreeReport)
    EVT_MENU(ID_TREE_NODE_REPORT, wxDbConfigFrame::OnNodeReport)
    EVT_MENU(ID_MAIN_NODE_DOCUMENTS, wxDbConfigFrame::OnNodeDocuments)
    EVT_RIBBON_COMMAND(ID_MAIN_BACKUP, wxDbConfigFrame::OnBackup)
    EVT_RIBBON_COMMAND(ID_MAIN_RESTORE, wxDbConfigFrame::OnRestore)
    EVT_RIBBON_COMMAND(ID_MAIN_ICONS, wxDbConfigFrame::OnIcons)
    EVT_RIBBON_COMMAND(ID_MAIN_IMAGES, wxDbConfigFrame::OnImages)
    EVT_RIBBON_COMMAND(ID_MAIN_SETTINGS, wxDbConfigFrame::OnSettings)
    EVT_RIBBON_COMMAND(ID_MAIN_ACQSETS, wxDbConfigFrame::OnAcquisitionSets)
    EVT_RIBBON_COMMAND(ID_MAIN_ALARM_SETS, wxDbConfigFrame::OnAlarmSets)
    EVT_RIBBON_COMMAND(ID_MAIN_TEMPLATES, wxDbConfigFrame::OnTemplates)
    EVT_RIBBONBAR_HELP_CLICK(wxID_ANY, wxDbConfigFrame::OnAbout)
    EVT_RIBBON_COMMAND(ID_MAIN_HELP, wxDbConfigFrame::OnHelpButton)
    EVT_MENU(ID_MAIN_HELP, wxDbConfigFrame::OnHelpButton)
    EVT_HELP(wxID_ANY, wxDbConfigFrame::OnHelp)
    EVT_RIBBON_COMMAND(ID_MAIN_EDIT_MODE, wxDbConfigFrame::OnEditMode)
    EVT_AUINOTEBOOK_PAGE_CHANGED(ID_MAIN_NOTEBOOK, wxDbConfigFrame::OnPageChanged)
    EVT_MENU(ID_TREE_SHOW_NODE, wxDbConfigFrame::OnShowNode)
    EVT_MENU(ID_TREE_STATES_REFRESHED, wxDbConfigFrame::OnStatesRefreshed)
    EVT_TREE_BEGIN_DRAG(wxID_ANY, wxDbConfigFrame::OnTreeBeginDrag)
    EVT_LIST_ITEM_FOCUSED(ID_MAIN_ROUTES, wxDbConfigFrame::OnRouteFocused)
    // A row double-clicked or entered loads the selected routes, as command 2003 does.
    wx__DECLARE_EVT1(wxEVT_LIST_ITEM_ACTIVATED, ID_MAIN_ROUTES, wxCommandEventHandler(wxDbConfigFrame::OnLoadRoute))
    EVT_MENU(ID_MAIN_ROUTE_MACHINE, wxDbConfigFrame::OnAddDelMachine)
    EVT_MENU(ID_MAIN_ROUTE_ADD, wxDbConfigFrame::OnAddRoute)
    EVT_MENU(ID_MAIN_ROUTE_EDIT, wxDbConfigFrame::OnEditRoute)
    EVT_MENU(ID_MAIN_ROUTE_DELETE, wxDbConfigFrame::OnDeleteRoute)
    EVT_MENU(ID_MAIN_ROUTE_LOAD, wxDbConfigFrame::OnLoadRoute)
    EVT_RIBBON_COMMAND(ID_MAIN_ROUTE_LOAD, wxDbConfigFrame::OnLoadRoute)
    EVT_RIBBON_COMMAND(ID_MAIN_ROUTE_UNLOAD, wxDbConfigFrame::OnUnloadDevice)
    EVT_MENU(ID_MAIN_ROUTE_PRINT, wxDbConfigFrame::OnPrintRoute)
    EVT_MENU(ID_MAIN_SELECT_CHILD, wxDbConfigFrame::OnSelectChild)
    EVT_MENU(ID_MAIN_SELECT_PARENT, wxDbConfigFrame::OnSelectParent)
    EVT_MENU(ID_TREE_INSERT, wxDbConfigFrame::OnInsertItem)
    EVT_MENU(ID_TREE_DEEP_COPY, wxDbConfigFrame::OnDeepCopyItem)
    EVT_MENU(ID_TREE_COPY, wxDbConfigFrame::OnCopyItem)
    EVT_MENU(ID_TREE_PASTE, wxDbConfigFrame::OnPasteItem)
    EVT_MENU(ID_TREE_DELETE, wxDbConfigFrame::OnDeleteItem)
    EVT_MENU(ID_TREE_EDIT, wxDbConfigFrame::OnEditItem)
    EVT_MENU_RANGE(ID_NODE_COMMAND_FIRST, ID_NODE_COMMAND_LAST - 1, wxDbConfigFrame::OnNodeCommand)
    EVT_MENU(ID_MAIN_DATA_CHANGED, wxDbConfigFrame::OnDataChanged)
    EVT_BUTTON(ID_MAIN_CHART_SETTINGS, wxDbConfigFrame::OnChartSettings)
    EVT_MENU(ID_MAIN_CHART_SETTINGS, wxDbConfigFrame::OnChartSettings)
    EVT_CLOSE(wxDbConfigFrame::OnClose)
    EVT_TIMER(ID_MAIN_KEEP_ALIVE, wxDbConfigFrame::OnKeepAlive)
    EVT_IDLE(wxDbConfigFrame::OnIdle)
wxEND_EVENT_TABLE()
// clang-format on

// Backup and restore report their success and failure themselves.
void wxDbConfigFrame::OnBackup(wxCommandEvent&)
{
    wxDbExport(m_connection, "KESTRON-Omnira", this);
}

void wxDbConfigFrame::OnRestore(wxCommandEvent&)
{
    wxDbImport(m_connection, "KESTRON-Omnira", this);
}

void wxDbConfigFrame::OnAcquisitionSets(wxCommandEvent&)
{
    // The table object lasts for this call alone, so the dialog must not keep the pointer once
    // ShowAcqsetsDialog has returned.
    wxDbVibroAcqset sets(m_connection->GetDb(), true);
    ShowAcqsetsDialog(&sets, this);
}

// The event's integer picks the target. With two children under the selected item, -1 gives the
// item itself, 0 the first child, 1 the second, and 2 or -2 an invalid id. A wxCommandEvent built
// in code holds 0 until SetInt is called, so a sender that means the selected item has to set -1
// explicitly.
wxTreeItemId wxDbConfigFrame::GetTargetItem(const wxCommandEvent& event) const
{
    wxDbTree* tree = GetCurrentTree();
    const wxTreeItemId item = tree ? tree->GetSelection() : wxTreeItemId();
    // Handles a missing tree and an empty selection together; past this line tree is not null.
    if (!item.IsOk())
        return wxTreeItemId();
    const int n = event.GetInt();
    if (n == -1)
        return item;
    return n >= 0 ? ChildAt(*tree, item, n) : wxTreeItemId();
}

// The operation runs before this method returns, so the lambdas given to it may capture local
// values and this. Without a target nothing runs and the user gets no message.
void wxDbConfigFrame::ApplyToTarget(const wxCommandEvent& event,
                                    const std::function<void(wxDbTree&, const wxTreeItemId&)>& operation)
{
    const wxTreeItemId target = GetTargetItem(event);
    // A valid target can come from the current tree alone, which is why the tree is dereferenced
    // without another check.
    if (target.IsOk())
        operation(*GetCurrentTree(), target);
}

// This handler and its neighbours for copying, pasting and editing differ just in the tree method
// they call; the choice between the selected item and one of its children is made in
// GetTargetItem.
void wxDbConfigFrame::OnInsertItem(wxCommandEvent& event)
{
    ApplyToTarget(event, [](wxDbTree& tree, const wxTreeItemId& item) { tree.InsertItem(item); });
}

void wxDbConfigFrame::OnDeepCopyItem(wxCommandEvent& event)
{
    ApplyToTarget(event, [](wxDbTree& tree, const wxTreeItemId& item) { tree.DeepCopyItem(item); });
}

void wxDbConfigFrame::OnCopyItem(wxCommandEvent& event)
{
    ApplyToTarget(event, [](wxDbTree& tree, const wxTreeItemId& item) { tree.CopyItem(item); });
}

void wxDbConfigFrame::OnPasteItem(wxCommandEvent& event)
{
    ApplyToTarget(event, [](wxDbTree& tree, const wxTreeItemId& item) { tree.PasteItem(item); });
}

void wxDbConfigFrame::OnDeleteItem(wxCommandEvent& event)
{
    // Kept for after the deletion, when the number can no longer be resolved to the deleted item.
    // For a child it is also the index of the scheme's indicator: with 2, the third child is
    // deleted and then indicator 2. With -1 the selected node itself goes and no indicator is
    // removed.
    const int child = event.GetInt();
    ApplyToTarget(event,
                  [this, child](wxDbTree& tree, const wxTreeItemId& item)
                  {
                      // Read before the deletion, so that the comparison below can tell whether
                      // the selection moved.
                      const wxTreeItemId shown = tree.GetSelection();
                      // When the deletion moved the selection, the scheme already shows the new node.
                      wxPictWindow* scheme = GetSchemeView();
                      // DeleteItem has to stay first in this condition: it does the work, the
                      // other tests matter only if it succeeded, and the second GetSelection()
                      // must see the tree as the deletion left it.
                      if (tree.DeleteItem(item) && child >= 0 && m_currentView == scheme &&
                          tree.GetSelection() == shown)
                          scheme->DeleteIndicator(child);
                  });
}

void wxDbConfigFrame::OnEditItem(wxCommandEvent& event)
{
    ApplyToTarget(event, [](wxDbTree& tree, const wxTreeItemId& item) { tree.EditItem(item); });
}

void wxDbConfigFrame::OnNodeCommand(wxCommandEvent& event)
{
    // The event table's range includes both of its ends, so ID_NODE_COMMAND_LAST itself does not
    // arrive here.
    const int id = event.GetId();
    ApplyToTarget(event,
                  [id](wxDbTree& tree, const wxTreeItemId& item)
                  {
                      // An item without a node is passed over. Otherwise the node interprets the
                      // id itself, so a new node command needs no change in this handler as long
                      // as its id lies within the range.
                      if (wxTreeNodeBase* node = GetItemNode(tree, item))
                          node->OnContextMenuCommand(&tree, id);
                  });
}

void wxDbConfigFrame::OnNodeDocuments(wxCommandEvent& event)
{
    // QueueEvent takes ownership of a heap object, hence the clone, and the tree gets it after
    // this handler has returned. The tree must handle the command without skipping it, because a
    // skipped command event would climb back to this window and be queued again.
    if (wxDbTree* tree = GetCurrentTree())
        tree->GetEventHandler()->QueueEvent(event.Clone());
}

void wxDbConfigFrame::OnStatesRefreshed(wxCommandEvent& event)
{
    // A tree on a background page may refresh too, but its states do not belong to the node on the
    // canvas. The comparison relies on the sender having set itself as the event's object.
    if (m_currentView == GetSchemeView() && event.GetEventObject() == GetCurrentTree())
        GetSchemeView()->Update();
}

void wxDbConfigFrame::OnShowNode(wxCommandEvent&)
{
    ShowNode(m_notebook->GetSelection());
}

void wxDbConfigFrame::OnDataChanged(wxCommandEvent&)
{
    // Just the current page's tree is refreshed. The scheme is not touched here, since its labels
    // are updated in OnStatesRefreshed once the tree reports that its states are new.
    if (wxDbTree* tree = GetCurrentTree())
        tree->RefreshStates(0);
}

void wxDbConfigFrame::OnSelectParent(wxCommandEvent&)
{
    wxDbTree* tree = GetCurrentTree();
    const wxTreeItemId item = tree ? tree->GetSelection() : wxTreeItemId();
    if (!item.IsOk())
        return;
    const wxTreeItemId parent = tree->GetItemParent(item);
    // The tree's own root is hidden: a top item has no parent to show.
    if (parent.IsOk() && parent != tree->GetRootItem())
        tree->SelectItem(parent);
}

void wxDbConfigFrame::OnSelectChild(wxCommandEvent& event)
{
    wxDbTree* tree = GetCurrentTree();
    const wxTreeItemId item = tree ? tree->GetSelection() : wxTreeItemId();
    // A negative number moves nowhere here, unlike in GetTargetItem, where -1 stands for the
    // selected item.
    if (!item.IsOk() || event.GetInt() < 0)
        return;
    // A number past the last child gives an invalid id, and the selection stays where it was.
    const wxTreeItemId child = ChildAt(*tree, item, event.GetInt());
    if (child.IsOk())
        tree->SelectItem(child);
}

void wxDbConfigFrame::OnExpandAll(wxCommandEvent&)
{
    wxDbTree* tree = GetCurrentTree();
    // The lambda may capture a null tree, because WalkAllParents returns before calling it in that
    // case.
    WalkAllParents(tree,
                   [tree](const wxTreeItemId& item)
                   {
                       if (!tree->IsExpanded(item))
                           tree->Expand(item);
                   });
}

void wxDbConfigFrame::OnCollapseAll(wxCommandEvent&)
{
    wxDbTree* tree = GetCurrentTree();
    if (!WalkAllParents(tree,
                        [tree](const wxTreeItemId& item)
                        {
                            // Branches inside an already closed parent are closed as well;
                            // otherwise they would appear open when the parent is next expanded.
                            if (tree->IsExpanded(item))
                                tree->Collapse(item);
                        }))
        return;
    // Collapsing a branch can move the selection from a hidden item to its ancestor, so the view
    // is shown again for the current page. The early return above skips this when there was no
    // tree to walk.
    ShowNode(m_notebook->GetSelection());
}

void wxDbConfigFrame::ShowSettings(const wxString& category, int* result)
{
    // Without a page, result is left untouched, so a caller that reads it must give it a value
    // first.
    if (!m_settingsPage)
        return;
    // The page's dialog belongs to the page, which outlives this window: made a child of the window it
    // would go with the window's children, and the page would delete it a second time.
    const int answer = m_settingsPage->ShowDialog(nullptr, wxConfigBase::Get(), category);
    if (result)
        *result = answer;
}

void wxDbConfigFrame::OnSettings(wxCommandEvent&)
{
    ShowSettings(wxString(), nullptr);
}

void wxDbConfigFrame::OnChartSettings(wxCommandEvent& event)
{
    // This value stands when no settings page is set, so the sender sees a cancelled dialog.
    int result = wxID_CANCEL;
    ShowSettings(_("Charts"), &result);
    // The answer goes back inside the event: a sender that used ProcessEvent can read it with
    // GetInt(), while one that queued the event cannot.
    event.SetInt(result);
}

void wxDbConfigFrame::OnHelpButton(wxCommandEvent&)
{
    m_help->DisplayContents();
}

void wxDbConfigFrame::OnHelp(wxHelpEvent& event)
{
    // Zero stands for no particular section and opens the contents; it is also what an event holds
    // when its sender set nothing. A value of 12 would open section 12.
    const long section = event.GetExtraLong();
    if (section != 0)
        m_help->DisplaySection(static_cast<int>(section));
    else
        m_help->DisplayContents();
}

void wxDbConfigFrame::OnAbout(wxRibbonBarEvent&)
{
    wxAboutDialogInfo info;
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this)))
        info.SetIcon(top->GetIcon());
    info.SetName("KESTRON-Omnira");
    info.SetVersion(kVersion);
    info.SetWebSite(_("https://www.kestron.example/"), "KESTRON");
    info.SetCopyright("(C) KESTRON");
    // The sum runs from left to right and needs a wxString on one side of every plus, so the
    // translated text near the front must stay there: two bare literals cannot be added. The bit
    // count comes from the pointer size, 8 bytes giving 64.
    info.SetDescription(
        "\n" + _("Software KESTRON-Omnira") + "\n\n" + _("Support") + ": support@kestron.example\n" +
        "Credits: the wxWidgets, GSL and MariaDB projects\n\n" + "Based on " + wxVERSION_STRING + ", " +
        wxString::Format("%d", static_cast<int>(8 * sizeof(void*))) + "-bit (wchar_t," + " GCC " +
        __VERSION__ + ")\n" + wxGetOsDescription());
    wxAboutBox(info, this);
}

void wxDbConfigFrame::OnIcons(wxCommandEvent&)
{
    // The selection works on a table object of its own, not on m_images. OnImages differs from
    // this handler just in the last argument.
    wxDbVibroImg images(m_connection->GetDb(), true);
    SelectImageFromDb(images, this, true);
}

void wxDbConfigFrame::OnImages(wxCommandEvent&)
{
    wxDbVibroImg images(m_connection->GetDb(), true);
    SelectImageFromDb(images, this, false);
}
