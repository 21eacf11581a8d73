/*
 * Admits only ASCII letters, digits and underscores, so a checked name holds no back-quote that
 * could end the quoting of QuoteSqlIdentifier early.
 */
#include "platform/odbc/identifier.h"

bool IsValidSqlIdentifier(const wxString& name)
{
    if (name.empty() || name.length() > 64)
        return false;
    for (const wxUniChar c : name)
    {
        const bool allowed =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!allowed)
            return false;
    }
    return true;
}

wxString QuoteSqlIdentifier(const wxString& name)
{
    return "`" + name + "`";
}
