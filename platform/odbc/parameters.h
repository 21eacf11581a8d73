// Typed values for the markers (?) of a prepared statement, so that no outside text is ever pasted into SQL.
#pragma once

#include <wx/string.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <string>
#include <vector>

class wxDbParams
{
public:
    wxDbParams& AddText(const wxString& text);
    wxDbParams& AddLong(std::int64_t value);
    wxDbParams& AddULong(std::uint32_t value);
    wxDbParams& AddDouble(double value);
    // A date column's value: local time, fraction in milliseconds.
    wxDbParams& AddTimestamp(const SQL_TIMESTAMP_STRUCT& value);
    // A day column's value (year, month, day); year 0 (an empty buffer) stores NULL.
    wxDbParams& AddDate(const SQL_DATE_STRUCT& value);
    // The bytes are not copied and must live until the statement has run; a null pointer stores NULL.
    wxDbParams& AddBlob(const void* data, size_t size);
    wxDbParams& AddNull();
    // The values of other after these.
    wxDbParams& Append(const wxDbParams& other);

    // Binds every value to the statement's markers in order; false (with the ODBC diagnostics left on
    // the statement) when the driver refuses one.
    bool Bind(SQLHSTMT statement) const;

    bool empty() const { return m_values.empty(); }
    size_t size() const { return m_values.size(); }

private:
    enum class Kind
    {
        Text,
        Long,
        ULong,
        Double,
        Timestamp,
        Date,
        Blob,
        Null
    };
    struct Value
    {
        Kind kind;
        std::string text;
        std::int64_t integer = 0;
        double real = 0;
        SQL_TIMESTAMP_STRUCT timestamp{};
        SQL_DATE_STRUCT date{};
        const void* data = nullptr;
        // The driver reads the lengths through pointers at execution time, so each value keeps its own.
        mutable SQLLEN length = 0;
    };

    Value& Add(Kind kind);

    std::vector<Value> m_values;
};
