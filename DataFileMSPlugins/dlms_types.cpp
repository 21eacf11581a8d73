/*
 * Ties the type codes of record values to their names and byte sizes. All lookups search the one
 * table, by code or by name, so that sizes, written names and parsed names agree.
 */
#include "DataFileMSPlugins/dlms_types.h"

namespace
{
struct TypeEntry
{
    int code;
    const char* name;
    const char* alias;
    int size;
};

const TypeEntry kTypes[] = {
    {0, "CHAR", "INT8", 1},      {1, "SHORT", "INT16", 2},   {2, "LONG", "INT32", 4},
    {3, "FLOAT", nullptr, 4},    {4, "DOUBLE", nullptr, 8},  {10, "UCHAR", "UINT8", 1},
    {11, "USHORT", "UINT16", 2}, {12, "ULONG", "UINT32", 4}, {DLMS_COMP, "COMP", nullptr, 0},
};

// The codes have a gap between 4 and 10, so the table is searched and not indexed.
const TypeEntry* Find(int code)
{
    for (const TypeEntry& type : kTypes)
    {
        if (type.code == code)
            return &type;
    }
    return nullptr;
}
} // namespace

int DLMS_TypeSize(int type)
{
    const TypeEntry* entry = Find(type);
    return entry ? entry->size : 0;
}

wxString DLMS_TypeName(int type)
{
    const TypeEntry* entry = Find(type);
    return entry ? wxString(entry->name) : wxString();
}

int DLMS_ParseType(const wxString& name)
{
    for (const TypeEntry& type : kTypes)
    {
        // FLOAT, DOUBLE and COMP have no alias, hence the null test before comparing. "UINT16"
        // gives 11, just as "USHORT" does.
        if (name == type.name || (type.alias && name == type.alias))
            return type.code;
    }
    return -1;
}
