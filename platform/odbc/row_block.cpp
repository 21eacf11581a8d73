/*
 * Reads a result into cells and hands out the current row by column number. Bind picks one of
 * three ways: blocks of rows in bound cells, one bound row whose longer binary values are read
 * again, or one unbound row read column by column. Next steps inside the fetched block or fetches
 * anew, then trims cut texts and turns decimal texts into numbers, so the accessors find finished
 * values. Columns must be added before Bind, and pointers from the accessors hold only until the
 * next fetch overwrites the buffers.
 */
#include "platform/odbc/row_block.h"

#include "platform/odbc/text.h"
#include "platform/odbc/timestamp.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <utility>

namespace
{
// What one block's cells may take together.
constexpr SQLLEN kBlockBytes = 4 << 20;

// The result 0 means a type without a fixed size; Add then keeps the caller's width.
SQLLEN FixedWidth(SQLSMALLINT cType)
{
    switch (cType)
    {
        case SQL_C_UTINYINT:
        case SQL_C_STINYINT:
        case SQL_C_BIT:
            return 1;
        case SQL_C_USHORT:
        case SQL_C_SSHORT:
            return 2;
        case SQL_C_ULONG:
        case SQL_C_SLONG:
        case SQL_C_FLOAT:
            return 4;
        case SQL_C_UBIGINT:
        case SQL_C_SBIGINT:
        case SQL_C_DOUBLE:
            return 8;
        case SQL_C_DATE:
        case SQL_C_TYPE_DATE:
            return sizeof(SQL_DATE_STRUCT);
        case SQL_C_TIMESTAMP:
        case SQL_C_TYPE_TIMESTAMP:
            return sizeof(SQL_TIMESTAMP_STRUCT);
        default:
            return 0;
    }
}

// The two older date codes share their structures with the SQL_C_TYPE_ forms, so only the code
// given to the driver changes.
SQLSMALLINT DriverType(SQLSMALLINT cType)
{
    return cType == SQL_C_TIMESTAMP ? SQL_C_TYPE_TIMESTAMP : cType == SQL_C_DATE ? SQL_C_TYPE_DATE : cType;
}

// A text the driver cut at the byte width, maybe inside a character, cut to whole ones.
void CutToWholeCharacters(unsigned char* cell, SQLLEN length, SQLLEN width)
{
    // A length below the width left room for the terminator, so nothing was cut: with width 10,
    // length 9 fits and length 10 lost a byte.
    if (length == SQL_NULL_DATA || (length != SQL_NO_TOTAL && length < width))
        return;
    char* text = reinterpret_cast<char*>(cell);
    text[WholeUtf8Length(text, strnlen(text, static_cast<size_t>(width) - 1))] = '\0';
}

bool IsFloatingType(SQLSMALLINT cType)
{
    return cType == SQL_C_DOUBLE || cType == SQL_C_FLOAT;
}

// The number of a decimal's text by the C rules; 0 for a text that is none.
double DecimalOf(const char* text)
{
    double value = 0;
    const char* end = text + std::strlen(text);
    // from_chars does not accept a leading plus sign, so it is skipped here. A text that does not
    // parse leaves value at 0.
    std::from_chars(*text == '+' ? text + 1 : text, end, value);
    return value;
}
} // namespace

wxDbRowBlock::wxDbRowBlock(SQLULEN rows) : m_rowsAsked(std::max<SQLULEN>(rows, 1))
{
}

wxDbRowBlock& wxDbRowBlock::Add(SQLSMALLINT cType, SQLLEN width)
{
    // A fixed size overrides the width passed in, so Add(SQL_C_DOUBLE, 2) still gets cells of 8
    // bytes.
    const SQLLEN fixed = cType == SQL_C_CHAR ? 0 : FixedWidth(cType);
    Column column;
    column.cType = cType;
    column.asked = fixed > 0 ? fixed : width;
    m_columns.push_back(std::move(column));
    return *this;
}

// The order matters: each column's width and way of reading come first, the row count follows from
// the widths, the buffers are sized by both, and only then do their addresses go to the driver.
// The buffers must not be resized while the binding lasts.
SQLRETURN wxDbRowBlock::Bind(SQLHSTMT handle, bool boundGetData)
{
    m_byColumns = false;
    m_spills = false;
    m_rowFailed = false;
    SQLUSMALLINT number = 0;
    for (Column& column : m_columns)
    {
        ++number;
        // Starts again from the width asked for, as an earlier result may have set another one.
        column.width = column.asked;
        column.decimalText = false;
        if (IsFloatingType(column.cType))
        {
            SQLLEN type = 0;
            const SQLRETURN rc =
                SQLColAttribute(handle, number, SQL_DESC_CONCISE_TYPE, nullptr, 0, nullptr, &type);
            if (!SQL_SUCCEEDED(rc))
                return rc;
            column.decimalText = type == SQL_DECIMAL || type == SQL_NUMERIC;
            if (column.decimalText)
                column.width = kDecimalText;
        }
        if (column.cType == SQL_C_CHAR && column.asked <= 0)
        {
            SQLLEN declared = 0;
            const SQLRETURN rc =
                SQLColAttribute(handle, number, SQL_DESC_OCTET_LENGTH, nullptr, 0, nullptr, &declared);
            if (!SQL_SUCCEEDED(rc))
                return rc;
            // The added byte is for the terminator: a declared 40 gives a cell of 41 bytes. A
            // declared size of 0, or of 4096 and more, gives width 0, and the text is then read
            // whole.
            column.width = declared > 0 && declared < kLongColumn ? declared + 1 : 0;
        }
        const bool binary = column.cType == SQL_C_BINARY;
        // Cells for binary data need a driver that can read a bound column again; without one the
        // column becomes long below.
        column.spills = binary && boundGetData && column.width > 0 && column.width <= kBinaryCell;
        column.inCell = true;
        // Binary data without a cell, a long text and a type of no known width are read a row at a time.
        column.isLong = !column.spills && (column.width <= 0 || column.width > kLongColumn || binary);
        m_byColumns = m_byColumns || column.isLong;
        m_spills = m_spills || column.spills;
    }
    // One long column leaves the whole row unbound, while binary cells need it bound, so the two
    // ways cannot be mixed.
    if (m_byColumns && m_spills)
    {
        // Read column by column, a cell would only cut the value.
        m_spills = false;
        for (Column& column : m_columns)
        {
            column.isLong = column.isLong || column.spills;
            column.spills = false;
        }
    }
    // Long columns have no cells and add nothing. Rows of 1024 bytes would allow 4096 in a block,
    // so the default of 256 stands; rows of 65536 bytes leave room for 64.
    const SQLLEN rowBytes =
        std::accumulate(m_columns.begin(), m_columns.end(), SQLLEN{0},
                        [](SQLLEN sum, const Column& c) { return sum + (c.isLong ? 0 : c.width); });
    // A value longer than its cell is read again from its row, which the driver's cursor must stand on.
    m_rows = m_byColumns || m_spills
                 ? 1
                 : std::clamp<SQLULEN>(kBlockBytes / std::max<SQLLEN>(rowBytes, 1), 1, m_rowsAsked);
    m_fetched = 0;
    m_row = 0;
    m_status.assign(m_rows, SQL_ROW_SUCCESS);
    for (Column& column : m_columns)
    {
        column.cells.assign(column.isLong ? 0 : static_cast<size_t>(column.width) * m_rows, 0);
        // Until a fetch fills the lengths, the values read as NULL.
        column.lengths.assign(m_rows, SQL_NULL_DATA);
        column.value.clear();
    }
    // The driver keeps the addresses of m_fetched and the status array and writes there at each
    // fetch, so this object must not move or go away while it is bound.
    const SQLRETURN set[] = {
        SQLSetStmtAttr(handle, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0),
        SQLSetStmtAttr(handle, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(m_rows), 0),
        SQLSetStmtAttr(handle, SQL_ATTR_ROWS_FETCHED_PTR, &m_fetched, 0),
        SQLSetStmtAttr(handle, SQL_ATTR_ROW_STATUS_PTR, m_status.data(), 0)};
    for (const SQLRETURN rc : set)
    {
        if (!SQL_SUCCEEDED(rc))
            return rc;
    }
    if (m_byColumns)
        return SQL_SUCCESS;
    number = 0;
    for (Column& column : m_columns)
    {
        const SQLRETURN rc =
            SQLBindCol(handle, ++number, column.decimalText ? SQL_C_CHAR : DriverType(column.cType),
                       column.cells.data(), column.width, column.lengths.data());
        if (!SQL_SUCCEEDED(rc))
            return rc;
    }
    return SQL_SUCCESS;
}

SQLRETURN wxDbRowBlock::Next(SQLHSTMT handle)
{
    // Rows still waiting in the block cost no driver call: with 256 fetched, m_row runs up to 255
    // and the call after that fetches again.
    if (m_row + 1 < m_fetched)
        ++m_row;
    else
    {
        // Reset before the fetch, so that a failure or the end of the result leaves no old rows to
        // step through.
        m_row = 0;
        m_fetched = 0;
        const SQLRETURN rc = SQLFetch(handle);
        if (!SQL_SUCCEEDED(rc))
            return rc;
        if (m_byColumns)
        {
            m_fetched = 1;
            const SQLRETURN read = ReadRowByColumns(handle);
            if (!SQL_SUCCEEDED(read))
                return read;
        }
        else
        {
            if (m_spills)
            {
                const SQLRETURN read = ReadSpilledValues(handle);
                if (!SQL_SUCCEEDED(read))
                    return read;
            }
            for (Column& column : m_columns)
            {
                if (column.cType != SQL_C_CHAR)
                    continue;
                // The last block may hold fewer rows than m_rows, and the cells past m_fetched are
                // not part of it.
                for (SQLULEN row = 0; row < m_fetched; ++row)
                    CutToWholeCharacters(&column.cells[row * column.width], column.lengths[row],
                                         column.width);
            }
        }
        // Runs once for each fetch: a second pass would take the numbers already written into the
        // cells for text.
        ConvertDecimals();
    }
    // The rows before one the driver could not read come as they would one by one; that row fails.
    m_rowFailed = m_status[m_row] == SQL_ROW_ERROR;
    return m_rowFailed ? SQL_ERROR : SQL_SUCCESS;
}

void wxDbRowBlock::ConvertDecimals()
{
    for (Column& column : m_columns)
    {
        if (!column.decimalText)
            continue;
        for (SQLULEN row = 0; row < m_fetched; ++row)
        {
            unsigned char* cell = &column.cells[row * column.width];
            // The forced terminator keeps the parse inside the cell, whatever the driver left
            // there.
            cell[column.width - 1] = '\0';
            const double value =
                column.lengths[row] == SQL_NULL_DATA ? 0 : DecimalOf(reinterpret_cast<char*>(cell));
            // The number replaces the start of its own text, which has been parsed by now: a cell
            // with 12.50 then begins with the 8 bytes of the double 12.5, or the 4 of a float, as
            // Get expects.
            if (column.cType == SQL_C_FLOAT)
            {
                const float single = static_cast<float>(value);
                std::memcpy(cell, &single, sizeof(single));
            }
            else
                std::memcpy(cell, &value, sizeof(value));
        }
    }
}

// Columns are read in ascending order, since a driver need not support SQLGetData in any other.
SQLRETURN wxDbRowBlock::ReadRowByColumns(SQLHSTMT handle)
{
    SQLUSMALLINT number = 0;
    for (Column& column : m_columns)
    {
        ++number;
        SQLLEN& length = column.lengths[0];
        if (!column.isLong)
        {
            const SQLRETURN rc =
                SQLGetData(handle, number, column.decimalText ? SQL_C_CHAR : DriverType(column.cType),
                           column.cells.data(), column.width, &length);
            if (!SQL_SUCCEEDED(rc))
                return rc;
            if (column.cType == SQL_C_CHAR)
                CutToWholeCharacters(column.cells.data(), length, column.width);
            continue;
        }
        const SQLRETURN rc = ReadWhole(handle, number, column);
        if (!SQL_SUCCEEDED(rc))
            return rc;
    }
    return SQL_SUCCESS;
}

SQLRETURN wxDbRowBlock::ReadSpilledValues(SQLHSTMT handle)
{
    SQLUSMALLINT number = 0;
    for (Column& column : m_columns)
    {
        ++number;
        if (!column.spills)
            continue;
        const SQLLEN length = column.lengths[0];
        // Binary data has no terminator, so a value exactly as long as the cell still fits. An
        // unknown length counts as too long.
        column.inCell = length == SQL_NULL_DATA || (length != SQL_NO_TOTAL && length <= column.width);
        if (column.inCell)
            continue;
        const SQLRETURN rc = ReadWhole(handle, number, column);
        if (!SQL_SUCCEEDED(rc))
            return rc;
    }
    return SQL_SUCCESS;
}

SQLRETURN wxDbRowBlock::ReadWhole(SQLHSTMT handle, SQLUSMALLINT number, Column& column)
{
    // Read in parts: the driver tells the remaining length after each part (or SQL_NO_TOTAL). A text's
    // parts come terminated, binary parts as they are.
    SQLLEN& length = column.lengths[0];
    column.value.clear();
    const SQLLEN terminator = column.cType == SQL_C_CHAR ? 1 : 0;
    unsigned char part[8192];
    for (;;)
    {
        const SQLRETURN rc = SQLGetData(handle, number, column.cType, part, sizeof(part), &length);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return rc;
        if (length == SQL_NULL_DATA)
            break;
        // Text leaves 8191 bytes for data in each part, binary data 8192. A text of 10000 bytes
        // comes as 8191 with SQL_SUCCESS_WITH_INFO, then as the remaining 1809 with SQL_SUCCESS,
        // which ends the loop.
        const SQLLEN room = static_cast<SQLLEN>(sizeof(part)) - terminator;
        const SQLLEN got = length == SQL_NO_TOTAL || length > room ? room : length;
        column.value.insert(column.value.end(), part, part + got);
        if (rc == SQL_SUCCESS)
            break;
    }
    // The driver's last length covers only the final part, so the total replaces it; NULL must
    // stay recognisable.
    if (length != SQL_NULL_DATA)
        length = static_cast<SQLLEN>(column.value.size());
    // An empty text therefore has one byte in value, and GetTextBytes subtracts it to report
    // length 0.
    if (terminator)
        column.value.push_back('\0');
    return SQL_SUCCESS;
}

SQLLEN wxDbRowBlock::Length(SQLUSMALLINT column) const
{
    return m_columns[column - 1].lengths[m_row];
}

const void* wxDbRowBlock::GetData(SQLUSMALLINT column) const
{
    const Column& c = m_columns[column - 1];
    // The cells of a column lie back to back: with a width of 41, row index 3 starts at byte 123.
    return &c.cells[m_row * static_cast<SQLULEN>(c.width)];
}

SQL_TIMESTAMP_STRUCT wxDbRowBlock::GetTimestamp(SQLUSMALLINT column) const
{
    return IsNull(column) ? SQL_TIMESTAMP_STRUCT{} : FromDriverTimestamp(Get<SQL_TIMESTAMP_STRUCT>(column));
}

const char* wxDbRowBlock::GetTextBytes(SQLUSMALLINT column, size_t& length) const
{
    static const char empty = '\0';
    if (IsNull(column))
    {
        length = 0;
        return &empty;
    }
    const Column& c = m_columns[column - 1];
    if (c.isLong)
    {
        length = c.value.size() - 1;
        return reinterpret_cast<const char*>(c.value.data());
    }
    const char* text = static_cast<const char*>(GetData(column));
    // Counted up to the terminator, because the driver's length may include bytes that were cut
    // off.
    length = std::strlen(text);
    return text;
}

wxString wxDbRowBlock::GetText(SQLUSMALLINT column, const wxDbTextConverter& converter) const
{
    size_t length = 0;
    const char* text = GetTextBytes(column, length);
    return length == 0 ? wxString() : converter.FromBuffer(text, length + 1);
}

const unsigned char* wxDbRowBlock::GetBytes(SQLUSMALLINT column, size_t& size) const
{
    const Column& c = m_columns[column - 1];
    if (IsNull(column))
    {
        size = 0;
        return c.value.data();
    }
    size = static_cast<size_t>(Length(column));
    // The cell is used only when the current value fitted into it; a longer one, and any value of
    // a long column, was put into value by ReadWhole.
    return c.spills && c.inCell ? static_cast<const unsigned char*>(GetData(column)) : c.value.data();
}
