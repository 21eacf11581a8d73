// What the thermography tables share: packed colours, texts in the C library's encoding, and new rows that
// take their key from the server.
#pragma once

#include "platform/odbc/table.h"

#include <wx/colour.h>
#include <wx/string.h>

// A packed RGB value (red in bits 0-7) as a colour, and back.
wxColour PackedColour(SQLUINTEGER packed);
SQLUINTEGER PackColour(const wxColour& colour);

// A text column of size bytes read with the C library's converter, up to its first zero; written with
// StringToCharBuffer(text, buffer, size - 1), which keeps it to the column's width.
wxString CharBufferToString(const char* buffer, size_t size);

// Inserts the row with key 0, so that the server gives it a new key, and reads that key into id; id is
// 0 and the result false when the insert fails. A key once given is never given again, even after its
// row was deleted.
bool InsertWithServerKey(wxDbTable& table, SQLUINTEGER& id);
