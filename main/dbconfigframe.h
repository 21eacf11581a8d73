// The main window: the ribbon of commands, the notebook of equipment trees, the canvas with the selected
// node's view, the information strip, the routes list and the status bar, over the program's connection;
// it keeps a remote server's connection alive and restores its layout from the configuration. The commands
// of routes, bookmarks, reports, alarm sets, the scheme and templates are groups of their own
// (route_commands.h and its neighbours): the window's handlers forward to them.
#pragma once

#include "wxCurva/windows/advframe.h"

#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/treebase.h>

#include <functional>
#include <memory>

class wxAlarmSetCommands;
class wxBookmarkCommands;
class wxContextMenuEvent;
class wxDbTree;
class wxDbVibro;
class wxDbVibroImg;
class wxDbVibroNT;
class wxDbVibroTrees;
class wxHtmlHelpController;
class wxInfoBarGeneric;
class wxListCtrl;
class wxListEvent;
class wxPictWindow;
class wxReportCommands;
class wxRibbonBar;
class wxRibbonBarEvent;
class wxRouteCommands;
class wxSchemeCommands;
class wxSettingsUI;
class wxStaticBitmap;
class wxStaticText;
class wxTemplateCommands;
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
    wxPictWindow* GetSchemeView() const;
    wxListCtrl* GetRoutesList() const { return m_routes; }
    wxInfoBarGeneric* GetInfoBar() const { return m_infoBar; }
    wxAuiManager& GetPaneManager() { return m_manager; }
    wxDbVibro* GetConnection() const { return m_connection; }
    wxDbVibroTrees* GetTreesTable() const { return m_trees.get(); }
    // A page for the tree of the trees row that the trees table stands on, not selected; its index.
    size_t AddTreePage();
    // The target of a tree item or node command: the selected item (n = -1) or its child n.
    wxTreeItemId GetTargetItem(const wxCommandEvent& event) const;

    // The routes group, made with the panes and living as long as the window: the reports and the tests
    // reach the focused route's machines and the list's menu through it.
    wxRouteCommands& GetRouteCommands() const { return *m_routeCommands; }

    // The operations the drop target and the tests call, forwarded to the command groups.
    // Routes (wxRouteCommands).
    int FillRoutes();
    bool SetRouteRow(int row);
    void MarkRouteMachines(wxTreeCtrl& tree, const wxTreeItemId& item);
    bool DoAdd_DelMechRoute(int machineId, int row, bool add);
    void DoLoadDevice();
    void DoUnloadDevice();
    // Bookmark trees (wxBookmarkCommands).
    void DoDelete();
    void DoRename();
    // Reports (wxReportCommands).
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
    wxString OkStateText() const;
    // At the first start (no stored layout): the tree and routes panes as wide as their content, the
    // routes' columns as wide as their texts.
    void FitPanesToContent();
    void ShowSettings(const wxString& category, int* result);

    void OnStatusClick(wxMouseEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnCanvasSize(wxSizeEvent& event);
    void OnLogoDClick(wxMouseEvent& event);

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
    void OnShowNode(wxCommandEvent& event);
    // The scheme's labels take the states the current tree has just refreshed.
    void OnStatesRefreshed(wxCommandEvent& event);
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

    // Handlers of the command groups (dbconfigframe_groups.cpp), each forwarding to its group.
    // Routes and their transfer.
    void OnRouteFocused(wxListEvent& event);
    void OnTreeBeginDrag(wxTreeEvent& event);
    void OnAddDelMachine(wxCommandEvent& event);
    void OnAddRoute(wxCommandEvent& event);
    void OnEditRoute(wxCommandEvent& event);
    void OnDeleteRoute(wxCommandEvent& event);
    void OnRoutesContextMenu(wxContextMenuEvent& event);
    void OnLoadRoute(wxCommandEvent& event);
    void OnUnloadDevice(wxCommandEvent& event);
    // Bookmark trees.
    void OnAdd(wxCommandEvent& event);
    void OnDeleteTree(wxCommandEvent& event);
    void OnRenameTree(wxCommandEvent& event);
    // Reports.
    void OnTreeReport(wxCommandEvent& event);
    void OnNodeReport(wxCommandEvent& event);
    void OnPrintRoute(wxCommandEvent& event);
    // Alarm sets, the scheme's edit mode and machine templates.
    void OnAlarmSets(wxCommandEvent& event);
    void OnEditMode(wxCommandEvent& event);
    void OnTemplates(wxCommandEvent& event);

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
    wxListCtrl* m_routes = nullptr;
    wxInfoBarGeneric* m_infoBar = nullptr;
    wxRibbonBar* m_ribbon = nullptr;
    wxPanel* m_managed = nullptr;
    std::unique_ptr<wxDbVibroTrees> m_trees;
    std::unique_ptr<wxDbVibroNT> m_nodetypes;
    std::unique_ptr<wxDbVibroImg> m_images;
    std::unique_ptr<wxRouteCommands> m_routeCommands;
    std::unique_ptr<wxBookmarkCommands> m_bookmarkCommands;
    std::unique_ptr<wxReportCommands> m_reportCommands;
    std::unique_ptr<wxAlarmSetCommands> m_alarmSetCommands;
    std::unique_ptr<wxSchemeCommands> m_schemeCommands;
    std::unique_ptr<wxTemplateCommands> m_templateCommands;
    std::unique_ptr<wxHtmlHelpController> m_help;
    wxSettingsUI* m_settingsPage = nullptr;
    bool m_built = false;

    wxDECLARE_EVENT_TABLE();
};
