// The text of a database error for the log: the caller's message and what ODBC said about it.
#pragma once

#include <wx/string.h>

class wxDb;

// The message followed by the ODBC details of the connection's last error (SQL state, native error and
// the error history, newest last); file and line, when given, name where the error was met.
wxString wxDbLogExtendedErrorMsg(const wxString& message, wxDb* db, const char* errFile = nullptr,
                                 int errLine = 0);
