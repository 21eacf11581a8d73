// Value types of data files and formulas: the codes a descriptor names, their sizes and how their bytes read.
#pragma once

#include <cstddef>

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

// The little-endian value at address (any alignment) as a double; a code that names no type reads a double.
double ReadDataValue(const void* address, int type);
