/*
 * Collects typed values in marker order and lends them to the driver. The Add methods append a
 * Value and fill the field that its Kind uses; Bind then walks the vector and describes each one
 * to SQLBindParameter. The driver reads data and lengths through these pointers when the statement
 * executes, so the object must stay alive and unchanged from Bind until then.
 */
#include "platform/odbc/parameters.h"

#include "platform/odbc/timestamp.h"

// The returned reference holds only until the next value is added, as the vector may then move its
// elements.
wxDbParams::Value& wxDbParams::Add(Kind kind)
{
    m_values.push_back(Value{kind, {}});
    return m_values.back();
}

wxDbParams& wxDbParams::AddText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    Add(Kind::Text).text.assign(utf8.data(), utf8.length());
    return *this;
}

wxDbParams& wxDbParams::AddLong(std::int64_t value)
{
    Add(Kind::Long).integer = value;
    return *this;
}

wxDbParams& wxDbParams::AddULong(std::uint32_t value)
{
    // Every 32-bit unsigned value fits the signed 64-bit field, so ULong can share the BIGINT
    // binding of Long: 4294967295 stays positive.
    Add(Kind::ULong).integer = value;
    return *this;
}

wxDbParams& wxDbParams::AddDouble(double value)
{
    Add(Kind::Double).real = value;
    return *this;
}

wxDbParams& wxDbParams::AddTimestamp(const SQL_TIMESTAMP_STRUCT& value)
{
    Add(Kind::Timestamp).timestamp = ToDriverTimestamp(value);
    return *this;
}

wxDbParams& wxDbParams::AddDate(const SQL_DATE_STRUCT& value)
{
    // An empty buffer is no day: the driver would refuse month 0.
    if (value.year == 0)
        return AddNull();
    Add(Kind::Date).date = value;
    return *this;
}

wxDbParams& wxDbParams::AddBlob(const void* data, size_t size)
{
    Value& value = Add(Kind::Blob);
    value.data = data;
    // A null pointer gives the NULL indicator, while a non-null pointer with size 0 stays an empty
    // value.
    value.length = data ? static_cast<SQLLEN>(size) : SQL_NULL_DATA;
    return *this;
}

wxDbParams& wxDbParams::AddNull()
{
    Add(Kind::Null);
    return *this;
}

wxDbParams& wxDbParams::Append(const wxDbParams& other)
{
    m_values.insert(m_values.end(), other.m_values.begin(), other.m_values.end());
    return *this;
}

bool wxDbParams::Bind(SQLHSTMT statement) const
{
    SQLUSMALLINT number = 0;
    for (const Value& value : m_values)
    {
        ++number;
        SQLSMALLINT cType = SQL_C_CHAR;
        SQLSMALLINT sqlType = SQL_VARCHAR;
        SQLULEN columnSize = 0;
        SQLSMALLINT digits = 0;
        SQLPOINTER data = nullptr;
        switch (value.kind)
        {
            case Kind::Text:
                data = const_cast<char*>(value.text.data());
                value.length = static_cast<SQLLEN>(value.text.size());
                // The extra one keeps the column size above 0 for an empty text.
                columnSize = value.text.size() + 1;
                break;
            case Kind::Long:
            case Kind::ULong:
                cType = SQL_C_SBIGINT;
                sqlType = SQL_BIGINT;
                data = const_cast<std::int64_t*>(&value.integer);
                value.length = sizeof(value.integer);
                break;
            case Kind::Double:
                cType = SQL_C_DOUBLE;
                sqlType = SQL_DOUBLE;
                data = const_cast<double*>(&value.real);
                value.length = sizeof(value.real);
                break;
            case Kind::Timestamp:
                cType = SQL_C_TYPE_TIMESTAMP;
                sqlType = SQL_TYPE_TIMESTAMP;
                // The form yyyy-mm-dd hh:mm:ss.fff has 23 characters, three of them digits of the
                // fraction.
                columnSize = 23;
                digits = 3;
                data = const_cast<SQL_TIMESTAMP_STRUCT*>(&value.timestamp);
                value.length = sizeof(value.timestamp);
                break;
            case Kind::Date:
                cType = SQL_C_TYPE_DATE;
                sqlType = SQL_TYPE_DATE;
                columnSize = 10;
                data = const_cast<SQL_DATE_STRUCT*>(&value.date);
                value.length = sizeof(value.date);
                break;
            case Kind::Blob:
                cType = SQL_C_BINARY;
                sqlType = SQL_LONGVARBINARY;
                data = const_cast<void*>(value.data);
                // SQL_NULL_DATA is negative and must not reach the unsigned size, so a NULL blob
                // declares 1, as an empty one does.
                columnSize = value.length > 0 ? static_cast<SQLULEN>(value.length) : 1;
                break;
            case Kind::Null:
                value.length = SQL_NULL_DATA;
                columnSize = 1;
                break;
        }
        // The buffer length is kept at 0 or more; NULL is told by the indicator, the last
        // argument.
        const SQLRETURN rc =
            SQLBindParameter(statement, number, SQL_PARAM_INPUT, cType, sqlType, columnSize, digits, data,
                             value.length > 0 ? value.length : 0, &value.length);
        if (!SQL_SUCCEEDED(rc))
            return false;
    }
    return true;
}
