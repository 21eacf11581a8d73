/*
 * Collects a route's values and rows in a wxHTMLMaps and expands an HTML template with them into a
 * report file. WriteRouteReport reads the route first, fills the header values, lets AddRouteRows
 * append the machines and points, and passes the maps to ExpandReport. The tree report fills maps
 * of its own and shares only the folder, the file naming and ExpandReport. The output file is
 * opened only after the route has been read and the template has been accepted, so an earlier
 * failure leaves an existing report as it was.
 */
#include "main/reports/report_values.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_vibro.h"
#include "wxDbVibro/files/safe_path.h"
#include "wxDbVibro/plant/db_mechanism.h"
#include "wxDbVibro/routes/db_resource.h"
#include "wxDbVibro/tree/db_treetable.h"
#include "wxUtils/html_escape.h"
#include "wxUtils/htmlparser.h"
#include "wxUtils/report_pictures.h"

#include <wx/filename.h>
#include <wx/wfstream.h>

#include <algorithm>

namespace
{
const char* const routeGroup = "1";
} // namespace

wxString GetReportTemplateDir(const wxDbVibro& connection)
{
    return connection.GetGeneralValue("ReportPath", "./Report");
}

wxString TreeReportFileName(const wxString& dir, const wxDateTime& now)
{
    // The name is exact to the second, so two tree reports within one second share a file.
    return dir + "/Tree_" + now.Format("%d%m%Y_%H%M%S.html");
}

wxString RouteReportFileName(const wxString& dir, const wxString& routeName)
{
    // Only the route name is made into a path component; dir keeps its separators. Routes whose
    // names come out alike overwrite each other's report.
    return dir + "/Resource_route_" + SafePathComponent(routeName) + ".html";
}

void AddRouteRows(wxDb* db, const std::vector<SQLUINTEGER>& machineIds, wxHTMLMaps& maps)
{
    wxDbMechanism machine(db, "machinery", false);
    wxDbVibroTr nodes(db, "treetable", false);
    const auto add = [&maps](const wxString& number, const wxString& id, const char* align,
                             const wxString& name, const wxString& hi, const wxString& hihi)
    {
        // Each row adds a value to all six columns, empty ones too, which keeps the columns
        // equally long. Only texts from the database are escaped.
        maps.AddListValue(routeGroup, "NUMBER", number);
        maps.AddListValue(routeGroup, "ID", HtmlEscape(id));
        maps.AddListValue(routeGroup, "ALIGN", align);
        maps.AddListValue(routeGroup, "NAME", HtmlEscape(name));
        maps.AddListValue(routeGroup, "HI", hi);
        maps.AddListValue(routeGroup, "HIHI", hihi);
    };
    // Sorting a copy makes the row order depend on the IDs alone: {7, 3} lists machine 3 first.
    // Duplicates are kept.
    std::vector<SQLUINTEGER> ids = machineIds;
    std::sort(ids.begin(), ids.end());
    for (const SQLUINTEGER id : ids)
    {
        machine.SetWhereClause("ID = ?", wxDbParams().AddULong(id));
        if (!machine.Query() || !machine.GetNext())
            continue;
        // A machine has the same ID in both tables. Without a tree row it is still listed, with an
        // empty name.
        nodes.SetWhereClause("ID = ?", wxDbParams().AddULong(id));
        const wxString label = nodes.Query() && nodes.GetNext() ? nodes.GetShortName() : wxString();
        add(wxString(), "\t" + machine.GetTextID(), "LEFT", label, wxString(), wxString());
        const wxString hi = wxString::Format("%.1lf", machine.Hi);
        const wxString hihi = wxString::Format("%.1lf", machine.HiHi);
        // Points are numbered from 1 within their machine, and each repeats the machine's two
        // limits, which the machine's own row leaves empty.
        for (size_t k = 0; k < machine.GetPointCount(); ++k)
        {
            const sMechPoint& point = machine.GetPoint(k);
            add(wxString::Format("%zu", k + 1), point.textId, "RIGHT", "--" + point.name, hi, hihi);
        }
    }
}

bool ExpandReport(const wxString& templateFile, const wxString& reportFile, const wxHTMLMaps& maps)
{
    // Tested before opening, since wxFileInputStream logs an error for a missing file.
    if (!wxFileName::FileExists(templateFile))
        return false;
    wxFileInputStream input(templateFile);
    wxHTMLParser parser;
    if (!input.IsOk() || !parser.SetInput(&input))
        return false;
    wxFileOutputStream output(reportFile);
    parser.Parse(output, maps);
    output.Close();

    // The report is written away from its template: the pictures the template shows go beside it.
    CopyLinkedPictures(templateFile, reportFile);
    return true;
}

bool WriteRouteReport(wxDb* db, const wxString& templateDir, const wxString& reportDir, SQLUINTEGER routeId,
                      const std::vector<SQLUINTEGER>& machines, const wxString& plant, wxString& reportFile)
{
    wxDbRoutes route(db, false);
    route.SetWhereClause("ID = ?", wxDbParams().AddULong(routeId));
    // The device is needed too, because its name is dereferenced below.
    if (!route.Query() || !route.GetNext() || !route.GetDevice())
        return false;
    wxHTMLMaps maps;
    SetReportHeader(maps, wxDateTime::Now());
    maps.SetValue("NAME", HtmlEscape(route.GetLongName()));
    maps.SetValue("DEVICE", HtmlEscape(route.GetDevice()->GetLongName()));
    maps.SetValue("PLANT", HtmlEscape(plant));
    // The tree report puts the responsible person here; a route report leaves both values empty.
    maps.SetValue("OPER", wxString());
    maps.SetValue("OPER_TECH", wxString());
    AddRouteRows(db, machines, maps);
    const wxString file = RouteReportFileName(reportDir, route.GetShortName());
    if (!ExpandReport(templateDir + "/Resource_Template_route.html", file, maps))
        return false;
    // Assigned only on success, so the caller's string is untouched when the result is false.
    reportFile = file;
    return true;
}
