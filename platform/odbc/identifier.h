// Names of tables and columns that reach SQL as identifiers.
#pragma once

#include <wx/string.h>

// Letters A-Z and a-z, digits and '_', 1 to 64 of them: the only names used as identifiers.
bool IsValidSqlIdentifier(const wxString& name);

// The name in back-quotes; only for names that passed IsValidSqlIdentifier.
wxString QuoteSqlIdentifier(const wxString& name);
