// wxRouteCommands: the list of the current tree's routes, the machines of the focused route shown bold in
// the tree, creating, editing and deleting routes, and adding and removing machines within the limits of
// the route's collector, from the list's menu or by dragging tree items onto the list.
#include "main/route_commands.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "devices/route/devicem_factory.h"
#include "main/dbconfigframe.h"
#include "main/route_dlg.h"
#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxMsrConfig/dbtree.h"
#include "wxMsrConfig/tree_lookup.h"
#include "wxUtils/resource_bitmap.h"
#include "wxUtils/settingsui.h"

#include <wx/dnd.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <vector>

namespace
{
// The next routs row with its device row. false at the end; a row whose device cannot be read comes with
// hasDevice false, so that a walk can pass over it instead of ending there.
bool NextRouteRow(wxDbRoutes& routes, bool& hasDevice)
{
    // The qualified call runs the base table's fetch and not an override in wxDbRoutes, so the
    // result tells only whether there was another row. The device is looked up separately.
    if (!routes.wxDbTable::GetNext())
        return false;
    hasDevice = routes.GetDevice() && routes.GetDevice()->Find(routes.dev_id);
    return true;
}

// The route of id with its device row into the table's buffers.
bool ReadRoute(wxDbRoutes& routes, SQLUINTEGER id)
{
    routes.SetWhereClause("ID=?", wxDbParams().AddULong(id));
    const bool read = routes.Query() && routes.GetNext();
    // m_routs is shared by the other methods, so the filter is removed even when the read failed.
    routes.SetWhereClause(wxString());
    return read;
}

// The machine of id with its points.
bool ReadMachine(wxDbMechanism& machine, SQLUINTEGER id)
{
    machine.SetWhereClause("ID=?", wxDbParams().AddULong(id));
    return machine.Query() && machine.GetNext();
}

// Two values for two placeholders, bound in this order. FillRoutes also uses it, with a tree ID in
// second place.
wxDbParams RouteMachine(SQLUINTEGER routeId, SQLUINTEGER machineId)
{
    return wxDbParams().AddULong(routeId).AddULong(machineId);
}

bool AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption)
{
    // wxMessageBox answers with wxYES, not with the wxID_YES of a dialog's ShowModal.
    return wxMessageBox(message, caption, wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}
} // namespace

// m_routs is the one routes table for listing, creating, editing and deleting, and its buffers
// hold whichever route was handled last. Tables that are written to are opened with true as the
// last argument, those only read with false.
wxRouteCommands::wxRouteCommands(wxDbConfigFrame& frame, wxListCtrl* list)
    : m_frame(frame), m_connection(frame.GetConnection()), m_routes(list),
      m_routs(std::make_unique<wxDbRoutes>(frame.GetConnection()->GetDb(), true))
{
}

// Defined here, where wxDbRoutes is a complete type, as the unique_ptr needs for deleting it.
wxRouteCommands::~wxRouteCommands() = default;

bool wxRouteCommands::IsListShown()
{
    return wxSettingsUI::GetBool("Vibration", true);
}

bool wxRouteCommands::IsTransferEnabled()
{
    // A missing collector setting reads as 0 and so disables the transfer.
    return IsListShown() && wxSettingsUI::GetLong("Default collector", 0) != 0;
}

wxDbTree* wxRouteCommands::GetCurrentTree() const
{
    return m_frame.GetCurrentTree();
}

long wxRouteCommands::GetFocusedRoute() const
{
    // The search begins before the first row and gives -1 when no row has the focus, which callers
    // test as row < 0.
    return m_routes->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
}

// Rebuilds the list for the current tree and returns the number of rows, 0 without a loaded tree.
int wxRouteCommands::FillRoutes()
{
    m_routes->DeleteAllItems();
    wxDbTree* tree = GetCurrentTree();
    if (!tree || !tree->GetRootItem().IsOk())
        return 0;
    // The tree's own root is hidden and has no node: the tree's ID is the one it read its rows by.
    const SQLUINTEGER treeId = static_cast<SQLUINTEGER>(tree->GetId());
    wxDb* db = m_connection->GetDb();
    // A table of its own for the counts, because m_routs is still being walked while they run.
    wxDbRouteMechs machines(db, false);
    int rows = 0;
    m_routs->SetWhereClause(wxString());
    m_routs->SetOrderByClause(wxString());
    if (m_routs->Query())
    {
        bool hasDevice = false;
        while (NextRouteRow(*m_routs, hasDevice))
        {
            if (!hasDevice)
                continue;
            // A route is listed when it has no machines yet or at least one in this tree. One with
            // three machines, all in another tree, fails both counts and is left out, while an
            // empty route appears under each tree and can be given machines there.
            const bool listed =
                machines.Count("rout_id=?", wxDbParams().AddULong(m_routs->ID)) == 0 ||
                machines.Count("rout_id=? AND mech_id in (select ID from treetable where TreeID=?)",
                               RouteMachine(m_routs->ID, treeId)) > 0;
            // The number rises only for listed routes, so skipped ones leave no gap in the rows.
            if (listed)
                SetRouteRow(rows++);
        }
    }
    db->CommitTrans();
    return rows;
}

// Writes the route now in m_routs's buffers to a row, so the caller must have read or inserted it
// first. A row below the item count is overwritten, as after editing; a row equal to the count is
// appended, as after creating.
bool wxRouteCommands::SetRouteRow(int row)
{
    const wxString number = wxString::Format("%d", row + 1);
    if (row < m_routes->GetItemCount())
        m_routes->SetItem(row, 0, number);
    else
        m_routes->InsertItem(row, number);
    m_routes->SetItem(row, 1, m_routs->GetShortName());
    const wxDbDeviceM* device = m_routs->GetDevice();
    m_routes->SetItem(row, 2, device ? device->GetShortName() : wxString());
    m_routes->SetItem(row, 3, m_routs->GetLongName());
    // The other methods find the route of a row through this ID, so a row without it could not be
    // edited, deleted or given machines.
    m_routes->SetItemData(row, static_cast<long>(m_routs->ID));
    return true;
}

void wxRouteCommands::MarkFocusedRoute()
{
    // Emptied first, so that without a focused route the walk below takes the bold from the whole
    // tree.
    m_routeMachines.clear();
    const long row = GetFocusedRoute();
    wxDb* db = m_connection->GetDb();
    if (row >= 0)
    {
        wxDbRouteMechs machines(db, false);
        machines.SetWhereClause("rout_id=?",
                                wxDbParams().AddULong(static_cast<SQLUINTEGER>(m_routes->GetItemData(row))));
        if (machines.Query())
        {
            while (machines.GetNext())
                m_routeMachines.insert(static_cast<int>(machines.mech_id));
        }
        db->CommitTrans();
    }
    wxDbTree* tree = GetCurrentTree();
    // The set must be complete by now, since the marking reads nothing else.
    if (tree && tree->GetRootItem().IsOk())
        MarkRouteMachines(*tree, tree->GetRootItem());
}

void wxRouteCommands::MarkRouteMachines(wxTreeCtrl& tree, const wxTreeItemId& item)
{
    // Without recursion, as the tree's own walks: a chain of items as deep as a tree can hold.
    std::vector<wxTreeItemId> pending{item};
    while (!pending.empty())
    {
        const wxTreeItemId at = pending.back();
        pending.pop_back();
        const wxTreeNodeBase* node = GetItemNode(tree, at);
        // Set for each item, with false too, which clears the marks of the route focused before.
        // An item without a node, such as the hidden root, is not bold, but its children are still
        // visited.
        tree.SetItemBold(at, node && m_routeMachines.count(static_cast<int>(node->m_treeRow->ID)) != 0);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree.GetFirstChild(at, cookie); child.IsOk();
             child = tree.GetNextChild(at, cookie))
            pending.push_back(child);
    }
}

// Adds the machine to the route of a list row or removes it, and returns true only after the
// commit. Once the database has been used, each refusal rolls back. The tree's bold marks and
// m_routeMachines change only after the database accepted the change.
bool wxRouteCommands::DoAdd_DelMechRoute(int machineId, int row, bool add)
{
    wxDbTree* tree = GetCurrentTree();
    if (!tree || machineId <= 0 || row < 0 || row >= m_routes->GetItemCount())
        return false;
    // The machine must lie in the current tree, whose item gets or loses the bold mark.
    const wxTreeItemId item = FindItemById(*tree, machineId, wxTreeItemId());
    if (!item.IsOk())
        return false;
    wxDb* db = m_connection->GetDb();
    const auto routeId = static_cast<SQLUINTEGER>(m_routes->GetItemData(row));
    const auto mechId = static_cast<SQLUINTEGER>(machineId);
    const wxString routeMachine = "rout_id=? AND mech_id=?";
    wxDbRouteMechs machines(db, true);

    if (!add)
    {
        if (!machines.DeleteWhere(routeMachine, RouteMachine(routeId, mechId)))
        {
            db->RollbackTrans();
            return false;
        }
        tree->SetItemBold(item, false);
        m_routeMachines.erase(machineId);
        db->CommitTrans();
        return true;
    }

    wxDbMechanism machine(db, "machinery", false);
    // A machine already in the route is refused, which prevents a second row for the same pair.
    if (machines.Count(routeMachine, RouteMachine(routeId, mechId)) > 0 || !ReadMachine(machine, mechId))
    {
        db->RollbackTrans();
        return false;
    }
    // Kept now, because the loop below reads the route's other machines into the same object.
    const int adding = machine.GetMeasureCount();

    std::vector<SQLUINTEGER> inRoute;
    machines.SetWhereClause("rout_id=?", wxDbParams().AddULong(routeId));
    if (machines.Query())
    {
        while (machines.GetNext())
            inRoute.push_back(machines.mech_id);
    }
    int existing = 0;
    // A machine that cannot be read adds nothing to the sum. Machines with 40 and 50 measures give
    // 90.
    for (SQLUINTEGER id : inRoute)
        existing += ReadMachine(machine, id) ? machine.GetMeasureCount() : 0;

    // A successful read includes the device row, which the dereference of GetDevice below relies
    // on. The reference belongs to m_routs, so the route must not be read anew while it is in use.
    if (!ReadRoute(*m_routs, routeId))
    {
        db->RollbackTrans();
        return false;
    }
    bool added = false;
    {
        const wxDbDeviceM& device = *m_routs->GetDevice();
        // The collector's plugin knows the limits, so nothing can be added without it. It is held
        // only until the end of this block.
        const wxDeviceMLoaded collector(device.GetPluginFileName().utf8_string());
        if (!collector)
        {
            wxLogWarning(_("The collector \"%s\" is not loaded: \"%s\": %s"), device.GetLongName(),
                         device.GetPluginFileName(), collector.GetError());
            db->RollbackTrans();
            return false;
        }
        const int machineLimit = collector->GetMaxMachinePoints();
        const int routeLimit = collector->GetMaxPoints();
        // Both limits are inclusive. With a route limit of 100 and 90 existing, adding 10 passes
        // and adding 11 is refused. A refusal leaves added false and ends in the rollback below.
        if (adding > machineLimit)
            wxLogError(_("Too many points for the machine!!!\nMax available: %d\nAdding: %d"), machineLimit,
                       adding);
        else if (existing + adding > routeLimit)
            wxLogError(_("Too many points for the route!!!\nMax available: %d\nExists: %d\nAdding: %d"),
                       routeLimit, existing, adding);
        else
        {
            // The buffers still hold the last row of the walk above.
            machines.ClearMemberVars();
            machines.rout_id = routeId;
            machines.mech_id = mechId;
            added = machines.Insert() == wxDB_SUCCESS;
        }
    }
    if (!added)
    {
        db->RollbackTrans();
        return false;
    }
    // m_routeMachines and the bold marks describe the focused route only; an addition to another
    // row must not show in the tree.
    if (row == GetFocusedRoute())
    {
        tree->SetItemBold(item, true);
        m_routeMachines.insert(machineId);
    }
    db->CommitTrans();
    return true;
}

// Gives the IDs to drag as text joined by commas, such as "12,15". A machine gives its own ID; any
// other node gives those of the machines directly below it, not of deeper ones. Empty text means
// there is nothing to drag.
wxString wxRouteCommands::MakeDragText(wxTreeCtrl& tree, const wxTreeItemId& item)
{
    wxTreeNodeBase* node = GetItemNode(tree, item);
    if (!node)
        return wxString();
    wxString text;
    if (node->IsMachinery())
    {
        wxDbMechanism machine(m_connection->GetDb(), "machinery", false);
        // A machine dragged by itself must be readable and have at least one point.
        if (ReadMachine(machine, node->m_treeRow->ID) && machine.GetPointCount() > 0)
            text = wxString::Format("%u", node->m_treeRow->ID);
        m_connection->GetDb()->CommitTrans();
        return text;
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie))
    {
        wxTreeNodeBase* childNode = GetItemNode(tree, child);
        if (!childNode || !childNode->IsMachinery())
            continue;
        if (!text.empty())
            text += ",";
        text += wxString::Format("%u", childNode->m_treeRow->ID);
    }
    return text;
}

void wxRouteCommands::DragMachines(const wxTreeItemId& item)
{
    wxDbTree* tree = GetCurrentTree();
    if (!tree)
        return;
    const wxString text = MakeDragText(*tree, item);
    if (text.empty())
        return;
    // Modal: the drop on the list has stored its machines when this returns.
    wxTextDataObject data(text);
    // The source refers to the data object without copying it, so data has to live until the drag
    // ends.
    wxDropSource source(data, &m_frame);
    source.DoDragDrop(wxDrag_CopyOnly);
}

// Toggles the selected machine in the focused route.
void wxRouteCommands::AddDelSelectedMachine()
{
    wxDbTree* tree = GetCurrentTree();
    const wxTreeItemId item = tree ? tree->GetSelection() : wxTreeItemId();
    wxTreeNodeBase* node = item.IsOk() ? GetItemNode(*tree, item) : nullptr;
    const long row = GetFocusedRoute();
    if (!node || !node->IsMachinery() || row < 0)
        return;
    // The bold mark tells whether the machine is in the route: bold removes it, plain adds it. The
    // tree must therefore have been marked for the focused route before.
    DoAdd_DelMechRoute(static_cast<int>(node->m_treeRow->ID), static_cast<int>(row), !tree->IsBold(item));
}

void wxRouteCommands::AddRoute()
{
    // Clears what the last route left in the buffers, since the dialog works on m_routs itself.
    m_routs->ClearMemberVars();
    wxRouteDlg dialog(m_routs.get(), &m_frame);
    wxDb* db = m_connection->GetDb();
    if (dialog.ShowModal() != wxID_OK)
    {
        db->RollbackTrans();
        return;
    }
    // Insert succeeds only when the new route's device row reads back as well.
    if (m_routs->Insert() != wxDB_SUCCESS)
    {
        db->RollbackTrans();
        wxLogError("%s", _("The route was not created: its device cannot be read."));
        return;
    }
    // The database gives the ID at the insert. It has to be in the buffers before SetRouteRow
    // stores it with the row.
    m_routs->ID = GetLastInsertedId(m_routs.get());
    // Appends the row: with four rows the index is 4 and the number shown is 5.
    SetRouteRow(m_routes->GetItemCount());
    db->CommitTrans();
}

void wxRouteCommands::EditRoute()
{
    const long row = GetFocusedRoute();
    if (m_routes->GetItemCount() == 0 || row < 0)
        return;
    wxDb* db = m_connection->GetDb();
    // Read again so that the dialog starts from the stored values and Update writes to this route,
    // whichever one the buffers held before.
    if (!ReadRoute(*m_routs, static_cast<SQLUINTEGER>(m_routes->GetItemData(row))))
    {
        db->RollbackTrans();
        return;
    }
    wxRouteDlg dialog(m_routs.get(), &m_frame);
    // Whatever a cancelled dialog leaves in m_routs does no harm, as the next method to use the
    // buffers reads or clears them first.
    if (dialog.ShowModal() != wxID_OK)
    {
        db->RollbackTrans();
        return;
    }
    if (!m_routs->Update())
    {
        db->RollbackTrans();
        wxLogError("%s", _("The route was not changed."));
        return;
    }
    SetRouteRow(static_cast<int>(row));
    db->CommitTrans();
}

void wxRouteCommands::DeleteRoute()
{
    const long row = GetFocusedRoute();
    if (m_routes->GetItemCount() == 0 || row < 0)
        return;
    const wxString question = _("This will delete the route!\n") + _("Are You sure?");
    const wxString caption = _("Confirm deleting");
    // A function in m_confirmRoute takes the place of the message box.
    if (!(m_confirmRoute ? m_confirmRoute(&m_frame, question, caption)
                         : AskYesNo(&m_frame, question, caption)))
        return;
    wxDb* db = m_connection->GetDb();
    // The ID is taken while the row still exists, as its item data goes with it.
    const wxDbParams route = wxDbParams().AddULong(static_cast<SQLUINTEGER>(m_routes->GetItemData(row)));
    // The route's machines go with it: rows of a deleted route would join a new route that gets its ID.
    wxDbRouteMechs machines(db, true);
    // Both deletions belong to one transaction. If the first fails the second is not tried, and if
    // the second fails the rollback brings the route back.
    if (!m_routs->DeleteWhere("ID=?", route) || !machines.DeleteWhere("rout_id=?", route))
    {
        db->RollbackTrans();
        wxLogError("%s", _("The route was not deleted."));
        return;
    }
    m_routes->DeleteItem(row);
    db->CommitTrans();
    // If no row has the focus after the removal, the tree would go on showing the deleted route's
    // machines in bold.
    if (GetFocusedRoute() < 0)
    {
        m_routeMachines.clear();
        if (wxDbTree* tree = GetCurrentTree())
            MarkRouteMachines(*tree, tree->GetRootItem());
    }
}

// Without a row under the mouse, adding a route is all the menu offers.
std::unique_ptr<wxMenu> wxRouteCommands::CreateRoutesMenu(bool rowHit)
{
    auto menu = std::make_unique<wxMenu>();
    const auto append =
        [&menu](int id, const wxString& label, const wxString& bitmap, const wxArtID& fallback)
    {
        auto* entry = new wxMenuItem(menu.get(), id, label);
        entry->SetBitmap(GetResourceBitmap(bitmap, fallback, 16));
        return menu->Append(entry);
    };
    append(ID_MAIN_ROUTE_ADD, _("Add route"), "IDC_BITMAP_ADDTREE", wxART_NEW);
    if (!rowHit)
        return menu;
    menu->AppendSeparator();
    append(ID_MAIN_ROUTE_EDIT, _("Edit route"), "IDC_BMP_PROP", wxART_EDIT);
    append(ID_MAIN_ROUTE_DELETE, _("Delete route"), "IDC_BITMAP_DELITEM", wxART_DELETE);
    append(ID_MAIN_ROUTE_PRINT, _("Print route"), "IDC_BMP_PRINT", wxART_PRINT);
    menu->AppendSeparator();
    wxDbTree* tree = GetCurrentTree();
    const wxTreeItemId item = tree ? tree->GetSelection() : wxTreeItemId();
    wxTreeNodeBase* node = item.IsOk() ? GetItemNode(*tree, item) : nullptr;
    if (node && node->IsMachinery())
    {
        // The same test as in AddDelSelectedMachine, so the text matches what the command will do.
        const bool inRoute = tree->IsBold(item);
        wxMenuItem* entry =
            append(ID_MAIN_ROUTE_MACHINE,
                   inRoute ? _("Delete machinery from the route") : _("Add machinery to the route"),
                   inRoute ? "IDC_BITMAP_DEL" : "IDC_BITMAP_ADD", inRoute ? wxART_MINUS : wxART_PLUS);
        wxVariant points;
        // Only a point count known to be 0 disables the entry. When the property is absent, null
        // or not a number, count stays -1 or the test ends early, and the entry remains enabled.
        long count = -1;
        if (node->GetProperty("PointsCount", points) && !points.IsNull() && points.Convert(&count) &&
            count == 0)
            entry->Enable(false);
        menu->AppendSeparator();
    }
    append(ID_MAIN_ROUTE_LOAD, _("Load route to device"), "IDC_ICO_ROUTELOAD", wxART_GO_FORWARD);
    return menu;
}

void wxRouteCommands::ShowRoutesMenu(const wxContextMenuEvent& event)
{
    // The rows lie in a window of their own below the header, which the event comes from.
    auto* area = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!area)
        area = m_routes;
    // A menu called up from the keyboard carries no position, so the mouse's is taken.
    const wxPoint screen =
        event.GetPosition() == wxDefaultPosition ? wxGetMousePosition() : event.GetPosition();
    int flags = 0;
    const long hit = m_routes->HitTest(area->ScreenToClient(screen), flags);
    // The hit only decides which entries appear; EditRoute and DeleteRoute act on the focused row.
    const std::unique_ptr<wxMenu> menu = CreateRoutesMenu(hit != wxNOT_FOUND);
    // PopupMenu returns once the menu has closed, so the local pointer keeps it alive long enough.
    m_routes->PopupMenu(menu.get());
}
