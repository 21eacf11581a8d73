// The data sources of unixODBC's ini files as the restore reads and writes them: values of the current
// data source, and a new data source in the user's odbc.ini (the file ODBCINI names, else ~/.odbc.ini).
#pragma once

#include <wx/string.h>

// A value of a data source's section, from the user's file or else the system's; empty when absent.
wxString ReadDataSourceValue(const wxString& dsn, const wxString& key);

// The driver's description that the data-source list of either file gives dsn, else the Driver of its
// section; empty when the data source is unknown.
wxString ReadDataSourceDriverDescription(const wxString& dsn);

// Writes the data source newDsn into the user's file like sourceDsn: listed with description, section
// holding Driver, Server, Port, Socket and Charset of the source where it has them, Database := database
// and UID := user; a section of that name that was there is replaced whole. No password is written.
bool WriteUserDataSourceLike(const wxString& sourceDsn, const wxString& newDsn, const wxString& description,
                             const wxString& database, const wxString& user);
