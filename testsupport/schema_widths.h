// The check that a table class and the plant database's schema agree: every column the class binds exists
// in the server's table with a matching type, and a text buffer is two bytes longer than the column's
// declared length (the layer stores at most n - 2 bytes in a buffer of n), so schema and classes cannot
// drift apart unnoticed.
#pragma once

#include "platform/odbc/column.h"
#include "platform/odbc/connection.h"
#include "platform/odbc/table.h"

#include <wx/string.h>

#include <map>
#include <vector>

// The differences between the bound columns of table and the server's columns of its table, one text each;
// empty when they agree.
inline std::vector<wxString> CompareWithSchema(wxDbTable& table)
{
    struct Column
    {
        wxString type;
        long length = -1;
    };
    std::vector<wxString> differences;
    wxDb& db = *table.GetDb();
    std::map<wxString, Column> columns;
    if (!db.ExecSql("SELECT LOWER(COLUMN_NAME), LOWER(DATA_TYPE), COALESCE(CHARACTER_MAXIMUM_LENGTH, -1) "
                    "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                    "LOWER(TABLE_NAME) = LOWER(?)",
                    wxDbParams().AddText(table.GetTableName())))
        return {table.GetTableName() + ": the server's columns cannot be read"};
    while (db.GetNext())
    {
        char name[128] = {};
        char type[64] = {};
        SQLBIGINT length = -1;
        SQLLEN got = 0;
        db.GetData(1, SQL_C_CHAR, name, sizeof(name), &got);
        db.GetData(2, SQL_C_CHAR, type, sizeof(type), &got);
        db.GetData(3, SQL_C_SBIGINT, &length, sizeof(length), &got);
        columns[wxString::FromUTF8(name)] = {wxString::FromUTF8(type), static_cast<long>(length)};
    }
    db.RollbackTrans();
    if (columns.empty())
        return {table.GetTableName() + ": no such table on the server"};

    const wxDbColDef* defs = table.GetColDefs();
    for (unsigned i = 0; i < table.GetNumberOfColumns(); ++i)
    {
        const wxDbColDef& def = defs[i];
        if (!def.IsBound())
            continue;
        const wxString where = table.GetTableName() + "." + def.colName;
        const auto found = columns.find(def.colName.Lower());
        if (found == columns.end())
        {
            differences.push_back(where + ": bound, but not a column of the table");
            continue;
        }
        const Column& column = found->second;
        wxString expected;
        switch (def.sqlCtype)
        {
            case SQL_C_CHAR:
                if (column.type != "varchar" && column.type != "char")
                    expected = "a text column";
                else if (def.szDataObj != column.length + 2)
                    differences.push_back(wxString::Format(
                        "%s: a buffer of %ld bytes for %s(%ld), which needs %ld", where,
                        static_cast<long>(def.szDataObj), column.type, column.length, column.length + 2));
                break;
            case SQL_C_ULONG:
            case SQL_C_SLONG:
                if (column.type != "int")
                    expected = "int";
                break;
            case SQL_C_UTINYINT:
                if (column.type != "tinyint")
                    expected = "tinyint";
                break;
            case SQL_C_DOUBLE:
                if (column.type != "double")
                    expected = "double";
                break;
            case SQL_C_TIMESTAMP:
            case SQL_C_TYPE_TIMESTAMP:
                if (column.type != "datetime" && column.type != "timestamp")
                    expected = "datetime";
                break;
            case SQL_C_TYPE_DATE:
                if (column.type != "date")
                    expected = "date";
                break;
            case SQL_C_BINARY:
                if (!column.type.EndsWith("blob"))
                    expected = "a blob";
                break;
            default:
                differences.push_back(wxString::Format("%s: C type %d is not checked", where, def.sqlCtype));
        }
        if (!expected.empty())
            differences.push_back(where + ": the server's " + column.type + " where the class needs " +
                                  expected);
    }
    return differences;
}
