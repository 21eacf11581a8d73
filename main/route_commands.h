// The main window's routes: the list of the current tree's routes, the machines of the focused route shown
// bold in the tree, creating, editing and deleting routes, adding and removing machines within the limits
// of the route's collector, the list's menu, and loading routes into their collector and unloading the
// default collector, with the rules that say when these commands are offered.
#pragma once

#include <wx/string.h>
#include <wx/treebase.h>

#include <functional>
#include <memory>
#include <set>

class wxContextMenuEvent;
class wxDbConfigFrame;
class wxDbRoutes;
class wxDbTree;
class wxDbVibro;
class wxListCtrl;
class wxMenu;
class wxTreeCtrl;
class wxWindow;

class wxRouteCommands
{
public:
    // Works in frame's routes list over frame's connection; owns the routes table for the frame's life.
    wxRouteCommands(wxDbConfigFrame& frame, wxListCtrl* list);
    ~wxRouteCommands();

    // The "Vibration" setting (default true): the routes pane is shown only while it is on.
    static bool IsListShown();
    // Load and unload (2003, 2004) are enabled only with the routes shown and a "Default collector".
    static bool IsTransferEnabled();

    // Lists the routes without machines and those with a machine in the current tree; the number of rows.
    int FillRoutes();
    // Writes row (replaced, or appended when row is the number of rows) from the routes table's current
    // row and its device. Always true.
    bool SetRouteRow(int row);
    // The list row that has the keyboard focus; -1 without one.
    long GetFocusedRoute() const;
    // The machines of the focused route, read again, and marked in the current tree.
    void MarkFocusedRoute();
    // Bold for item and the items below it whose node is a machine of the focused route.
    void MarkRouteMachines(wxTreeCtrl& tree, const wxTreeItemId& item);
    // Adds the machine of the current tree to the route of list row, or removes it; true when the change
    // was stored and committed. An addition past the collector's limits logs why and stores nothing.
    bool DoAdd_DelMechRoute(int machineId, int row, bool add);
    // What dragging item offers: a machine with points, or the machines directly below item, as IDs
    // joined by ","; empty for nothing to drag.
    wxString MakeDragText(wxTreeCtrl& tree, const wxTreeItemId& item);
    // Drags what MakeDragText offers for item of the current tree; returns after the drop.
    void DragMachines(const wxTreeItemId& item);
    // The selected machine of the current tree into the focused route, or out of it when it is bold there.
    void AddDelSelectedMachine();
    // The route dialog on a new route, stored with its device.
    void AddRoute();
    // The route dialog on the focused route.
    void EditRoute();
    // Asks first; the route's machines go with it.
    void DeleteRoute();
    // The list's menu, with the entries for a row when the click hit one; the entry that adds a machine
    // without points is disabled.
    std::unique_ptr<wxMenu> CreateRoutesMenu(bool rowHit);
    // Pops up CreateRoutesMenu at the point of event.
    void ShowRoutesMenu(const wxContextMenuEvent& event);

    // The selected routes into their collector, and the default collector's measurements into the
    // archives.
    void DoLoadDevice();
    void DoUnloadDevice();

    // Machine IDs of the focused route.
    const std::set<int>& GetRouteMachines() const { return m_routeMachines; }
    // Asks the user a yes-or-no question; deleting a route asks through it.
    using ConfirmFunction =
        std::function<bool(wxWindow* parent, const wxString& message, const wxString& caption)>;
    void SetRouteConfirmFunction(ConfirmFunction confirm) { m_confirmRoute = std::move(confirm); }

private:
    wxDbTree* GetCurrentTree() const;

    wxDbConfigFrame& m_frame;
    wxDbVibro* m_connection;
    wxListCtrl* m_routes;
    std::unique_ptr<wxDbRoutes> m_routs;
    std::set<int> m_routeMachines;
    ConfirmFunction m_confirmRoute;
};
