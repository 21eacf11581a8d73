// The main window's handlers of its command groups, and the operations other windows and the tests call on
// the window: each forwards to the group that does the work.
#include "main/dbconfigframe.h"

#include "main/alarm_set_commands.h"
#include "main/bookmark_commands.h"
#include "main/report_commands.h"
#include "main/route_commands.h"
#include "main/scheme_commands.h"
#include "main/template_commands.h"

#include <wx/treebase.h>

int wxDbConfigFrame::FillRoutes()
{
    // The group is used without a check, here and in the other forwards, so they must not be
    // called before the window has created its groups.
    return m_routeCommands->FillRoutes();
}

bool wxDbConfigFrame::SetRouteRow(int row)
{
    return m_routeCommands->SetRouteRow(row);
}

void wxDbConfigFrame::MarkRouteMachines(wxTreeCtrl& tree, const wxTreeItemId& item)
{
    m_routeCommands->MarkRouteMachines(tree, item);
}

bool wxDbConfigFrame::DoAdd_DelMechRoute(int machineId, int row, bool add)
{
    return m_routeCommands->DoAdd_DelMechRoute(machineId, row, add);
}

void wxDbConfigFrame::DoLoadDevice()
{
    m_routeCommands->DoLoadDevice();
}

void wxDbConfigFrame::DoUnloadDevice()
{
    m_routeCommands->DoUnloadDevice();
}

void wxDbConfigFrame::OnRouteFocused(wxListEvent&)
{
    // The event's row is not passed on; the group has to find the focused route itself.
    m_routeCommands->MarkFocusedRoute();
}

void wxDbConfigFrame::OnTreeBeginDrag(wxTreeEvent& event)
{
    // The dragged item is taken from the event because it need not be the selected one. The event
    // is not allowed with Allow(), so the tree control's own dragging does not start and the drag
    // is left to the group.
    m_routeCommands->DragMachines(event.GetItem());
}

void wxDbConfigFrame::OnAddDelMachine(wxCommandEvent&)
{
    m_routeCommands->AddDelSelectedMachine();
}

void wxDbConfigFrame::OnAddRoute(wxCommandEvent&)
{
    m_routeCommands->AddRoute();
}

void wxDbConfigFrame::OnEditRoute(wxCommandEvent&)
{
    m_routeCommands->EditRoute();
}

void wxDbConfigFrame::OnDeleteRoute(wxCommandEvent&)
{
    m_routeCommands->DeleteRoute();
}

void wxDbConfigFrame::OnRoutesContextMenu(wxContextMenuEvent& event)
{
    m_routeCommands->ShowRoutesMenu(event);
}

// Serves the menu, the ribbon and the activation of a row in the routes list. The last sends a
// wxListEvent, which fits this signature because it derives from wxCommandEvent, so the handler
// must not assume one kind of sender.
void wxDbConfigFrame::OnLoadRoute(wxCommandEvent&)
{
    m_routeCommands->DoLoadDevice();
}

void wxDbConfigFrame::OnUnloadDevice(wxCommandEvent&)
{
    m_routeCommands->DoUnloadDevice();
}

void wxDbConfigFrame::OnAdd(wxCommandEvent&)
{
    m_bookmarkCommands->Add();
}

void wxDbConfigFrame::DoDelete()
{
    m_bookmarkCommands->DoDelete();
}

void wxDbConfigFrame::DoRename()
{
    m_bookmarkCommands->DoRename();
}

void wxDbConfigFrame::OnDeleteTree(wxCommandEvent&)
{
    // Calls the same group method as the public DoDelete(), so a change made in the group reaches
    // both the command and direct callers.
    m_bookmarkCommands->DoDelete();
}

void wxDbConfigFrame::OnRenameTree(wxCommandEvent&)
{
    m_bookmarkCommands->DoRename();
}

void wxDbConfigFrame::MakeTreeReport(wxDbTree* tree, const wxTreeItemId& item)
{
    m_reportCommands->MakeTreeReport(tree, item);
}

void wxDbConfigFrame::MakeRouteReport(int routeId)
{
    m_reportCommands->MakeRouteReport(routeId);
}

void wxDbConfigFrame::OnTreeReport(wxCommandEvent&)
{
    m_reportCommands->ReportTree();
}

void wxDbConfigFrame::OnNodeReport(wxCommandEvent& event)
{
    m_reportCommands->ReportNode(event);
}

void wxDbConfigFrame::OnPrintRoute(wxCommandEvent&)
{
    m_reportCommands->ReportFocusedRoute();
}

void wxDbConfigFrame::OnAlarmSets(wxCommandEvent&)
{
    m_alarmSetCommands->ShowAlarmSets();
}

void wxDbConfigFrame::OnEditMode(wxCommandEvent& event)
{
    // Tests for nonzero and not for 1, so a sender may pass a state flag: 1 and 128 both turn the
    // mode on, and 0 turns it off.
    m_schemeCommands->SetEditMode(event.GetInt() != 0);
}

void wxDbConfigFrame::OnTemplates(wxCommandEvent&)
{
    m_templateCommands->ShowTemplates();
}
