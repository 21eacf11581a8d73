// The main window's reports: the tree report of an item and its subtree, and the report of the focused
// route's machines and points, each written from its template and shown in a report viewer.
#pragma once

#include <wx/treebase.h>

class wxAuiNotebookE;
class wxCommandEvent;
class wxDbConfigFrame;
class wxDbTree;
class wxDbVibro;
class wxListCtrl;

class wxReportCommands
{
public:
    // Reports on frame's trees and on the routes of its routes list, which outlive it.
    wxReportCommands(wxDbConfigFrame& frame, wxListCtrl* routes);

    // Nothing without an item or without the template.
    void MakeTreeReport(wxDbTree* tree, const wxTreeItemId& item);
    // The machines marked in the trees for the focused route, with their points.
    void MakeRouteReport(int routeId);

    // The whole current tree.
    void ReportTree();
    // The item a tree's own menu names, else the target item of event in the current tree; nothing while
    // the notebook has no pages.
    void ReportNode(const wxCommandEvent& event);
    // The focused route; nothing without one.
    void ReportFocusedRoute();

private:
    wxDbConfigFrame& m_frame;
    wxDbVibro* m_connection;
    wxAuiNotebookE* m_notebook;
    wxListCtrl* m_routes;
};
