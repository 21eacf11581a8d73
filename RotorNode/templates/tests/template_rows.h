// What the template tests read back from the server with statements of their own.
#pragma once

#include "platform/odbc/connection.h"
#include "platform/odbc/statement.h"

#include <wx/string.h>

#include <vector>

// The stored TextIDs of template id in the order of their rows.
inline std::vector<wxString> StoredPointIds(wxDb& db, SQLUINTEGER id)
{
    std::vector<wxString> ids;
    if (!db.ExecSql("SELECT TextID FROM mechtemplatepoints WHERE scheme_id = ? ORDER BY ID",
                    wxDbParams().AddULong(id)))
        return ids;
    wxString text;
    while (db.GetNext() && db.GetStatement().GetText(1, text))
        ids.push_back(text);
    return ids;
}

// The number in the first column of sql's first row (one marker, id); -1 without one.
inline long StoredNumber(wxDb& db, const wxString& sql, SQLUINTEGER id)
{
    long long value = -1;
    SQLLEN length = 0;
    if (!db.ExecSql(sql, wxDbParams().AddULong(id)) || !db.GetNext() ||
        !db.GetData(1, SQL_C_SBIGINT, &value, sizeof(value), &length) || length == SQL_NULL_DATA)
        return -1;
    return static_cast<long>(value);
}
