// wxReportCommands: the tree report of an item and its subtree, and the report of a route's machines and
// points, each written from its template and shown in a report viewer.
#include "main/report_commands.h"

#include "RotorNode/nodebase/treenodebase.h"
#include "main/dbconfigframe.h"
#include "main/reports/report_values.h"
#include "main/route_commands.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxMsrConfig/dbtree.h"
#include "wxMsrConfig/tree_lookup.h"
#include "wxUtils/html_escape.h"
#include "wxUtils/reportview.h"

#include <wx/listctrl.h>
#include <wx/utils.h>

namespace
{
// The responsible person of a node, under the key its node types give it.
const wchar_t* const responsibleKey =
    L"\u041e\u0442\u0432\u0435\u0442\u0441\u0442\u0432\u0435\u043d\u043d\u044b\u0439";

wxString PlantLabel(const wxDbTree& tree)
{
    const wxTreeItemId top = tree.GetTopItem();
    return top.IsOk() ? tree.GetItemText(top) : wxString();
}

void ShowReport(wxWindow* parent, const wxString& reportFile, const wxString& officeTemplate)
{
    auto* viewer = new wxHTMLFrame(parent, _("Report viewer"), reportFile, wxArrayString());
    if (!officeTemplate.empty())
        viewer->GetReportWindow()->SetTemplate(officeTemplate);
    viewer->Show();
}
} // namespace

wxReportCommands::wxReportCommands(wxDbConfigFrame& frame, wxListCtrl* routes)
    : m_frame(frame), m_connection(frame.GetConnection()), m_notebook(frame.GetNotebook()), m_routes(routes)
{
}

void wxReportCommands::MakeTreeReport(wxDbTree* tree, const wxTreeItemId& item)
{
    if (!tree || !item.IsOk())
        return;
    const wxBusyCursor busy;
    const wxString templateDir = GetReportTemplateDir(*m_connection);
    const wxDateTime now = wxDateTime::Now();
    const wxString reportFile = TreeReportFileName(GetReportDir("KESTRON-Omnira"), now);

    wxHTMLMaps maps;
    SetReportHeader(maps, now);
    maps.SetValue("MULTIPAL", "true");
    maps.SetValue("NAME", HtmlEscape(tree->GetItemText(item)));
    maps.SetValue("PLANT", HtmlEscape(PlantLabel(*tree)));
    wxString responsible;
    if (wxTreeNodeBase* node = GetItemNode(*tree, item))
        if (const wchar_t* value = node->GetValue(responsibleKey))
            responsible = value;
    maps.SetValue("OPER", HtmlEscape(responsible));
    maps.SetValue("OPER_TECH", HtmlEscape(responsible));
    tree->ReportItem(item, maps);
    if (!ExpandReport(templateDir + "/Tree_Template_Resource.html", reportFile, maps))
        return;
    ShowReport(&m_frame, reportFile, templateDir + "/Template_Landscape.ott");
}

void wxReportCommands::MakeRouteReport(int routeId)
{
    wxDbTree* tree = m_frame.GetCurrentTree();
    const wxBusyCursor busy;
    wxDb* db = m_connection->GetDb();
    const auto id = static_cast<SQLUINTEGER>(routeId);
    wxString reportFile;
    // The machines marked in the tree for the focused route.
    const std::set<int>& marked = m_frame.GetRouteCommands().GetRouteMachines();
    const std::vector<SQLUINTEGER> machines(marked.begin(), marked.end());
    if (!WriteRouteReport(db, GetReportTemplateDir(*m_connection), GetReportDir("KESTRON-Omnira"), id,
                          machines, tree ? PlantLabel(*tree) : wxString(), reportFile))
        return;
    ShowReport(&m_frame, reportFile, wxString());
}

void wxReportCommands::ReportTree()
{
    if (wxDbTree* tree = m_frame.GetCurrentTree())
        MakeTreeReport(tree, tree->GetTopItem());
}

void wxReportCommands::ReportNode(const wxCommandEvent& event)
{
    if (m_notebook->GetPageCount() == 0)
        return;
    // A tree's own menu names its current item; the scheme view and the ribbon name the selection or one of
    // its children.
    if (auto* sender = wxDynamicCast(event.GetEventObject(), wxDbTree); sender && event.GetClientData())
    {
        MakeTreeReport(sender, wxTreeItemId(event.GetClientData()));
        return;
    }
    const wxTreeItemId target = m_frame.GetTargetItem(event);
    if (target.IsOk())
        MakeTreeReport(m_frame.GetCurrentTree(), target);
}

void wxReportCommands::ReportFocusedRoute()
{
    if (!m_routes || m_routes->GetItemCount() == 0)
        return;
    const long focused = m_routes->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (focused >= 0)
        MakeRouteReport(static_cast<int>(m_routes->GetItemData(focused)));
}
