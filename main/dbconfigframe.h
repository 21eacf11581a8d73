// The main window: the ribbon of commands, the notebook of equipment trees, the canvas with the selected
// node's view, the information strip, the routes list and the status bar, over the program's connection;
// it keeps a remote server's connection alive and restores its layout from the configuration.
#pragma once

#include "wxCurva/advframe.h"

#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/treebase.h>

#include <functional>
#include <memory>
#include <set>

class wxContextMenuEvent;
class wxDbRoutes;
class wxDbTree;
class wxDbVibro;
class wxDbVibroImg;
class wxDbVibroNT;
class wxDbVibroTrees;
class wxHtmlHelpController;
class wxInfoBarGeneric;
class wxListCtrl;
class wxListEvent;
class wxMenu;
class wxPictWindow;
class wxRibbonBar;
class wxRibbonBarEvent;
class wxSettingsUI;
class wxStaticBitmap;
class wxStaticText;
class wxTreeCtrl;
class wxTreeEvent;

// The notebook of the trees: every page is a wxDbTree.
class wxAuiNotebookE : public wxAuiNotebook
{
public:
    using wxAuiNotebook::wxAuiNotebook;
};

// Window and command ids the main window, its panes and the windows that post to it share.
enum
{
    ID_MAIN_ICONS = 2000,
    ID_MAIN_IMAGES = 2001,
    ID_MAIN_ROUTE_LOAD = 2003,
    ID_MAIN_ROUTE_UNLOAD = 2004,
    ID_MAIN_LOGO = 2005,
    ID_MAIN_ROUTE_ADD = 2006,
    ID_MAIN_ROUTE_EDIT = 2007,
    ID_MAIN_ROUTE_DELETE = 2008,
    ID_MAIN_ROUTE_MACHINE = 2009,
    ID_MAIN_ROUTE_PRINT = 2010,
    ID_MAIN_SETTINGS = 2011,
    ID_MAIN_ACQSETS = 2012,
    ID_MAIN_ALARM_SETS = 2013,
    ID_MAIN_TEMPLATES = 2014,
    ID_MAIN_SELECT_PARENT = 2500,
    ID_MAIN_SELECT_CHILD = 2501,
    ID_MAIN_TREE_ADD = 3009,
    ID_MAIN_NODE_DOCUMENTS = 3027,
    ID_MAIN_RESTORE = 5000,
    ID_MAIN_BACKUP = 5003,
    ID_MAIN_HELP = 5009,
    ID_MAIN_KEEP_ALIVE = 5123,
    ID_MAIN_DATA_CHANGED = 10101,
    ID_MAIN_CHART_SETTINGS = 10999,
    ID_MAIN_EDIT_MODE = 20000,
    ID_MAIN_NOTEBOOK = 32001,
    ID_MAIN_ROUTES = 32002
};

class wxDbConfigFrame : public wxAdvFrame
{
public:
    // Builds the window over connection (not owned) without showing it; without equipment trees it logs the
    // error and destroys itself, and IsBuilt() answers false.
    wxDbConfigFrame(const wxString& title, wxDbVibro* connection);
    ~wxDbConfigFrame() override;

    bool IsBuilt() const { return m_built; }

    void ShowNode(int page);
    void LoadLayout();
    void SaveLayout();

    // The application settings page that 2011 and 10999 show; the program's start-up sets it.
    void SetSettingsPage(wxSettingsUI* page) { m_settingsPage = page; }
    wxHtmlHelpController* GetHelpController() const { return m_help.get(); }
    wxAuiNotebookE* GetNotebook() const { return m_notebook; }
    wxDbTree* GetCurrentTree() const;
    wxWindow* GetCanvas() const { return m_canvas; }
    wxWindow* GetCurrentView() const { return m_currentView; }
    wxPictWindow* GetSchemeView() const { return m_scheme; }
    wxListCtrl* GetRoutesList() const { return m_routes; }
    wxInfoBarGeneric* GetInfoBar() const { return m_infoBar; }
    wxAuiManager& GetPaneManager() { return m_manager; }
    wxDbVibro* GetConnection() const { return m_connection; }
    // Routes: the list of the current tree's routes, each row's item data its routs ID, and the machines of
    // the focused route, bold in the trees.
    // Lists the routes without machines and those with a machine in the current tree; the number of rows.
    int FillRoutes();
    // The bookmark tree of the selected page: deleted (refused for the last page and for a tree that holds
    // items) or renamed, each in a transaction of its own.
    void DoDelete();
    void DoRename();
    // Writes row (replaced, or appended when row is the number of rows) from the routes table's current
    // row and its device. Always true.
    bool SetRouteRow(int row);
    // Bold for item and the items below it whose node is a machine of the focused route.
    void MarkRouteMachines(wxTreeCtrl& tree, const wxTreeItemId& item);
    // Adds the machine of the current tree to the route of list row, or removes it; true when the change
    // was stored and committed. An addition past the collector's limits logs why and stores nothing.
    bool DoAdd_DelMechRoute(int machineId, int row, bool add);
    // What dragging item offers: a machine with points, or the machines directly below item, as IDs
    // joined by ","; empty for nothing to drag.
    wxString MakeDragText(wxTreeCtrl& tree, const wxTreeItemId& item);
    // The routes list's menu, with the entries for a row when the click hit one.
    std::unique_ptr<wxMenu> CreateRoutesMenu(bool rowHit);
    const std::set<int>& GetRouteMachines() const { return m_routeMachines; }
    wxDbRoutes* GetRoutesTable() const { return m_routs.get(); }
    // Asks the user a yes-or-no question; deleting a route asks through it.
    using ConfirmFunction =
        std::function<bool(wxWindow* parent, const wxString& message, const wxString& caption)>;
    void SetRouteConfirmFunction(ConfirmFunction confirm) { m_confirmRoute = std::move(confirm); }

    // Route transfer: the selected routes into their collector, and the default collector's measurements
    // into the archives.
    void DoLoadDevice();
    void DoUnloadDevice();

    // Reports (from templates of the report folder, shown in a report viewer): an item of tree with its
    // subtree, and the machines and points of a route.
    void MakeTreeReport(wxDbTree* tree, const wxTreeItemId& item);
    void MakeRouteReport(int routeId);

    // Whether the server text the connection reports names this machine, whose server needs no keep-alive.
    static bool IsLocalServer(const wxString& serverText);

    void OnKeepAlive(wxTimerEvent& event);
    void OnIdle(wxIdleEvent& event);

private:
    void BuildRibbon();
    void BuildPanes();
    void BuildStatusBar();
    bool AddTrees();
    // A page for the tree of the trees row that m_trees stands on, not selected; its index.
    size_t AddTreePage();
    wxString OkStateText() const;
    void ShowSettings(const wxString& category, int* result);
    // The target of a tree item or node command: the selected item (n = -1) or its child n.
    wxTreeItemId GetTargetItem(const wxCommandEvent& event) const;
    // Takes view out of the canvas: the scheme view writes its labels, is cleared and hidden; a node's panel
    // is destroyed.
    void LeaveView(wxWindow* view);

    void OnStatusClick(wxMouseEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnCanvasSize(wxSizeEvent& event);
    void OnLogoDClick(wxMouseEvent& event);

    void OnLoadRoute(wxCommandEvent& event);
    void OnUnloadDevice(wxCommandEvent& event);
    void OnBackup(wxCommandEvent& event);
    void OnRestore(wxCommandEvent& event);
    void OnAcquisitionSets(wxCommandEvent& event);
    void OnCollapseAll(wxCommandEvent& event);
    void OnExpandAll(wxCommandEvent& event);
    void OnNodeDocuments(wxCommandEvent& event);
    void OnIcons(wxCommandEvent& event);
    void OnImages(wxCommandEvent& event);
    void OnSettings(wxCommandEvent& event);
    void OnAbout(wxRibbonBarEvent& event);
    void OnHelpButton(wxCommandEvent& event);
    void OnHelp(wxHelpEvent& event);
    void OnEditMode(wxCommandEvent& event);
    void OnShowNode(wxCommandEvent& event);
    void OnSelectChild(wxCommandEvent& event);
    void OnSelectParent(wxCommandEvent& event);
    // Runs a tree operation on the target item of a forwarded command, when there is one.
    void ApplyToTarget(const wxCommandEvent& event,
                       const std::function<void(wxDbTree&, const wxTreeItemId&)>& operation);
    void OnInsertItem(wxCommandEvent& event);
    void OnDeepCopyItem(wxCommandEvent& event);
    void OnCopyItem(wxCommandEvent& event);
    void OnPasteItem(wxCommandEvent& event);
    void OnDeleteItem(wxCommandEvent& event);
    void OnEditItem(wxCommandEvent& event);
    void OnNodeCommand(wxCommandEvent& event);
    void OnDataChanged(wxCommandEvent& event);
    void OnChartSettings(wxCommandEvent& event);
    void OnTreeReport(wxCommandEvent& event);
    void OnNodeReport(wxCommandEvent& event);
    void OnPrintRoute(wxCommandEvent& event);
    void OnAlarmSets(wxCommandEvent& event);

    // Machine templates (dbconfigframe_templates.cpp).
    void OnTemplates(wxCommandEvent& event);

    // Bookmark trees (dbconfigframe_bookmarks.cpp): a new tree, and the delete and rename of the selected
    // page's tree.
    void OnAdd(wxCommandEvent& event);
    void OnDeleteTree(wxCommandEvent& event);
    void OnRenameTree(wxCommandEvent& event);
    // The list row that has the keyboard focus; -1 without one.
    long GetFocusedRoute() const;
    void OnRouteFocused(wxListEvent& event);
    void OnTreeBeginDrag(wxTreeEvent& event);
    void OnAddDelMachine(wxCommandEvent& event);
    void OnAddRoute(wxCommandEvent& event);
    void OnEditRoute(wxCommandEvent& event);
    void OnDeleteRoute(wxCommandEvent& event);
    void OnRoutesContextMenu(wxContextMenuEvent& event);

    wxDbVibro* m_connection;
    wxTimer m_keepAlive;
    wxAuiManager m_manager;
    wxAuiNotebookE* m_notebook = nullptr;
    wxPanel* m_canvas = nullptr;
    wxPanel* m_info = nullptr;
    wxStaticBitmap* m_picture = nullptr;
    wxStaticText* m_name = nullptr;
    wxStaticText* m_description = nullptr;
    wxStaticBitmap* m_logo = nullptr;
    wxWindow* m_currentView = nullptr;
    // The scheme of nodes without a view panel of their own; lives as long as the window.
    wxPictWindow* m_scheme = nullptr;
    wxListCtrl* m_routes = nullptr;
    wxInfoBarGeneric* m_infoBar = nullptr;
    wxRibbonBar* m_ribbon = nullptr;
    // The state of the edit-mode toggle 20000.
    bool m_editMode = false;
    wxPanel* m_managed = nullptr;
    std::unique_ptr<wxDbVibroTrees> m_trees;
    std::unique_ptr<wxDbVibroNT> m_nodetypes;
    std::unique_ptr<wxDbVibroImg> m_images;
    std::unique_ptr<wxDbRoutes> m_routs;
    // Machine IDs of the focused route.
    std::set<int> m_routeMachines;
    ConfirmFunction m_confirmRoute;
    std::unique_ptr<wxHtmlHelpController> m_help;
    wxSettingsUI* m_settingsPage = nullptr;
    bool m_built = false;

    wxDECLARE_EVENT_TABLE();
};
