// The main window's reports without their windows: the report folders and file names, the values that
// both reports carry, the rows of a route's machines and points, and a template expanded into a file.
#pragma once

#include "wxUtils/htmlmaps.h"
#include "wxUtils/report_header.h"

#include <wx/datetime.h>

#include <sql.h>

#include <vector>

class wxDb;
class wxDbVibro;

// The folder of the templates: the database's general value "ReportPath", else "./Report".
wxString GetReportTemplateDir(const wxDbVibro& connection);
// dir + "/Tree_" + now as "%d%m%Y_%H%M%S.html".
wxString TreeReportFileName(const wxString& dir, const wxDateTime& now);
// dir + "/Resource_route_" + the route name as one file name + ".html".
wxString RouteReportFileName(const wxString& dir, const wxString& routeName);

// Group "1": per machine of machineIds a machine row, then a row per point; machines that do not read
// are left out.
void AddRouteRows(wxDb* db, const std::vector<SQLUINTEGER>& machineIds, wxHTMLMaps& maps);

// The route report of routeId over machines, for the tree whose root is labelled plant, written from the
// template of templateDir into reportDir; its file in reportFile. False, nothing written, when the route
// (or its device) does not read or the template is missing.
bool WriteRouteReport(wxDb* db, const wxString& templateDir, const wxString& reportDir, SQLUINTEGER routeId,
                      const std::vector<SQLUINTEGER>& machines, const wxString& plant, wxString& reportFile);

// The template expanded with maps into reportFile, with the pictures the template shows copied from the
// template's folder beside the report where they are missing; false when the template does not open.
bool ExpandReport(const wxString& templateFile, const wxString& reportFile, const wxHTMLMaps& maps);
