/*
 * Maps the type names of descriptors to codes and codes to byte sizes. Record layouts are built
 * from these sizes, so a new type needs an entry in kTypes, a case in DataTypeSize and one in
 * ReadDataValue.
 */
#include "DataFilePlugins/datatypes.h"

#include <cstdint>
#include <cstring>

int DataTypeFromName(const char* name)
{
    if (!name)
        return -1;
    static const struct
    {
        const char* name;
        int code;
    } kTypes[] = {{"CHAR", DT_CHAR},     {"SHORT", DT_SHORT}, {"LONG", DT_LONG},     {"FLOAT", DT_FLOAT},
                  {"DOUBLE", DT_DOUBLE}, {"UCHAR", DT_UCHAR}, {"USHORT", DT_USHORT}, {"ULONG", DT_ULONG}};
    for (const auto& type : kTypes)
    {
        if (std::strcmp(name, type.name) == 0)
            return type.code;
    }
    return -1;
}

std::size_t DataTypeSize(int type)
{
    switch (type)
    {
        case DT_CHAR:
        case DT_UCHAR:
            return 1;
        case DT_SHORT:
        case DT_USHORT:
            return 2;
        case DT_LONG:
        case DT_ULONG:
        case DT_FLOAT:
            return 4;
        case DT_DOUBLE:
            return 8;
        default:
            return 0;
    }
}

// Size 0 marks an unknown code, so 5 to 9 give false.
bool IsDataType(int type)
{
    return DataTypeSize(type) != 0;
}
