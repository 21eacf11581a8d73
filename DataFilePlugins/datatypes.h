// Value types of data files and formulas: the codes a descriptor names, their sizes and how their bytes read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

enum DataType
{
    DT_CHAR = 0,
    DT_SHORT = 1,
    DT_LONG = 2,
    DT_FLOAT = 3,
    DT_DOUBLE = 4,
    DT_UCHAR = 10,
    DT_USHORT = 11,
    DT_ULONG = 12,
};

// The code of a type name ("CHAR", "SHORT", ...), compared exactly; -1 for any other text or none.
int DataTypeFromName(const char* name);

// Bytes of a value of the type; 0 for a code that names no type.
std::size_t DataTypeSize(int type);

// Whether the code names one of the value types.
bool IsDataType(int type);

template <class T>
double ReadDataValueOf(const void* address)
{
    T value;
    std::memcpy(&value, address, sizeof value);
    return static_cast<double>(value);
}

// The little-endian value at address (any alignment) as a double; a code that names no type reads a double.
// Inline: readers call it for every value of a file.
inline double ReadDataValue(const void* address, int type)
{
    // The type of most files first, before the jump of the other types.
    if (type == DT_FLOAT)
        return ReadDataValueOf<float>(address);
    switch (type)
    {
        case DT_CHAR:
            return ReadDataValueOf<std::int8_t>(address);
        case DT_UCHAR:
            return ReadDataValueOf<std::uint8_t>(address);
        case DT_SHORT:
            return ReadDataValueOf<std::int16_t>(address);
        case DT_USHORT:
            return ReadDataValueOf<std::uint16_t>(address);
        case DT_LONG:
            return ReadDataValueOf<std::int32_t>(address);
        case DT_ULONG:
            return ReadDataValueOf<std::uint32_t>(address);
        case DT_FLOAT:
            return ReadDataValueOf<float>(address);
        default:
            return ReadDataValueOf<double>(address);
    }
}
