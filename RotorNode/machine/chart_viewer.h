// The start of the chart viewer program on the machine node's own log-in: its chart sets of archived
// values, in the program's language. The password goes to the viewer in its environment only, so that it
// never shows in a list of processes.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>

class wxDb;

// The environment variable the viewer takes its password from.
constexpr const char* kViewerPasswordVariable = "KESTRON_VIEWER_PASSWORD";

// The viewer's argument vector: the program in the program folder, then -u user, -d data source, -a and,
// with a language, -l language.
wxArrayString ChartViewerArguments(const wxDb& db, const wxString& language);
// The viewer's environment: this process's, with the password under kViewerPasswordVariable when the
// connection has one, and without that variable when it has none.
std::map<wxString, wxString> ChartViewerEnvironment(const wxDb& db);
// Starts the viewer without waiting for it; a failed start is not reported. Its process id, 0 when it did
// not start.
long StartChartViewer(const wxDb& db);
