/*
 * Moves integers between a column's row buffer and a long long, taking the width and sign of the
 * buffer from sqlCtype alone. The reader and the writer switch over the same eight C types, so a
 * number read here goes back unchanged through the same definition. Neither consults dbDataType or
 * szDataObj: ptrDataObj must already point to a number of that type.
 */
#include "platform/odbc/column.h"

#include <cstdint>

namespace
{
// The cast keeps the low bits of a value too large for T: 300 stored as std::uint8_t becomes 44,
// and the caller still gets true.
template <typename T>
void Store(void* buffer, long long value)
{
    *static_cast<T*>(buffer) = static_cast<T>(value);
}
} // namespace

bool GetColumnInteger(const wxDbColDef& def, long long& value)
{
    const void* p = def.ptrDataObj;
    switch (def.sqlCtype)
    {
        case SQL_C_UTINYINT:
            value = *static_cast<const std::uint8_t*>(p);
            return true;
        case SQL_C_STINYINT:
            value = *static_cast<const std::int8_t*>(p);
            return true;
        case SQL_C_USHORT:
            value = *static_cast<const std::uint16_t*>(p);
            return true;
        case SQL_C_SSHORT:
            value = *static_cast<const std::int16_t*>(p);
            return true;
        case SQL_C_ULONG:
            value = *static_cast<const std::uint32_t*>(p);
            return true;
        case SQL_C_SLONG:
            value = *static_cast<const std::int32_t*>(p);
            return true;
        case SQL_C_UBIGINT:
            // A number above the signed maximum turns negative here: 2^64 - 1 reads as -1, which
            // Store casts back to the same 64 bits.
            value = static_cast<long long>(*static_cast<const std::uint64_t*>(p));
            return true;
        case SQL_C_SBIGINT:
            value = *static_cast<const std::int64_t*>(p);
            return true;
        default:
            return false;
    }
}

bool SetColumnInteger(const wxDbColDef& def, long long value)
{
    void* p = def.ptrDataObj;
    switch (def.sqlCtype)
    {
        case SQL_C_UTINYINT:
            Store<std::uint8_t>(p, value);
            return true;
        case SQL_C_STINYINT:
            Store<std::int8_t>(p, value);
            return true;
        case SQL_C_USHORT:
            Store<std::uint16_t>(p, value);
            return true;
        case SQL_C_SSHORT:
            Store<std::int16_t>(p, value);
            return true;
        case SQL_C_ULONG:
            Store<std::uint32_t>(p, value);
            return true;
        case SQL_C_SLONG:
            Store<std::int32_t>(p, value);
            return true;
        case SQL_C_UBIGINT:
            Store<std::uint64_t>(p, value);
            return true;
        case SQL_C_SBIGINT:
            Store<std::int64_t>(p, value);
            return true;
        default:
            return false;
    }
}

bool IsTimestampType(SQLSMALLINT cType)
{
    // ODBC 2 and ODBC 3 give the timestamp C type different codes; a definition may carry either.
    return cType == SQL_C_TIMESTAMP || cType == SQL_C_TYPE_TIMESTAMP;
}
