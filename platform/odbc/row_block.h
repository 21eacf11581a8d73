// A block of result rows read with one driver call: the columns bound to arrays of many rows each, so a
// result read whole costs one fetch per block instead of one call per column per row. A result with a long
// column (a text the result declares wider than a bound cell may be, or binary data without a cell) is read
// a row at a time column by column, through the same accessors. Binary data in cells is bound a row at a
// fetch, and a value longer than its cell is then read whole by the driver's part-by-part call.
#pragma once

#include <wx/string.h>

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <vector>

class wxDbTextConverter;

class wxDbRowBlock
{
public:
    static constexpr SQLULEN kRows = 256;
    // Cells wider than this (bytes) are long data, read by the driver's part-by-part call.
    static constexpr SQLLEN kLongColumn = 4096;
    // The cell of a decimal read as a number: its text, up to 65 digits with sign and point.
    static constexpr SQLLEN kDecimalText = 72;
    // The widest cell of binary data; a wider one is no cell (the value read whole at every row).
    static constexpr SQLLEN kBinaryCell = 1 << 20;

    // rows: rows of a block, fewer when the columns are wide (a block stays within a few megabytes).
    explicit wxDbRowBlock(SQLULEN rows = kRows);

    // The next column of the result (they are numbered from 1 in the order added), of C type cType in cells
    // of width bytes. Texts (SQL_C_CHAR): width holds the terminator, and a longer text is cut to whole
    // characters; width 0 takes the width the result declares for the column, and a text of any length
    // is read whole. Numbers and dates (SQL_C_TYPE_TIMESTAMP) need no width. Binary data (SQL_C_BINARY)
    // is always read whole: width 0 (or beyond kBinaryCell) by the part-by-part call at every row, a width
    // from cells of that many bytes, a longer value then by the part-by-part call (so a width that holds
    // the usual values saves the calls); other types of width 0 are read whole.
    wxDbRowBlock& Add(SQLSMALLINT cType, SQLLEN width = 0);
    SQLUSMALLINT GetColumnCount() const { return static_cast<SQLUSMALLINT>(m_columns.size()); }

    // The current row's values, by column number from 1; NULL reads as zero, an empty text or no bytes.
    bool IsNull(SQLUSMALLINT column) const { return Length(column) == SQL_NULL_DATA; }
    template <typename T>
    T Get(SQLUSMALLINT column) const
    {
        T value{};
        if (!IsNull(column))
            std::memcpy(&value, GetData(column), sizeof(value));
        return value;
    }
    // The cell of a column that is not long, as the driver wrote it (dates with the fraction in
    // nanoseconds).
    const void* GetData(SQLUSMALLINT column) const;
    // The bytes of a cell of the column, as bound to the current result.
    SQLLEN GetWidth(SQLUSMALLINT column) const { return m_columns[column - 1].width; }
    // The fraction in milliseconds, as a table's date buffer holds it.
    SQL_TIMESTAMP_STRUCT GetTimestamp(SQLUSMALLINT column) const;
    // The text's bytes, terminated, and their count.
    const char* GetTextBytes(SQLUSMALLINT column, size_t& length) const;
    wxString GetText(SQLUSMALLINT column, const wxDbTextConverter& converter) const;
    // A binary value's bytes and their count (none for NULL).
    const unsigned char* GetBytes(SQLUSMALLINT column, size_t& size) const;

private:
    friend class wxDbStatement;

    struct Column
    {
        SQLSMALLINT cType = 0;
        // The cell width asked for (0: as the result declares), then the bound width.
        SQLLEN asked = 0;
        SQLLEN width = 0;
        // Read a row at a time, part by part, into value.
        bool isLong = false;
        // Binary data bound in cells; a longer value is read into value, and inCell says where the current
        // row's is.
        bool spills = false;
        bool inCell = true;
        // A decimal of the result read as a number: the driver's conversion follows the locale, so the
        // column comes as text, which is converted by the C rules into the cell's first bytes.
        bool decimalText = false;
        std::vector<unsigned char> cells;
        std::vector<SQLLEN> lengths;
        // A long column's value of the current row (a text's terminated).
        std::vector<unsigned char> value;
    };

    // Binds the columns to handle's result, whose first row comes next; the driver's result code.
    // boundGetData: the driver reads a bound column of the current row again by its part-by-part call
    // (without, binary data in cells is read as though it had none).
    SQLRETURN Bind(SQLHSTMT handle, bool boundGetData);
    // The next row: from the block, or the next block (or row) fetched; SQL_NO_DATA after the last.
    SQLRETURN Next(SQLHSTMT handle);
    SQLRETURN ReadRowByColumns(SQLHSTMT handle);
    // The values longer than their cells of the row just fetched, read whole.
    SQLRETURN ReadSpilledValues(SQLHSTMT handle);
    // Column number of the current row into column's value, part by part; its length set to the bytes.
    static SQLRETURN ReadWhole(SQLHSTMT handle, SQLUSMALLINT number, Column& column);
    // Converts the decimal texts of the block's rows into their numbers.
    void ConvertDecimals();

    SQLLEN Length(SQLUSMALLINT column) const;

    std::vector<Column> m_columns;
    SQLULEN m_rowsAsked;
    SQLULEN m_rows = 1;
    // Row by row, with the driver's part-by-part reads, when a column is long.
    bool m_byColumns = false;
    // A row a fetch, bound, when binary data has cells.
    bool m_spills = false;
    SQLULEN m_fetched = 0;
    SQLULEN m_row = 0;
    std::vector<SQLUSMALLINT> m_status;
    // The current row is one the driver could not read into the cells.
    bool m_rowFailed = false;
};
