// The ODBC data sources this user can log in to, as unixODBC finds them in its ini files.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The section names of an odbc.ini file other than "ODBC" and "ODBC Data Sources"; empty when the file
// cannot be read.
wxArrayString ReadOdbcIniDataSources(const wxString& path);

// The data sources of the file named by ODBCINI, then of the user's ~/.odbc.ini, then of the system's
// odbc.ini (in ODBCSYSINI, else /etc), each name once.
wxArrayString wxDbGetDataSources();
