/*
 * Binds the columns of a configuration table to the object's buffers and opens the table during
 * construction. The optional columns are looked up before anything is bound, because the base
 * class takes the column count in its own constructor.
 */
#include "wxDbVibro/config/db_conftable.h"

#include "platform/odbc/connection.h"
#include "wxDbVibro/connection/db_columns.h"

namespace
{
bool HasColumn(wxDb* db, const wxString& tableName, const wxString& column)
{
    return db && db->ColumnExists(tableName, column);
}

unsigned ConfColumnCount(wxDb* db, const wxString& tableName)
{
    return 2 + (HasColumn(db, tableName, "User") ? 1 : 0) + (HasColumn(db, tableName, "LineNo") ? 1 : 0);
}
} // namespace

wxDbTableConf::wxDbTableConf(wxDb* db, const wxString& tableName, bool updatable)
    : wxDbTable(db, tableName, ConfColumnCount(db, tableName), wxString(), !updatable),
      m_hasUser(HasColumn(db, tableName, "User")), m_hasLineNo(HasColumn(db, tableName, "LineNo"))
{
    // The running index keeps the bound columns without a gap: with LineNo but no User, LineNo
    // takes index 2 and the count is 2 + 0 + 1 = 3.
    unsigned column = 0;
    SetColDefs(column++, "AppName", DB_DATA_TYPE_VARCHAR, AppName, SQL_C_CHAR, sizeof(AppName));
    SetColDefs(column++, "String", DB_DATA_TYPE_VARCHAR, String, SQL_C_CHAR, sizeof(String));
    if (m_hasUser)
        SetColDefs(column++, "User", DB_DATA_TYPE_VARCHAR, User, SQL_C_CHAR, sizeof(User));
    if (m_hasLineNo)
        SetColDefs(column++, "LineNo", DB_DATA_TYPE_INTEGER, &LineNo, SQL_C_SLONG, sizeof(LineNo));
    OpenTable(*this, "conf");
}

wxDbTableConf::~wxDbTableConf() = default;
