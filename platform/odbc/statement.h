// One ODBC statement of a connection: prepared or direct SQL with bound parameters, its cursor and the
// reading of its result columns. Failures land in the connection's error history. The driver's handle is
// taken at the first statement and given back when a result has been read to its end (or on Release), so
// thousands of idle table objects hold none: the driver manager checks every call against all of them.
// A prepared handle given back goes to the connection's statement cache, for the next statement of its text.
#pragma once

#include "platform/odbc/parameters.h"

#include <wx/string.h>

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <vector>

class wxDb;
struct wxDbOpening;
class wxDbRowBlock;

// The trace mask of every statement a connection runs and of its result ("WXTRACE=sql", or
// wxLog::AddTraceMask): the SQL text and the number of bound values, never the values themselves, which
// may hold a password; then the rows the statement touched or the driver's error.
extern const char* const kTraceSql;

class wxDbStatement
{
public:
    explicit wxDbStatement(wxDb& db);
    ~wxDbStatement();
    wxDbStatement(const wxDbStatement&) = delete;
    wxDbStatement& operator=(const wxDbStatement&) = delete;

    // Prepares sql for repeated Execute calls; an open cursor is closed first.
    bool Prepare(const wxString& sql);
    // Runs the prepared statement with the values for its markers.
    bool Execute(const wxDbParams& params = wxDbParams());
    // Prepares (unless sql is the statement prepared last) and runs.
    bool ExecSql(const wxString& sql, const wxDbParams& params = wxDbParams());

    // The next row of the result; false after the last row (no error) or on failure (recorded).
    bool Fetch();
    // The next row of the result into rows, a block of rows at a time: rows is bound to the result at its
    // first row and stays bound until the result ends; the other reads of this row (GetData, GetText, ...)
    // are not for a result read this way. rows must outlive the result or the statement's next one.
    bool Fetch(wxDbRowBlock& rows);
    // Column from 1 into buffer of size bytes; length receives the full length or SQL_NULL_DATA.
    bool GetData(SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER buffer, SQLLEN size, SQLLEN* length);
    // Column as the bytes of a text buffer of size bytes, as a table's bound text column takes it: a text
    // too long for it cut to whole characters, always terminated; all zero for NULL.
    bool GetTextBuffer(SQLUSMALLINT column, char* buffer, SQLLEN size);
    // Column as text (empty for NULL) and as the whole of a binary value (empty for NULL).
    bool GetText(SQLUSMALLINT column, wxString& text);
    bool GetBytes(SQLUSMALLINT column, std::vector<unsigned char>& bytes);
    // Ends the result set so the statement can run again.
    void CloseCursor();
    // Gives the driver's handle back (prepared, to the connection's cache); the next statement takes a
    // handle prepared with its text from the cache, or a new one.
    void Release();

private:
    bool Check(SQLRETURN rc);
    bool Allocate();
    // Forgets a handle of an opening of the connection (alive) that was closed since: the driver freed it.
    void ForgetClosedHandle();
    void TraceResult(const wxString& sql, size_t values, bool ok) const;
    // Ends the binding of a result read in blocks: the handle reads a row at a time again.
    void Unbind();

    wxDb& m_db;
    SQLHSTMT m_handle = SQL_NULL_HSTMT;
    // The connection's opening the handle belongs to.
    std::weak_ptr<const wxDbOpening> m_opening;
    wxString m_preparedSql;
    // The rows the current result is bound to.
    wxDbRowBlock* m_bound = nullptr;
};
