/*
 * Generates SQL from the column definitions, runs it on ODBC statements and moves values between
 * result columns and the caller's buffers the definitions point to. Open has to succeed first,
 * because queries, fetches and writes stop when its flag is not set. A query lists the fetched
 * columns in definition order, and GetNext numbers them by the same test in the same order, so the
 * loops must stay in step. Queries run on the current cursor, while writes and Count use
 * statements of their own, so a row can be written or counted in the middle of a result.
 */
#include "platform/odbc/table.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/identifier.h"
#include "platform/odbc/statement.h"
#include "platform/odbc/text.h"
#include "platform/odbc/timestamp.h"

#include <algorithm>
#include <cstring>

namespace
{
// The cast checks nothing, so callers test IsTimestampType first. The reference is writable even
// from a const definition, since only the pointer in it is const, not the buffer it points to.
SQL_TIMESTAMP_STRUCT& TimestampOf(const wxDbColDef& def)
{
    return *static_cast<SQL_TIMESTAMP_STRUCT*>(def.ptrDataObj);
}
} // namespace

wxDbTable::wxDbTable(wxDb* pDb, const wxString& tableName, unsigned numColumns,
                     const wxString& queryTableName, bool queryOnly)
    : m_db(pDb), m_tableName(tableName),
      m_queryTableName(queryTableName.empty() ? tableName : queryTableName), m_queryOnly(queryOnly),
      m_colDefs(numColumns)
{
    // Without an open connection the table gets no cursor of its own. Opening the connection later
    // does not create one, so Open keeps failing unless GetNewCursor has made another cursor
    // current.
    if (m_db && m_db->IsOpen())
    {
        m_ownCursor = std::make_unique<wxDbStatement>(*m_db);
        m_cursor = m_ownCursor.get();
    }
}

wxDbTable::~wxDbTable() = default;

// The result is false in every case, so a caller can record the error and fail in one return
// statement. Without a connection there is nowhere to record it and the text is dropped.
bool wxDbTable::RecordError(const wxString& sqlState, const wxString& text)
{
    if (m_db)
        m_db->Errors().Record(sqlState, text);
    return false;
}

bool wxDbTable::SetColDefs(unsigned index, const wxString& name, int dataType, void* data, SQLSMALLINT cType,
                           SQLLEN size, bool keyField, bool updateable, bool insertAllowed, bool derivedCol)
{
    if (index >= m_colDefs.size())
        return false;
    wxDbColDef& def = m_colDefs[index];
    def.colName = name;
    def.dbDataType = dataType;
    def.ptrDataObj = data;
    def.sqlCtype = cType;
    def.szDataObj = size;
    def.keyField = keyField;
    def.updateable = updateable;
    def.insertAllowed = insertAllowed;
    def.derivedCol = derivedCol;
    // A slot may be defined again; a null flag left from its earlier definition would send NULL in
    // place of the new buffer's value.
    def.null = false;
    return true;
}

bool wxDbTable::Open(bool checkTableExists)
{
    // Cleared before the checks, so a table that fails to reopen ends up closed and does not keep
    // its earlier success.
    m_open = false;
    if (!m_db || !m_db->IsOpen() || !m_cursor)
        return RecordError("08003", "The table " + m_tableName + " has no open connection");
    // Names become part of the SQL text, as a ? marker can stand for a value but not for a table
    // or column. They are checked once here, and the statements built later only quote them.
    if (!IsValidSqlIdentifier(m_tableName) || !IsValidSqlIdentifier(m_queryTableName))
        return RecordError("42000", "Not a valid table name: " + m_tableName);
    for (const wxDbColDef& def : m_colDefs)
    {
        if (def.IsBound() && !IsValidSqlIdentifier(def.colName))
            return RecordError("42000",
                               "Not a valid column name in table " + m_tableName + ": " + def.colName);
    }
    if (checkTableExists && !m_db->TableExists(m_tableName))
        return RecordError("42S02", "Table " + m_tableName + " does not exist");
    m_open = true;
    return true;
}

void wxDbTable::SetWhereClause(const wxString& where, const wxDbParams& params)
{
    m_where = where;
    m_whereParams = params;
}

void wxDbTable::SetOrderByClause(const wxString& orderBy)
{
    m_orderBy = orderBy;
}

void wxDbTable::SetRowMode(int rowMode)
{
    m_rowMode = rowMode;
}

// Builds the SELECT and runs it on the current cursor. The column list adds no markers, so params
// go to the driver as they came, in the order of the markers in where. The order-by text set on
// the table applies to key queries too.
bool wxDbTable::RunQuery(const wxString& where, const wxDbParams& params, bool forUpdate, bool distinct)
{
    if (!m_open)
        return false;
    wxString sql = distinct ? "SELECT DISTINCT " : "SELECT ";
    bool first = true;
    for (const wxDbColDef& def : m_colDefs)
    {
        if (!def.IsFetched())
            continue;
        sql << (first ? "" : ", ") << QuoteSqlIdentifier(def.colName);
        first = false;
    }
    // Still true when no definition was fetched; the text would otherwise read SELECT FROM and
    // fail in the driver with a less telling error.
    if (first)
        return RecordError("HY000", "Table " + m_tableName + " has no column to read");
    sql << " FROM " << QuoteSqlIdentifier(m_queryTableName);
    if (!where.empty())
        sql << " WHERE " << where;
    if (!m_orderBy.empty())
        sql << " ORDER BY " << m_orderBy;
    if (forUpdate)
        sql << " FOR UPDATE";
    // The entry belongs to the result being replaced. Left in place, it would make GetNext read
    // the new result in blocks even after a plain Query.
    m_blocks.erase(m_cursor);
    if (m_readInBlocks)
    {
        // Cells are added in the order of the SELECT list, so cell n holds result column n. A
        // std::map never moves its elements, so the block a cursor is bound to stays at its
        // address while other cursors get theirs.
        wxDbRowBlock& rows = m_blocks[m_cursor];
        for (const wxDbColDef& def : m_colDefs)
        {
            if (def.IsFetched())
                rows.Add(def.sqlCtype, def.szDataObj);
        }
    }
    return m_cursor->ExecSql(sql, params);
}

bool wxDbTable::Query(bool forUpdate, bool distinct)
{
    return RunQuery(m_where, m_whereParams, forUpdate, distinct);
}

bool wxDbTable::QueryInBlocks(bool forUpdate, bool distinct)
{
    // Through Query, so that what a table class does there is done.
    m_readInBlocks = true;
    // RunQuery reads the flag during this call. It is cleared right after, so the next plain Query
    // or QueryOnKeyFields returns to reading a row at a time.
    const bool queried = Query(forUpdate, distinct);
    m_readInBlocks = false;
    return queried;
}

bool wxDbTable::QueryOnKeyFields(bool forUpdate, bool distinct)
{
    // The condition must use the key fields whatever row mode the caller has set, so the mode is
    // switched only while the text is built and restored before any return. The stored where
    // clause is not touched and serves the next Query again.
    const int rowMode = m_rowMode;
    m_rowMode = wxDB_ROW_MODE_KEY;
    wxString where;
    wxDbParams params;
    const bool haveKey = AppendRowWhere(where, params);
    m_rowMode = rowMode;
    if (!haveKey)
        return RecordError("HY000", "Table " + m_tableName + " has no key field");
    return RunQuery(where, params, forUpdate, distinct);
}

// Copies one column of the fetched row into its buffer. The number is the column's place in the
// SELECT list, counted from 1, not its index in m_colDefs.
bool wxDbTable::ReadColumn(wxDbColDef& def, SQLUSMALLINT number)
{
    SQLLEN length = 0;
    if (IsTimestampType(def.sqlCtype))
    {
        // Read into a local value first, because the driver's timestamp still has to be converted
        // and a NULL has to become an all-zero struct in the caller's buffer.
        SQL_TIMESTAMP_STRUCT driver{};
        if (!m_cursor->GetData(number, SQL_C_TYPE_TIMESTAMP, &driver, sizeof(driver), &length))
            return false;
        TimestampOf(def) = length == SQL_NULL_DATA ? SQL_TIMESTAMP_STRUCT{} : FromDriverTimestamp(driver);
        return true;
    }
    if (def.sqlCtype == SQL_C_CHAR)
        return m_cursor->GetTextBuffer(number, static_cast<char*>(def.ptrDataObj), def.szDataObj);
    if (!m_cursor->GetData(number, def.sqlCtype, def.ptrDataObj, def.szDataObj, &length))
        return false;
    // NULL is reported through the length alone; without the zeros the buffer could still show the
    // previous row's value.
    if (length == SQL_NULL_DATA)
        std::memset(def.ptrDataObj, 0, def.szDataObj);
    return true;
}

wxDbRowBlock* wxDbTable::BlockOfCursor()
{
    const auto found = m_blocks.find(m_cursor);
    return found == m_blocks.end() ? nullptr : &found->second;
}

void wxDbTable::TakeBlockRow(const wxDbRowBlock& rows)
{
    SQLUSMALLINT number = 0;
    for (wxDbColDef& def : m_colDefs)
    {
        if (!def.IsFetched())
            continue;
        // Only fetched definitions are counted, as in the SELECT list: if the first and third of
        // three definitions are fetched, the third is result column 2.
        ++number;
        if (IsTimestampType(def.sqlCtype))
            TimestampOf(def) = rows.GetTimestamp(number);
        else if (rows.IsNull(number))
            std::memset(def.ptrDataObj, 0, def.szDataObj);
        else if (def.sqlCtype == SQL_C_CHAR)
        {
            // A buffer too wide for a block's cell reads the whole text: cut it to the buffer.
            size_t length = 0;
            const char* text = rows.GetTextBytes(number, length);
            // One byte is kept for the terminator. A text of 10 bytes in a buffer of 8 gives at
            // most 7 bytes, and fewer when the cut would split a UTF-8 character.
            length = WholeUtf8Length(text, std::min(length, static_cast<size_t>(def.szDataObj) - 1));
            char* buffer = static_cast<char*>(def.ptrDataObj);
            std::memcpy(buffer, text, length);
            buffer[length] = '\0';
        }
        else
            std::memcpy(def.ptrDataObj, rows.GetData(number),
                        static_cast<size_t>(std::min(def.szDataObj, rows.GetWidth(number))));
    }
}

bool wxDbTable::GetNext()
{
    if (!m_open)
        return false;
    // How the last query on the current cursor was run decides how its rows are read. The lookup
    // is by cursor, so a block read on one and a row-at-a-time read on another can alternate.
    if (wxDbRowBlock* rows = BlockOfCursor())
    {
        if (!m_cursor->Fetch(*rows))
            return false;
        TakeBlockRow(*rows);
        return true;
    }
    if (!m_cursor->Fetch())
        return false;
    SQLUSMALLINT number = 0;
    for (wxDbColDef& def : m_colDefs)
    {
        // The number goes up only when IsFetched holds, because && stops before ReadColumn
        // otherwise. Columns are read in rising order, which many ODBC drivers require of
        // SQLGetData. On a failure the columns before this one already hold the new row's values.
        if (def.IsFetched() && !ReadColumn(def, ++number))
            return false;
    }
    return true;
}

void wxDbTable::ClearMemberVars()
{
    // Only the buffers are zeroed. The null flags stay as they are, so a column marked null is
    // still written as NULL.
    for (wxDbColDef& def : m_colDefs)
    {
        if (def.IsFetched())
            std::memset(def.ptrDataObj, 0, def.szDataObj);
    }
}

// Turns a buffer into the next bound value, so it must be called in the order of the markers. The
// null flag is tested first and the buffer is then not read; a blob is recognised by its database
// type before its C type is looked at. A type that no branch handles is sent as NULL.
void wxDbTable::AddColumnValue(const wxDbColDef& def, wxDbParams& params) const
{
    long long integer = 0;
    if (def.null)
        params.AddNull();
    else if (def.dbDataType == DB_DATA_TYPE_BLOB)
        params.AddBlob(def.ptrDataObj, def.szDataObj);
    else if (def.sqlCtype == SQL_C_CHAR)
        params.AddText(
            m_db->GetConverter().FromBuffer(static_cast<const char*>(def.ptrDataObj), def.szDataObj));
    else if (IsTimestampType(def.sqlCtype))
        params.AddTimestamp(TimestampOf(def));
    else if (def.sqlCtype == SQL_C_DATE || def.sqlCtype == SQL_C_TYPE_DATE)
        params.AddDate(*static_cast<const SQL_DATE_STRUCT*>(def.ptrDataObj));
    else if (def.sqlCtype == SQL_C_DOUBLE)
        params.AddDouble(*static_cast<const double*>(def.ptrDataObj));
    else if (def.sqlCtype == SQL_C_FLOAT)
        params.AddDouble(*static_cast<const float*>(def.ptrDataObj));
    else if (GetColumnInteger(def, integer))
        params.AddLong(integer);
    else
        params.AddNull();
}

// Appends the condition that finds the current row and adds its values behind those already in
// params. Two key fields a and b give a = ? AND b = ?, with the names quoted. False means no
// column took part; callers must then not run the text, which would end in a bare WHERE.
bool wxDbTable::AppendRowWhere(wxString& sql, wxDbParams& params) const
{
    bool first = true;
    for (const wxDbColDef& def : m_colDefs)
    {
        const bool byKey = m_rowMode == wxDB_ROW_MODE_KEY;
        if (!(byKey ? def.IsBound() && def.keyField : def.IsFetched()))
            continue;
        // The all-columns mode uses MySQL's null-safe <=>, which is true for two NULLs where = is
        // not, so a column whose null flag is set can still match a stored NULL.
        sql << (first ? "" : " AND ") << QuoteSqlIdentifier(def.colName) << (byKey ? " = ?" : " <=> ?");
        AddColumnValue(def, params);
        first = false;
    }
    return !first;
}

bool wxDbTable::IsWritten(const wxDbColDef& def, bool forInsert) const
{
    // Insert and update have separate flags, so a column can be set when the row is created and
    // left alone by later updates. Derived columns are in neither statement.
    if (!def.IsBound() || def.derivedCol || !(forInsert ? def.insertAllowed : def.updateable))
        return false;
    // A blob the caller did not set up stays as stored.
    return def.dbDataType != DB_DATA_TYPE_BLOB || def.ptrDataObj || def.null;
}

bool wxDbTable::CanWrite()
{
    if (!m_open)
        return false;
    if (m_queryOnly)
        return RecordError("HY000", "Table " + m_tableName + " was opened for queries only");
    // Created at the first write, so a table that is only read has no write statement. The
    // connection pointer can be used here because Open succeeds only with one.
    if (!m_writer)
        m_writer = std::make_unique<wxDbStatement>(*m_db);
    return true;
}

int wxDbTable::Insert()
{
    if (!CanWrite())
        return wxDB_FAILURE;
    wxString columns;
    wxString markers;
    wxDbParams params;
    for (const wxDbColDef& def : m_colDefs)
    {
        if (!IsWritten(def, true))
            continue;
        columns << (columns.empty() ? "" : ", ") << QuoteSqlIdentifier(def.colName);
        markers << (markers.empty() ? "?" : ", ?");
        // Column, marker and value are added in the same pass, which keeps the three lists equally
        // long and in the same order.
        AddColumnValue(def, params);
    }
    const wxString sql =
        "INSERT INTO " + QuoteSqlIdentifier(m_tableName) + " (" + columns + ") VALUES (" + markers + ")";
    // Rows of one table mostly come with the same columns; keep the prepared INSERT while they do.
    if (!m_inserter || m_inserterSql != sql)
    {
        // The text changes when a column joins or leaves the list, for example a blob set up for
        // one row and not for the next.
        m_inserter = std::make_unique<wxDbStatement>(*m_db);
        if (!m_inserter->Prepare(sql))
        {
            // Dropped because m_inserterSql still holds the earlier text: an insert with that text
            // would otherwise match it and execute a statement whose Prepare had failed.
            m_inserter.reset();
            return wxDB_FAILURE;
        }
        m_inserterSql = sql;
    }
    return m_inserter->Execute(params) ? wxDB_SUCCESS : wxDB_FAILURE;
}

// Gives the statement up to the SET list, such as SET a = ?, b = ? with the names quoted, and adds
// the values in that order. An empty result means no column may be updated; callers test for it
// before they append a condition.
wxString wxDbTable::UpdateSql(wxDbParams& params) const
{
    wxString sql = "UPDATE " + QuoteSqlIdentifier(m_tableName) + " SET ";
    bool first = true;
    for (const wxDbColDef& def : m_colDefs)
    {
        if (!IsWritten(def, false))
            continue;
        sql << (first ? "" : ", ") << QuoteSqlIdentifier(def.colName) << " = ?";
        AddColumnValue(def, params);
        first = false;
    }
    return first ? wxString() : sql;
}

bool wxDbTable::Update()
{
    if (!CanWrite())
        return false;
    wxDbParams params;
    wxString sql = UpdateSql(params);
    if (sql.empty())
        return RecordError("HY000", "Table " + m_tableName + " has no column to update");
    sql << " WHERE ";
    // The condition's values land behind the SET values, as its markers do. Both come from the
    // same buffers, so in key mode a changed key buffer looks for the row with the new key and
    // does not rename the old one.
    if (!AppendRowWhere(sql, params))
        return RecordError("HY000", "Table " + m_tableName + " has no key field");
    return m_writer->ExecSql(sql, params);
}

bool wxDbTable::Update(const wxString& where, const wxDbParams& whereParams)
{
    if (!CanWrite())
        return false;
    wxDbParams params;
    wxString sql = UpdateSql(params);
    if (sql.empty())
        return RecordError("HY000", "Table " + m_tableName + " has no column to update");
    // With an empty where text the statement has no condition and updates every row of the table.
    if (!where.empty())
        sql << " WHERE " << where;
    // The where markers follow the SET markers.
    wxDbParams all = params;
    // For SET a = ?, b = ? WHERE c = ?, the caller's single value becomes the third.
    all.Append(whereParams);
    return m_writer->ExecSql(sql, all);
}

bool wxDbTable::Delete()
{
    if (!CanWrite())
        return false;
    wxString sql = "DELETE FROM " + QuoteSqlIdentifier(m_tableName) + " WHERE ";
    wxDbParams params;
    // In the all-columns mode, rows that are equal in all fetched columns are deleted together,
    // since nothing in the condition tells them apart.
    if (!AppendRowWhere(sql, params))
        return RecordError("HY000", "Table " + m_tableName + " has no key field");
    return m_writer->ExecSql(sql, params);
}

bool wxDbTable::DeleteWhere(const wxString& where, const wxDbParams& params)
{
    if (!CanWrite())
        return false;
    if (where.empty())
        return RecordError("HY000", "A delete from table " + m_tableName + " needs a where text");
    return m_writer->ExecSql("DELETE FROM " + QuoteSqlIdentifier(m_tableName) + " WHERE " + where, params);
}

unsigned long wxDbTable::Count(const wxString& where, const wxDbParams& params)
{
    if (!m_open)
        return 0;
    // A statement of its own leaves the current cursor's result in place, so counting between two
    // GetNext calls is possible. The count is taken from the table or view that queries read, not
    // from the one that is written.
    wxDbStatement statement(*m_db);
    wxString sql = "SELECT COUNT(*) FROM " + QuoteSqlIdentifier(m_queryTableName);
    if (!where.empty())
        sql << " WHERE " << where;
    SQLBIGINT count = 0;
    SQLLEN length = 0;
    if (!statement.ExecSql(sql, params) || !statement.Fetch() ||
        !statement.GetData(1, SQL_C_SBIGINT, &count, sizeof(count), &length))
        return 0;
    return static_cast<unsigned long>(count);
}

void wxDbTable::ReleaseCursor()
{
    if (m_cursor)
        m_cursor->Release();
}

wxDbStatement* wxDbTable::GetNewCursor(bool setCursor)
{
    if (!m_db || !m_db->IsOpen())
        return nullptr;
    // The table owns the cursor. The returned pointer stays valid when the vector grows, because
    // only the unique_ptr moves, and ends with DeleteCursor or the table.
    m_cursors.push_back(std::make_unique<wxDbStatement>(*m_db));
    wxDbStatement* cursor = m_cursors.back().get();
    if (setCursor)
        m_cursor = cursor;
    return cursor;
}

bool wxDbTable::SetCursor(wxDbStatement* cursor)
{
    if (!cursor)
    {
        m_cursor = m_ownCursor.get();
        return m_cursor != nullptr;
    }
    // Only cursors made by this table's GetNewCursor are accepted, compared by address. For any
    // other pointer the current cursor stays as it was.
    const bool known =
        std::any_of(m_cursors.begin(), m_cursors.end(),
                    [cursor](const std::unique_ptr<wxDbStatement>& c) { return c.get() == cursor; });
    if (known)
        m_cursor = cursor;
    return known;
}

bool wxDbTable::DeleteCursor(wxDbStatement* cursor)
{
    const auto found =
        std::find_if(m_cursors.begin(), m_cursors.end(),
                     [cursor](const std::unique_ptr<wxDbStatement>& c) { return c.get() == cursor; });
    if (found == m_cursors.end())
        return false;
    // Falls back to the table's own cursor before the statement is destroyed, so m_cursor never
    // points to a deleted one. The own cursor is not in m_cursors and therefore cannot be deleted
    // here.
    if (m_cursor == cursor)
        m_cursor = m_ownCursor.get();
    m_blocks.erase(cursor);
    m_cursors.erase(found);
    return true;
}

// Reads the buffer and does not consult the null flag, so a NULL from the database comes back as
// an empty text or a zero value. The null variant is left for an index out of range, a column not
// fetched or a type no branch handles.
wxVariant wxDbTable::GetColumn(unsigned colNumber) const
{
    if (colNumber >= m_colDefs.size() || !m_colDefs[colNumber].IsFetched())
        return wxVariant();
    const wxDbColDef& def = m_colDefs[colNumber];
    long long integer = 0;
    if (def.sqlCtype == SQL_C_CHAR)
        return wxVariant(
            m_db->GetConverter().FromBuffer(static_cast<const char*>(def.ptrDataObj), def.szDataObj));
    if (IsTimestampType(def.sqlCtype))
        return wxVariant(DateTimeFromColumn(TimestampOf(def)));
    if (def.sqlCtype == SQL_C_DOUBLE)
        return wxVariant(*static_cast<const double*>(def.ptrDataObj));
    if (def.sqlCtype == SQL_C_FLOAT)
        return wxVariant(static_cast<double>(*static_cast<const float*>(def.ptrDataObj)));
    if (GetColumnInteger(def, integer))
        return wxVariant(wxLongLong(integer));
    return wxVariant();
}

// Changes only the buffer; the database sees the value at the next Insert or Update. The null flag
// is not changed, and a null variant is refused, so NULL cannot be set this way.
bool wxDbTable::SetColumn(unsigned colNumber, const wxVariant& value)
{
    if (colNumber >= m_colDefs.size() || !m_colDefs[colNumber].IsFetched() || value.IsNull())
        return false;
    const wxDbColDef& def = m_colDefs[colNumber];
    if (def.sqlCtype == SQL_C_CHAR)
    {
        m_db->GetConverter().ToBuffer(value.GetString(), static_cast<char*>(def.ptrDataObj), def.szDataObj);
        return true;
    }
    if (IsTimestampType(def.sqlCtype))
    {
        TimestampOf(def) = DateTimeToColumn(value.GetDateTime());
        return true;
    }
    if (def.sqlCtype == SQL_C_DOUBLE)
    {
        *static_cast<double*>(def.ptrDataObj) = value.GetDouble();
        return true;
    }
    if (def.sqlCtype == SQL_C_FLOAT)
    {
        *static_cast<float*>(def.ptrDataObj) = static_cast<float>(value.GetDouble());
        return true;
    }
    return SetColumnInteger(def, value.GetLongLong().GetValue());
}

// For a key of several columns this is only the first part, which need not identify the row by
// itself.
wxVariant wxDbTable::GetKey() const
{
    for (unsigned i = 0; i < m_colDefs.size(); ++i)
    {
        if (m_colDefs[i].keyField)
            return GetColumn(i);
    }
    return wxVariant();
}

// Fills the buffer that QueryOnKeyFields compares with. The further columns of a composite key
// have to be set separately before such a query.
bool wxDbTable::SetKey(const wxVariant& value)
{
    for (unsigned i = 0; i < m_colDefs.size(); ++i)
    {
        if (m_colDefs[i].keyField)
            return SetColumn(i, value);
    }
    return false;
}
