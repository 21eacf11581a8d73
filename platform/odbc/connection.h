// An ODBC connection to the plant database: log-in, its own statement for raw SQL, transactions, facts of
// the server and the schema, the error history and the converter of its text columns.
#pragma once

#include "platform/odbc/errors.h"
#include "platform/odbc/parameters.h"
#include "platform/odbc/statement_cache.h"
#include "platform/odbc/text.h"

#include <wx/string.h>

#include <sql.h>

#include <map>
#include <memory>
#include <set>

class wxDbBatch;
class wxDbConnectInf;
class wxDbStatement;

// Lives from a connection's log-in to its close. A statement holds it weakly: a handle of an opening that
// is gone was freed by the driver, and the connection itself may be gone as well. An object, not a number
// in a table of this library: a plug-in module links a copy of the library of its own, and the statements
// its code runs belong to the host's connections.
struct wxDbOpening
{
};

class wxDb
{
public:
    wxDb(SQLHENV henv, bool fwdOnlyCursors = true);
    ~wxDb();
    wxDb(const wxDb&) = delete;
    wxDb& operator=(const wxDb&) = delete;

    // Whether every statement commits by itself. Set it before Open; with false the owner ends each
    // transaction with CommitTrans or RollbackTrans (readers too, to see other clients' committed rows).
    bool autoCommit = true;

    // Logs in with the data source, user and password of info (texts in utf8mb4); true when connected.
    bool Open(const wxDbConnectInf& info);
    void Close();
    bool IsOpen() const { return m_hdbc != SQL_NULL_HDBC && m_connected; }

    // Raw SQL on the connection's own statement (its previous result is closed), its rows and columns.
    bool ExecSql(const wxString& sql, const wxDbParams& params = wxDbParams());
    bool GetNext();
    bool GetData(SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER buffer, SQLLEN size, SQLLEN* length);
    wxDbStatement& GetStatement() { return *m_statement; }

    bool CommitTrans();
    bool RollbackTrans();

    // Facts of the current database's schema; 0 columns for a table that does not exist. The count is of the
    // columns that SELECT * gives: an invisible column is the server's own.
    int GetColumnCount(const wxString& tableName);
    bool TableExists(const wxString& tableName);
    bool ColumnExists(const wxString& tableName, const wxString& columnName);
    // Forgets the tables and column counts learnt, for a schema another client may have changed.
    void ForgetSchema();

    const wxString& GetDatasourceName() const { return m_dsn; }
    const wxString& GetUsername() const { return m_user; }
    // The password of the log-in, for a program started on the same log-in; never logged or shown.
    const wxString& GetPassword() const { return m_password; }
    // As the driver reports them for the open connection.
    wxString GetServerName();
    wxString GetDatabaseName();

    wxDbErrorHistory& Errors() { return m_errors; }
    const wxDbErrorHistory& Errors() const { return m_errors; }
    const wxString& GetErrorText(int index) const { return m_errors.GetText(index); }
    const wxString& GetSqlState() const { return m_errors.GetSqlState(); }
    long GetNativeError() const { return m_errors.GetNativeError(); }
    const wxDbTextConverter& GetConverter() const { return m_converter; }

    SQLHDBC GetHDBC() const { return m_hdbc; }
    // The opening of the connection that its statement handles belong to; null while closed.
    std::weak_ptr<const wxDbOpening> GetOpening() const { return m_opening; }
    wxDbStatementCache& GetStatementCache() { return m_statementCache; }
    bool IsForwardOnly() const { return m_fwdOnlyCursors; }

private:
    friend class wxDbBatch;

    wxString GetInfoText(SQLUSMALLINT infoType);
    int CountSchemaRows(const wxString& sql, const wxDbParams& params);
    // The names of every table of the current database, and the column counts of every table.
    void ListTables();
    void ListColumnCounts();
    void ForgetListing();

    SQLHENV m_henv;
    SQLHDBC m_hdbc = SQL_NULL_HDBC;
    bool m_fwdOnlyCursors;
    bool m_connected = false;
    std::shared_ptr<const wxDbOpening> m_opening;
    wxString m_dsn;
    wxString m_user;
    wxString m_password;
    wxDbErrorHistory m_errors;
    wxDbTextConverter m_converter;
    std::unique_ptr<wxDbStatement> m_statement;
    wxDbStatementCache m_statementCache;
    // Tables known to exist and their column counts, so that opening table objects for every tree node
    // asks the server once a table. Forgotten whenever this connection changes the schema.
    std::set<wxString> m_knownTables;
    std::map<wxString, int> m_columnCounts;
    // On a connection whose owner ends its transactions, the first question of a transaction reads the
    // tables and column counts of the whole database in one statement each; that reading answers the
    // transaction's later questions and goes with its end, so that a table another client removes is
    // noticed from the next transaction on. A table missing from it is asked for alone (it may be new).
    std::set<wxString> m_listedTables;
    std::map<wxString, int> m_listedColumnCounts;
    bool m_tablesListed = false;
    bool m_columnCountsListed = false;
    // The batch open on the connection and the batches opened so far.
    wxDbBatch* m_batch = nullptr;
    unsigned long m_batches = 0;
};

// Closes the connection; the owner deletes it afterwards. Tables left on it free nothing through it.
bool wxDbFreeConnection(wxDb* db);
