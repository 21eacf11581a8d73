// The error report of the database layer and facts of an open connection: server, database and the
// databases the server holds.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxDb;

// Logs message at error level, followed by the connection's ODBC details when db is given; the text is
// never read as a format. Always true.
bool MyHandleError(const wxString& message, wxDb* db);

// The server and database names as the ODBC driver reports them for the open connection.
wxString DbGetServerName(wxDb* db);
wxString DbGetDatabaseName(wxDb* db);

// The databases of "SHOW DATABASES" in the server's order; empty when the statement fails.
wxArrayString GetDatabaseList(wxDb* db);
// Whether the server lists name, compared without regard to case.
bool DatabaseExists(wxDb* db, const wxString& name);

// The data sources remembered in the process configuration (group "DSNs", in its order), and the data
// source and login of the last log-in (keys "DSN" and "Username"). Each call creates the process
// configuration when there is none.
wxArrayString GetConfigDSNList();
wxString GetConfigDSN();
wxString GetConfigUser();
bool AddConfigDSN(const wxString& dsn);
// Deletes the entry, and the group when it becomes empty.
bool DeleteConfigDSN(const wxString& dsn);
