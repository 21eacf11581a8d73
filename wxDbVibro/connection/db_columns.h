// Helpers every plant table class uses: binding columns to member buffers, the column count of tables of
// older schemas, text and date columns, the new row's id, opening a table with its error report, and blobs
// read by a statement of their own.
#pragma once

#include "platform/odbc/connection.h"
#include "platform/odbc/table.h"
#include "platform/odbc/text.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <sql.h>
#include <sqlext.h>

#include <vector>

// How a bound column takes part in writes: a key column identifies the row and Update leaves it; a fixed
// column is inserted but never updated (the class writes it by a statement of its own, or never changes
// it); an updated column is written by Insert and Update.
enum class ColumnUse
{
    Key,
    Fixed,
    Updated
};

// Binds column index of table to a member buffer; the column's SQL and C types follow from the buffer's.
void BindColumn(wxDbTable& table, unsigned index, const wxString& name, SQLUINTEGER& value,
                ColumnUse use = ColumnUse::Updated);
void BindColumn(wxDbTable& table, unsigned index, const wxString& name, SQLINTEGER& value,
                ColumnUse use = ColumnUse::Updated);
void BindColumn(wxDbTable& table, unsigned index, const wxString& name, unsigned char& value,
                ColumnUse use = ColumnUse::Updated);
void BindColumn(wxDbTable& table, unsigned index, const wxString& name, double& value,
                ColumnUse use = ColumnUse::Updated);
void BindColumn(wxDbTable& table, unsigned index, const wxString& name, SQL_DATE_STRUCT& value,
                ColumnUse use = ColumnUse::Updated);
void BindColumn(wxDbTable& table, unsigned index, const wxString& name, SQL_TIMESTAMP_STRUCT& value,
                ColumnUse use = ColumnUse::Updated);
void BindTextColumn(wxDbTable& table, unsigned index, const wxString& name, char* buffer, SQLLEN size,
                    ColumnUse use = ColumnUse::Updated);
template <size_t N>
void BindColumn(wxDbTable& table, unsigned index, const wxString& name, char (&buffer)[N],
                ColumnUse use = ColumnUse::Updated)
{
    BindTextColumn(table, index, name, buffer, N, use);
}
// The same for a name of the program, which is ASCII: taken without the locale's conversion, which costs
// more than the rest of making a table object for every node of a large tree.
template <class T, class... Use>
void BindColumn(wxDbTable& table, unsigned index, const char* name, T& value, Use... use)
{
    BindColumn(table, index, wxString::FromAscii(name), value, use...);
}

// The number of columns of the table as the server reports it, at most most; 0 when there is no open
// connection or no such table. Tables of older schemas lack trailing columns, which a class then leaves
// unbound (the table object refuses columns past its declared count).
unsigned TableColumnCount(wxDb* db, const wxString& tableName, unsigned most = 0xffffffffu);

// A text column's bytes as text, converted with the connection's converter.
wxString DbCharToString(const wxDbTextConverter& converter, const char* buffer, size_t size);
// text into a column buffer of n bytes with the connection's converter: at most n - 2 bytes, never part
// of a character, always terminated.
void StringToDbBuffer(const wxDbTextConverter& converter, const wxString& text, char* buffer, size_t n);

template <size_t N>
wxString DbCharToString(const wxDbTable& table, const char (&buffer)[N])
{
    return DbCharToString(table.GetDb()->GetConverter(), buffer, N);
}

template <size_t N>
void StringToDbBuffer(const wxDbTable& table, const wxString& text, char (&buffer)[N])
{
    StringToDbBuffer(table.GetDb()->GetConverter(), text, buffer, N);
}

// text into a byte buffer of n bytes with the C library's converter, terminated; for the program's own
// names and formats.
void StringToCharBuffer(const wxString& text, char* buffer, size_t n);

// time (local) into a date column: its parts and the millisecond count in the fraction field.
void SetTimeColumn(SQL_TIMESTAMP_STRUCT& column, const wxDateTime& time);

// Insert's result for a row that violates a unique key of its table.
constexpr int wxDB_DUPLICATE_KEY = 28;
// table.Insert(), with a failure through a duplicate key reported as wxDB_DUPLICATE_KEY.
int InsertRow(wxDbTable& table);
// The columns of the key of table whose duplicate entry failed the last statement of the table's
// connection, in key order and joined by ",", as the server's error names the key ("PRIMARY" gives the
// primary key's); empty when the last error was no duplicate entry or names no key of table.
wxString DuplicateKeyColumns(wxDbTable& table);

// The id that the server gave the row this table's connection inserted last; 0 when there is none.
SQLUINTEGER GetLastInsertedId(wxDbTable* table);

// Opens the table (with the existence check) and reports a failure once as "OPEN TABLE ERROR: Cannot
// open <errorName> table" with the connection's details.
bool OpenTable(wxDbTable& table, const wxString& errorName);

// Whether a blob of row id read with length (SQL_NULL_DATA for NULL) holds the size bytes its row states;
// reports the damage when not.
bool CheckBlobLength(SQLUINTEGER id, SQLUINTEGER size, SQLLEN length);

// Reads the blob of the row id by sql (one marker, the id) into buffer, exactly size bytes. False without a
// report when no row comes; false with an error report when the stored blob is NULL or its length is not
// size, so that a row whose Size disagrees with its data is never taken for whole. The stored length is
// asked before anything is read.
bool ReadBlobById(wxDb& db, const wxString& sql, SQLUINTEGER id, void* buffer, SQLUINTEGER size);
// The same into bytes, which grow to size only once the stored length is known to be size: a row claiming
// more than its blob holds costs no memory. bytes are empty after a failure.
bool ReadBlobById(wxDb& db, const wxString& sql, SQLUINTEGER id, SQLUINTEGER size,
                  std::vector<unsigned char>& bytes);
