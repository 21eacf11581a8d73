/*
 * Converts colours and fixed-size text buffers between table columns and toolkit types, and
 * inserts rows whose key the server chooses.
 */
#include "RotorNode/thermo/termo_columns.h"

#include "wxDbVibro/connection/db_columns.h"

#include <cstring>

wxColour PackedColour(SQLUINTEGER packed)
{
    return wxColour(static_cast<unsigned long>(packed & 0xFFFFFFu));
}

SQLUINTEGER PackColour(const wxColour& colour)
{
    return colour.IsOk() ? static_cast<SQLUINTEGER>(colour.GetRGB() & 0xFFFFFFu) : 0;
}

wxString CharBufferToString(const char* buffer, size_t size)
{
    // The length is bounded by size, so a completely filled buffer needs no terminating zero.
    const size_t length = strnlen(buffer, size);
    return wxString(buffer, wxConvLibc, length);
}

bool InsertWithServerKey(wxDbTable& table, SQLUINTEGER& id)
{
    id = 0;
    if (table.Insert() != wxDB_SUCCESS)
        return false;
    id = GetLastInsertedId(&table);
    return id != 0;
}
