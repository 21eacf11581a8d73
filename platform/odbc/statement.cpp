/*
 * Runs SQL on a driver handle and reads the result. Prepare gets the handle from the connection's
 * statement cache or allocates one, Execute binds the parameters and runs it, and the Fetch
 * methods step through the rows until the end, where the handle is given back. m_opening ties the
 * handle to one opening of the connection; once that has expired, the handle is forgotten without
 * a driver call. Check copies the diagnostics of a failed call into the connection's error
 * history.
 */
#include "platform/odbc/statement.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/row_block.h"
#include "platform/odbc/text.h"

#include <wx/log.h>

#include <sqlucode.h>

#include <cstring>

const char* const kTraceSql = "sql";

wxDbStatement::wxDbStatement(wxDb& db) : m_db(db)
{
}

wxDbStatement::~wxDbStatement()
{
    Release();
}

// The handle is dropped, not freed, because the opening it belonged to is over and the driver must
// not see it again. Prepare, Execute and the Fetch methods start with this, so a closed connection
// shows up as a missing handle.
void wxDbStatement::ForgetClosedHandle()
{
    if (m_handle != SQL_NULL_HSTMT && m_opening.expired())
    {
        m_handle = SQL_NULL_HSTMT;
        m_preparedSql.clear();
        m_bound = nullptr;
    }
}

bool wxDbStatement::Allocate()
{
    ForgetClosedHandle();
    if (m_handle != SQL_NULL_HSTMT)
        return true;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_db.GetHDBC(), &m_handle)))
    {
        m_handle = SQL_NULL_HSTMT;
        m_db.Errors().Record(SQL_HANDLE_DBC, m_db.GetHDBC());
        return false;
    }
    // Ties the handle to the opening that made it; with an expired m_opening the next
    // ForgetClosedHandle would drop it at once.
    m_opening = m_db.GetOpening();
    if (!m_db.IsForwardOnly())
        SQLSetStmtAttr(m_handle, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0);
    return true;
}

void wxDbStatement::Release()
{
    // A table may outlive its connection's opening, or the connection itself: nothing goes through it.
    if (m_opening.expired())
    {
        m_handle = SQL_NULL_HSTMT;
        m_preparedSql.clear();
        m_bound = nullptr;
        return;
    }
    if (m_handle != SQL_NULL_HSTMT)
    {
        // Only a prepared handle goes to the cache, with its SQL text as the key. Its cursor is
        // closed first, so it carries no open result, parameters or bound columns to its next use.
        if (!m_preparedSql.empty() && m_db.IsOpen())
        {
            CloseCursor();
            m_db.GetStatementCache().Give(m_preparedSql, m_handle);
        }
        else
            SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
    }
    m_handle = SQL_NULL_HSTMT;
    m_preparedSql.clear();
    m_bound = nullptr;
}

// Must come before any other call on the handle, since that call would replace the diagnostics.
// SQL_SUCCESS_WITH_INFO counts as success and is not recorded.
bool wxDbStatement::Check(SQLRETURN rc)
{
    if (SQL_SUCCEEDED(rc))
        return true;
    m_db.Errors().Record(SQL_HANDLE_STMT, m_handle);
    return false;
}

void wxDbStatement::CloseCursor()
{
    ForgetClosedHandle();
    if (m_handle != SQL_NULL_HSTMT)
    {
        // Neither call undoes the preparation, so the statement can be executed again. Resetting
        // the parameters drops the driver's pointers into the wxDbParams of the last run.
        SQLFreeStmt(m_handle, SQL_CLOSE);
        SQLFreeStmt(m_handle, SQL_RESET_PARAMS);
        Unbind();
    }
}

void wxDbStatement::Unbind()
{
    if (!m_bound || m_handle == SQL_NULL_HSTMT)
        return;
    m_bound = nullptr;
    // A handle goes on to other statements (the cache) with the attributes of a new one.
    SQLFreeStmt(m_handle, SQL_UNBIND);
    // The row count and status pointers lead into the row block, which may be gone by the next
    // fetch; left in place, the driver would write through them.
    SQLSetStmtAttr(m_handle, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
    SQLSetStmtAttr(m_handle, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    SQLSetStmtAttr(m_handle, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
}

bool wxDbStatement::Prepare(const wxString& sql)
{
    ForgetClosedHandle();
    // The same text on a live handle needs no new preparation, only a clean cursor.
    if (m_handle != SQL_NULL_HSTMT && sql == m_preparedSql)
    {
        CloseCursor();
        return true;
    }
    // The statement prepared before stays prepared in the cache; one prepared with sql comes from there.
    if (m_db.IsOpen())
    {
        const SQLHSTMT kept = m_db.GetStatementCache().Take(sql);
        // When the cache has nothing and the present handle is unprepared, it is kept and Allocate
        // reuses it.
        if (kept != SQL_NULL_HSTMT || !m_preparedSql.empty())
            Release();
        if (kept != SQL_NULL_HSTMT)
        {
            m_handle = kept;
            m_opening = m_db.GetOpening();
            m_preparedSql = sql;
            return true;
        }
    }
    if (!Allocate())
        return false;
    CloseCursor();
    // Cleared before the attempt, so that after a refusal neither Prepare nor Release takes the
    // handle for a prepared one.
    m_preparedSql.clear();
    const wxScopedCharBuffer utf8 = sql.utf8_str();
    if (!Check(SQLPrepareA(m_handle, reinterpret_cast<SQLCHAR*>(const_cast<char*>(utf8.data())),
                           static_cast<SQLINTEGER>(utf8.length()))))
    {
        // The server checks a statement when it is prepared: a refused one never reaches Execute.
        if (wxLog::IsAllowedTraceMask(kTraceSql))
            TraceResult(sql, 0, false);
        return false;
    }
    m_preparedSql = sql;
    return true;
}

bool wxDbStatement::Execute(const wxDbParams& params)
{
    ForgetClosedHandle();
    if (m_handle == SQL_NULL_HSTMT)
        return false;
    // ODBC refuses to execute a statement whose cursor is still open, so a result not read to its
    // end is closed here.
    SQLFreeStmt(m_handle, SQL_CLOSE);
    Unbind();
    // Bind tells only true or false; SQL_ERROR makes Check collect the diagnostics left on the
    // handle.
    if (!Check(params.Bind(m_handle) ? SQL_SUCCESS : SQL_ERROR))
        return false;
    const SQLRETURN rc = SQLExecute(m_handle);
    // A searched UPDATE or DELETE that touches no row is not an error.
    const bool ok = rc == SQL_NO_DATA || Check(rc);
    if (ok)
        m_db.Errors().ClearState();
    if (wxLog::IsAllowedTraceMask(kTraceSql))
        TraceResult(m_preparedSql, params.size(), ok);
    return ok;
}

void wxDbStatement::TraceResult(const wxString& sql, size_t values, bool ok) const
{
    wxString result;
    // A count of -1 means that the number of rows is not known, and the trace then says only ok.
    SQLLEN rows = -1;
    if (!ok)
        result = wxString::Format("failed, %s (%ld): %s", m_db.Errors().GetSqlState(),
                                  m_db.Errors().GetNativeError(),
                                  m_db.Errors().GetText(wxDB_MAX_ERROR_HISTORY - 1));
    else if (SQL_SUCCEEDED(SQLRowCount(m_handle, &rows)) && rows >= 0)
        result = wxString::Format("ok, %ld rows", static_cast<long>(rows));
    else
        result = "ok";
    wxLogTrace(kTraceSql, "%s [%u values]: %s", sql, static_cast<unsigned>(values), result);
}

bool wxDbStatement::ExecSql(const wxString& sql, const wxDbParams& params)
{
    // Row after row the same text comes (a blob by id, a query on the key): prepare it once.
    if (sql != m_preparedSql && !Prepare(sql))
        return false;
    return Execute(params);
}

bool wxDbStatement::Fetch()
{
    ForgetClosedHandle();
    if (m_handle == SQL_NULL_HSTMT)
        return false;
    // This fetch is for values read with GetData, so a block bound earlier must no longer receive
    // the row.
    Unbind();
    const SQLRETURN rc = SQLFetch(m_handle);
    if (rc != SQL_NO_DATA)
        return Check(rc);
    // At the end the handle goes to the cache or is freed. Another Fetch finds no handle and
    // returns false, and a new run needs Prepare first.
    Release();
    return false;
}

bool wxDbStatement::Fetch(wxDbRowBlock& rows)
{
    ForgetClosedHandle();
    if (m_handle == SQL_NULL_HSTMT)
        return false;
    // A block stays bound through the fetches of one result. Another block, or a new execution,
    // which clears m_bound, makes it bind again.
    if (m_bound != &rows)
    {
        Unbind();
        m_bound = &rows;
        // A bound column read again by parts, in any column and order.
        SQLUINTEGER extensions = 0;
        const SQLUINTEGER needed = SQL_GD_BOUND | SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER;
        const bool boundGetData = SQL_SUCCEEDED(SQLGetInfo(m_db.GetHDBC(), SQL_GETDATA_EXTENSIONS,
                                                           &extensions, sizeof(extensions), nullptr)) &&
                                  (extensions & needed) == needed;
        if (!Check(rows.Bind(m_handle, boundGetData)))
        {
            Unbind();
            return false;
        }
    }
    const SQLRETURN rc = rows.Next(m_handle);
    if (rows.m_rowFailed)
    {
        // The driver marks the row and may keep no record of why.
        m_db.Errors().Record("HY000", "A row of the result does not convert to the types of its columns");
        return false;
    }
    if (rc != SQL_NO_DATA)
        return Check(rc);
    Release();
    return false;
}

// A value cut to the buffer still returns true, so the caller must compare length with size to
// notice it.
bool wxDbStatement::GetData(SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER buffer, SQLLEN size,
                            SQLLEN* length)
{
    ForgetClosedHandle();
    return m_handle != SQL_NULL_HSTMT && Check(SQLGetData(m_handle, column, cType, buffer, size, length));
}

bool wxDbStatement::GetTextBuffer(SQLUSMALLINT column, char* buffer, SQLLEN size)
{
    SQLLEN length = 0;
    if (!GetData(column, SQL_C_CHAR, buffer, size, &length))
        return false;
    // NULL zeroes the whole buffer, so it reads as an empty text. Otherwise size includes the
    // terminator: with size 10, a length of 9 is complete and 10 was cut.
    if (length == SQL_NULL_DATA)
        std::memset(buffer, 0, static_cast<size_t>(size));
    else if (length == SQL_NO_TOTAL || length >= size)
    {
        // The driver cuts a long text at the byte width, maybe inside a character; keep whole ones.
        buffer[WholeUtf8Length(buffer, strnlen(buffer, static_cast<size_t>(size) - 1))] = '\0';
    }
    return true;
}

bool wxDbStatement::GetBytes(SQLUSMALLINT column, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    // Read in parts: the driver tells the remaining length after each part (or SQL_NO_TOTAL).
    unsigned char part[8192];
    ForgetClosedHandle();
    for (;;)
    {
        SQLLEN length = 0;
        if (m_handle == SQL_NULL_HSTMT)
            return false;
        const SQLRETURN rc = SQLGetData(m_handle, column, SQL_C_BINARY, part, sizeof(part), &length);
        if (rc == SQL_NO_DATA)
            return true;
        if (!Check(rc))
            return false;
        // NULL and an empty value both return true with no bytes, so the caller cannot tell them
        // apart.
        if (length == SQL_NULL_DATA)
            return true;
        // The length is what remained before this part, so one above the buffer size means a full
        // buffer: 10000 bytes come as 8192 and then 1808.
        const size_t got = (length == SQL_NO_TOTAL || length > static_cast<SQLLEN>(sizeof(part)))
                               ? sizeof(part)
                               : static_cast<size_t>(length);
        bytes.insert(bytes.end(), part, part + got);
        if (rc == SQL_SUCCESS)
            return true;
    }
}

bool wxDbStatement::GetText(SQLUSMALLINT column, wxString& text)
{
    // Read as binary, the parts come without terminators and can simply be joined; an empty or
    // NULL value skips the converter.
    std::vector<unsigned char> bytes;
    if (!GetBytes(column, bytes))
        return false;
    text = bytes.empty()
               ? wxString()
               : m_db.GetConverter().FromBuffer(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}
