/*
 * Gives the table classes their shared steps: binding buffers as columns, converting text,
 * inserting rows, explaining errors and fetching blobs. The binding overloads all end in Bind,
 * which turns a ColumnUse into the two flags of SetColDefs. DuplicateKeyColumns and
 * GetLastInsertedId ask about what the connection did last, so they belong right after the insert.
 * A blob read takes two steps on the connection's own statement: the stored length is compared
 * with the row's size, then the bytes are fetched.
 */
#include "wxDbVibro/connection/db_columns.h"

#include "platform/odbc/connection.h"
#include "platform/odbc/statement.h"
#include "platform/odbc/timestamp.h"
#include "wxDbVibro/connection/db_utils.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cstring>

wxString DbCharToString(const wxDbTextConverter& converter, const char* buffer, size_t size)
{
    return converter.FromBuffer(buffer, size);
}

void StringToDbBuffer(const wxDbTextConverter& converter, const wxString& text, char* buffer, size_t n)
{
    // The converter is told of one byte less than the buffer has, which leaves it no room at n =
    // 1; the terminator is then written here. At n = 0 the buffer is not touched.
    if (n < 2)
    {
        if (n == 1)
            buffer[0] = '\0';
        return;
    }
    converter.ToBuffer(text, buffer, n - 1);
}

void StringToCharBuffer(const wxString& text, char* buffer, size_t n)
{
    if (n == 0)
        return;
    wxCharBuffer bytes = text.mb_str(wxConvLibc);
    // An empty result for a text that is not empty means that the C library's character set cannot
    // hold it; the UTF-8 bytes are taken instead.
    if (bytes.length() == 0 && !text.empty())
        bytes = text.utf8_str();
    // One byte is kept back for the terminator, so 10 bytes of text in a buffer of 8 are cut to 7
    // at most.
    const size_t length = WholeUtf8Length(bytes.data(), std::min(bytes.length(), n - 1));
    std::memcpy(buffer, bytes.data(), length);
    buffer[length] = '\0';
}

void SetTimeColumn(SQL_TIMESTAMP_STRUCT& column, const wxDateTime& time)
{
    column = DateTimeToColumn(time);
}

SQLUINTEGER GetLastInsertedId(wxDbTable* table)
{
    wxDb* db = table ? table->GetDb() : nullptr;
    // LAST_INSERT_ID() belongs to the connection: another client's rows never answer for ours.
    SQLUINTEGER id = 0;
    SQLLEN length = 0;
    // The order matters: the statement must run and its row must be fetched before the value can
    // be read. A failure at any step gives 0, the same as no id.
    if (!db || !db->ExecSql("SELECT LAST_INSERT_ID()") || !db->GetNext() ||
        !db->GetData(1, SQL_C_ULONG, &id, sizeof(id), &length) || length == SQL_NULL_DATA)
        return 0;
    return id;
}

bool OpenTable(wxDbTable& table, const wxString& errorName)
{
    if (table.Open())
        return true;
    MyHandleError(wxString::Format(_("OPEN TABLE ERROR: Cannot open %s table"), errorName), table.GetDb());
    return false;
}

namespace
{
// The server's "duplicate entry" error; state 23000 alone also covers other constraint failures.
constexpr long duplicateEntry = 1062;
} // namespace

int InsertRow(wxDbTable& table)
{
    const int result = table.Insert();
    if (result == wxDB_SUCCESS)
        return result;
    // The native error is read before anything else runs on the connection, since a later
    // statement could replace it.
    return table.GetDb()->GetNativeError() == duplicateEntry ? wxDB_DUPLICATE_KEY : result;
}

bool CheckBlobLength(SQLUINTEGER id, SQLUINTEGER size, SQLLEN length)
{
    // The two markers are negative numbers and are tested by name: where SQLLEN has 32 bits, a
    // size of 4294967295 would turn into -1 in the cast and match SQL_NULL_DATA.
    if (length != SQL_NULL_DATA && length != SQL_NO_TOTAL && length == static_cast<SQLLEN>(size))
        return true;
    const wxString stored =
        length == SQL_NULL_DATA ? wxString("NULL") : wxString::Format("%ld", long(length));
    wxLogError(_("The stored data of row %u is damaged: its size is %u bytes, its data holds %s."), id, size,
               stored);
    return false;
}

wxString DuplicateKeyColumns(wxDbTable& table)
{
    wxDb* db = table.GetDb();
    if (!db || db->GetNativeError() != duplicateEntry)
        return wxString();
    // "Duplicate entry '<value>' for key '<key>'" (or '<table>.<key>'): the value is the row's own text and
    // may hold anything, the key stands last.
    const wxString text = db->GetErrorText(wxDB_MAX_ERROR_HISTORY - 1);
    const wxString marker = " for key '";
    const size_t at = text.rfind(marker);
    const size_t close = text.rfind('\'');
    // Without a closing quote the last quote is the marker's own. With the marker at 20 it stands
    // at 29, below 20 + 10, and the length for Mid would be negative.
    if (at == wxString::npos || close == wxString::npos || close < at + marker.length())
        return wxString();
    // Both forms of the message give the bare key name: 'general.PRIMARY' and 'PRIMARY' end as
    // PRIMARY, which is what INDEX_NAME is compared with.
    const wxString key = text.Mid(at + marker.length(), close - at - marker.length()).AfterLast('.');
    // A statement of its own: whatever the connection's statement holds stays readable.
    wxDbStatement statement(*db);
    if (!statement.ExecSql(
            "SELECT COLUMN_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
            "AND TABLE_NAME = ? AND INDEX_NAME = ? ORDER BY SEQ_IN_INDEX",
            wxDbParams().AddText(table.GetTableName()).AddText(key)))
        return wxString();
    wxString columns;
    wxString column;
    while (statement.Fetch() && statement.GetText(1, column))
        columns += (columns.empty() ? "" : ",") + column;
    return columns;
}

namespace
{
// Runs sql for row id and learns the stored length of its blob without reading it; false without a report
// when no row comes, false with one when the stored length is not size.
bool StartBlobRead(wxDb& db, const wxString& sql, SQLUINTEGER id, SQLUINTEGER size)
{
    if (!db.ExecSql(sql, wxDbParams().AddULong(id)) || !db.GetNext())
        return false;
    // A read into no buffer gives the whole length and leaves the data to the next read.
    unsigned char probe = 0;
    SQLLEN length = 0;
    return db.GetData(1, SQL_C_BINARY, &probe, 0, &length) && CheckBlobLength(id, size, length);
}

bool ReadStartedBlob(wxDb& db, void* buffer, SQLUINTEGER size)
{
    SQLLEN length = 0;
    // For size 0 the length check has already settled the matter. A second read would find no data
    // left, and the data pointer of an empty vector may be null.
    return size == 0 ||
           (db.GetData(1, SQL_C_BINARY, buffer, size, &length) && length == static_cast<SQLLEN>(size));
}
} // namespace

bool ReadBlobById(wxDb& db, const wxString& sql, SQLUINTEGER id, void* buffer, SQLUINTEGER size)
{
    // The second call reads on in the row that the first one fetched, so nothing else may run on
    // db between them.
    return StartBlobRead(db, sql, id, size) && ReadStartedBlob(db, buffer, size);
}

bool ReadBlobById(wxDb& db, const wxString& sql, SQLUINTEGER id, SQLUINTEGER size,
                  std::vector<unsigned char>& bytes)
{
    bytes.clear();
    if (!StartBlobRead(db, sql, id, size))
        return false;
    bytes.resize(size);
    if (ReadStartedBlob(db, bytes.data(), size))
        return true;
    bytes.clear();
    return false;
}

namespace
{
// The flags are key and updatable: Key gives true and false, Fixed gives false twice, Updated
// gives false and true.
void Bind(wxDbTable& table, unsigned index, const wxString& name, int dataType, void* data, SQLSMALLINT cType,
          SQLLEN size, ColumnUse use)
{
    table.SetColDefs(index, name, dataType, data, cType, size, use == ColumnUse::Key,
                     use == ColumnUse::Updated);
}
} // namespace

void BindColumn(wxDbTable& table, unsigned index, const wxString& name, SQLUINTEGER& value, ColumnUse use)
{
    Bind(table, index, name, DB_DATA_TYPE_INTEGER, &value, SQL_C_ULONG, sizeof(value), use);
}

void BindColumn(wxDbTable& table, unsigned index, const wxString& name, SQLINTEGER& value, ColumnUse use)
{
    Bind(table, index, name, DB_DATA_TYPE_INTEGER, &value, SQL_C_SLONG, sizeof(value), use);
}

void BindColumn(wxDbTable& table, unsigned index, const wxString& name, unsigned char& value, ColumnUse use)
{
    // The database type is the integer one, but the C type is a single byte: a wider one would let
    // the driver write past value.
    Bind(table, index, name, DB_DATA_TYPE_INTEGER, &value, SQL_C_UTINYINT, sizeof(value), use);
}

void BindColumn(wxDbTable& table, unsigned index, const wxString& name, double& value, ColumnUse use)
{
    Bind(table, index, name, DB_DATA_TYPE_FLOAT, &value, SQL_C_DOUBLE, sizeof(value), use);
}

void BindColumn(wxDbTable& table, unsigned index, const wxString& name, SQL_DATE_STRUCT& value, ColumnUse use)
{
    Bind(table, index, name, DB_DATA_TYPE_DATE, &value, SQL_C_TYPE_DATE, sizeof(value), use);
}

void BindColumn(wxDbTable& table, unsigned index, const wxString& name, SQL_TIMESTAMP_STRUCT& value,
                ColumnUse use)
{
    // Dates and timestamps share the database type; the C type alone tells the driver which
    // structure it fills.
    Bind(table, index, name, DB_DATA_TYPE_DATE, &value, SQL_C_TIMESTAMP, sizeof(value), use);
}

void BindTextColumn(wxDbTable& table, unsigned index, const wxString& name, char* buffer, SQLLEN size,
                    ColumnUse use)
{
    Bind(table, index, name, DB_DATA_TYPE_VARCHAR, buffer, SQL_C_CHAR, size, use);
}

unsigned TableColumnCount(wxDb* db, const wxString& tableName, unsigned most)
{
    const int columns = db && db->IsOpen() ? db->GetColumnCount(tableName) : 0;
    // Zero and negative counts are sorted out before the cast, which would turn -1 into 4294967295
    // and return most. A table of 6 columns with most = 4 gives 4.
    return columns > 0 ? std::min(static_cast<unsigned>(columns), most) : 0;
}
