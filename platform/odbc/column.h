// The definition of one bound column of a table: its name, logical type and the caller's row buffer.
#pragma once

#include <wx/string.h>

#include <sql.h>
#include <sqlext.h>

// Logical types of columns.
enum
{
    DB_DATA_TYPE_VARCHAR = 1,
    DB_DATA_TYPE_INTEGER,
    DB_DATA_TYPE_FLOAT,
    DB_DATA_TYPE_DATE,
    DB_DATA_TYPE_BLOB
};

struct wxDbColDef
{
    wxString colName;
    int dbDataType = 0;
    // The row buffer: a terminated byte text of szDataObj bytes (SQL_C_CHAR), a number of the C type, an
    // SQL_TIMESTAMP_STRUCT with the fraction in milliseconds, or the bytes of a blob.
    void* ptrDataObj = nullptr;
    SQLSMALLINT sqlCtype = 0;
    SQLLEN szDataObj = 0;
    bool keyField = false;
    bool updateable = false;
    bool insertAllowed = false;
    bool derivedCol = false;
    // A blob written as NULL.
    bool null = false;

    bool IsBound() const { return !colName.empty(); }
    // Blobs are read by a statement of their own after the row, never by the row fetch.
    bool IsFetched() const
    {
        return IsBound() && dbDataType != DB_DATA_TYPE_BLOB && ptrDataObj && szDataObj > 0;
    }
};

// The number in an integer column's buffer (signed and unsigned 8, 16, 32 and 64-bit C types); false for
// other types.
bool GetColumnInteger(const wxDbColDef& def, long long& value);
// Stores value into an integer column's buffer in its C type; false for other types.
bool SetColumnInteger(const wxDbColDef& def, long long value);
bool IsTimestampType(SQLSMALLINT cType);
