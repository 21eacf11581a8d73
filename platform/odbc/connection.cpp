/*
 * Carries a connection from log-in to close and answers schema questions from caches before it
 * asks the server. Open creates the connection's statement once the driver has connected, Close
 * destroys it before the handle, and ExecSql, GetNext and GetData test IsOpen before they touch
 * it. Table facts sit in two layers: what was learnt by name stays until ForgetSchema, while the
 * listings of the whole database go at each CommitTrans or RollbackTrans.
 */
#include "platform/odbc/connection.h"

#include "platform/odbc/connect_info.h"
#include "platform/odbc/statement.h"

#include <sqlext.h>
#include <sqlucode.h>

namespace
{
// A value of a connection string in braces, so that ; = and } in a password keep their meaning.
wxString Braced(const wxString& value)
{
    wxString escaped = value;
    // ODBC reads a doubled closing brace inside braces as one, so a}b goes out as {a}}b}.
    escaped.Replace("}", "}}");
    return "{" + escaped + "}";
}
} // namespace

wxDb::wxDb(SQLHENV henv, bool fwdOnlyCursors) : m_henv(henv), m_fwdOnlyCursors(fwdOnlyCursors)
{
}

wxDb::~wxDb()
{
    Close();
}

bool wxDb::Open(const wxDbConnectInf& info)
{
    // A second Open starts from a closed connection; otherwise the old handle would be overwritten
    // and lost.
    Close();
    m_dsn = info.GetDsn();
    m_user = info.GetUserID();
    m_password = info.GetPassword();
    if (m_henv == SQL_NULL_HENV)
    {
        m_errors.Record("HY009", "No ODBC environment for the connection");
        return false;
    }
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_henv, &m_hdbc)))
    {
        m_hdbc = SQL_NULL_HDBC;
        m_errors.Record(SQL_HANDLE_ENV, m_henv);
        return false;
    }
    // Both attributes are set before the driver connects: the login timeout of 15 seconds matters
    // only there, and without autocommit the first statement already belongs to a transaction.
    SQLSetConnectAttr(m_hdbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
    if (!autoCommit)
        SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);

    // The connection string names the character set, so every text crosses as UTF-8 whatever the data
    // source says.
    const wxString connect = "DSN=" + Braced(m_dsn) + ";UID=" + Braced(m_user) +
                             ";PWD=" + Braced(info.GetPassword()) + ";CHARSET=utf8mb4";
    const wxScopedCharBuffer utf8 = connect.utf8_str();
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc = SQLDriverConnectA(
        m_hdbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(utf8.data())),
        static_cast<SQLSMALLINT>(utf8.length()), nullptr, 0, &outLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc))
    {
        // The diagnostics belong to the handle, so they are read before it is freed.
        m_errors.Record(SQL_HANDLE_DBC, m_hdbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
        m_hdbc = SQL_NULL_HDBC;
        return false;
    }
    m_connected = true;
    // Each log-in makes a new object, so weak pointers taken during an earlier opening stay
    // expired after a reconnect.
    m_opening = std::make_shared<const wxDbOpening>();
    m_errors.ClearState();
    m_statement = std::make_unique<wxDbStatement>(*this);
    return true;
}

void wxDb::Close()
{
    // Statements go before the connection handle they belong to. These three steps also run on a
    // connection that never opened, where the rest is skipped.
    m_statement.reset();
    m_statementCache.Clear();
    ForgetSchema();
    if (m_hdbc == SQL_NULL_HDBC)
        return;
    if (m_connected)
    {
        // Uncommitted work of a connection that is closed is dropped, never committed by the driver.
        if (!autoCommit)
            SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
        SQLDisconnect(m_hdbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
    m_hdbc = SQL_NULL_HDBC;
    m_connected = false;
    m_opening.reset();
}

bool wxDb::ExecSql(const wxString& sql, const wxDbParams& params)
{
    // A schema statement must start with its keyword followed by a space, in any letter case, to
    // be recognised: "create table x" empties the caches. They are emptied before the statement
    // runs, so also when it then fails.
    const wxString keyword = sql.BeforeFirst(' ').Upper();
    if (keyword == "DROP" || keyword == "ALTER" || keyword == "RENAME" || keyword == "CREATE")
        ForgetSchema();
    return IsOpen() && m_statement->ExecSql(sql, params);
}

bool wxDb::GetNext()
{
    return IsOpen() && m_statement->Fetch();
}

bool wxDb::GetData(SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER buffer, SQLLEN size, SQLLEN* length)
{
    return IsOpen() && m_statement->GetData(column, cType, buffer, size, length);
}

bool wxDb::CommitTrans()
{
    // The listing goes whether or not the commit succeeds, and even on a closed connection.
    ForgetListing();
    if (!IsOpen())
        return false;
    if (SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_COMMIT)))
        return true;
    m_errors.Record(SQL_HANDLE_DBC, m_hdbc);
    return false;
}

bool wxDb::RollbackTrans()
{
    ForgetListing();
    if (!IsOpen())
        return false;
    if (SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK)))
        return true;
    m_errors.Record(SQL_HANDLE_DBC, m_hdbc);
    return false;
}

int wxDb::CountSchemaRows(const wxString& sql, const wxDbParams& params)
{
    if (!IsOpen())
        return 0;
    // A statement of its own, so that a result open on the connection's statement stays readable.
    wxDbStatement statement(*this);
    SQLINTEGER count = 0;
    SQLLEN length = 0;
    // A failure gives 0 just as an empty count does, so a 0 alone is no proof that a table or
    // column is missing.
    if (!statement.ExecSql(sql, params) || !statement.Fetch() ||
        !statement.GetData(1, SQL_C_SLONG, &count, sizeof(count), &length))
        return 0;
    return count;
}

void wxDb::ForgetSchema()
{
    m_knownTables.clear();
    m_columnCounts.clear();
    ForgetListing();
}

void wxDb::ForgetListing()
{
    m_listedTables.clear();
    m_listedColumnCounts.clear();
    m_tablesListed = false;
    m_columnCountsListed = false;
}

void wxDb::ListTables()
{
    // Set before the query, so a listing that fails is not tried again in this transaction; its
    // tables are then asked for one by one.
    m_tablesListed = true;
    wxDbStatement statement(*this);
    if (!statement.ExecSql(
            "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"))
        return;
    wxString name;
    while (statement.Fetch() && statement.GetText(1, name))
        m_listedTables.insert(name);
}

void wxDb::ListColumnCounts()
{
    m_columnCountsListed = true;
    wxDbStatement statement(*this);
    if (!statement.ExecSql("SELECT TABLE_NAME, COUNT(*) FROM information_schema.COLUMNS "
                           "WHERE TABLE_SCHEMA = DATABASE() AND EXTRA NOT LIKE '%INVISIBLE%' "
                           "GROUP BY TABLE_NAME"))
        return;
    wxString name;
    SQLINTEGER count = 0;
    SQLLEN length = 0;
    while (statement.Fetch() && statement.GetText(1, name) &&
           statement.GetData(2, SQL_C_SLONG, &count, sizeof(count), &length))
    {
        if (count > 0)
            m_listedColumnCounts[name] = count;
    }
}

int wxDb::GetColumnCount(const wxString& tableName)
{
    // Three sources are tried in order: the count learnt earlier, the transaction's listing, then
    // a query for this table alone.
    const auto known = m_columnCounts.find(tableName);
    if (known != m_columnCounts.end())
        return known->second;
    // With autocommit the owner has no transaction to end, which is what drops a listing, so none
    // is read.
    if (!autoCommit && IsOpen())
    {
        if (!m_columnCountsListed)
            ListColumnCounts();
        const auto listed = m_listedColumnCounts.find(tableName);
        if (listed != m_listedColumnCounts.end())
            return m_columnCounts[tableName] = listed->second;
    }
    const int count = CountSchemaRows("SELECT COUNT(*) FROM information_schema.COLUMNS "
                                      "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND "
                                      "EXTRA NOT LIKE '%INVISIBLE%'",
                                      wxDbParams().AddText(tableName));
    // A 0 is not kept, so a table that another client creates later is found at the next question.
    if (count > 0)
        m_columnCounts[tableName] = count;
    return count;
}

bool wxDb::TableExists(const wxString& tableName)
{
    if (m_knownTables.count(tableName))
        return true;
    if (!autoCommit && IsOpen())
    {
        if (!m_tablesListed)
            ListTables();
        if (m_listedTables.count(tableName))
        {
            m_knownTables.insert(tableName);
            return true;
        }
    }
    const bool exists = CountSchemaRows("SELECT COUNT(*) FROM information_schema.TABLES "
                                        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?",
                                        wxDbParams().AddText(tableName)) > 0;
    if (exists)
        m_knownTables.insert(tableName);
    return exists;
}

bool wxDb::ColumnExists(const wxString& tableName, const wxString& columnName)
{
    // The answer is not cached, so each call on an open connection asks the server. Invisible
    // columns are found here, unlike in GetColumnCount.
    return CountSchemaRows("SELECT COUNT(*) FROM information_schema.COLUMNS "
                           "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?",
                           wxDbParams().AddText(tableName).AddText(columnName)) > 0;
}

wxString wxDb::GetInfoText(SQLUSMALLINT infoType)
{
    if (!IsOpen())
        return wxString();
    // Room for 511 bytes and the terminating zero; the driver cuts a longer text and reports
    // success with information, which SQL_SUCCEEDED accepts.
    char text[512] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoA(m_hdbc, infoType, text, sizeof(text), &length)))
    {
        m_errors.Record(SQL_HANDLE_DBC, m_hdbc);
        return wxString();
    }
    return m_converter.FromBuffer(text, sizeof(text));
}

wxString wxDb::GetServerName()
{
    return GetInfoText(SQL_SERVER_NAME);
}

wxString wxDb::GetDatabaseName()
{
    return GetInfoText(SQL_DATABASE_NAME);
}

bool wxDbFreeConnection(wxDb* db)
{
    if (!db)
        return false;
    db->Close();
    return true;
}
