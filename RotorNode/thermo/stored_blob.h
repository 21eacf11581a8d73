// The picture or camera file of a thermography row: read by a statement of its own after the row, held by
// the row object and bound to the column it came from.
#pragma once

#include "platform/odbc/table.h"

#include <wx/image.h>

#include <vector>

// Releases the bytes and unbinds column (no data, size 0), so that writes leave the stored value.
void ReleaseBlob(wxDbTable& table, unsigned column, std::vector<unsigned char>& bytes);
// Binds bytes, as they stand, to column for the next Insert or Update.
void BindBlob(wxDbTable& table, unsigned column, std::vector<unsigned char>& bytes);
// The next row of table's query with the blob of the row id by sql (one marker, the id) into bytes and
// bound to column. A row whose blob is missing or is not size bytes comes without it: size 0, logged with
// what, no memory taken.
bool FetchWithBlob(wxDbTable& table, unsigned column, const wxString& sql, const SQLUINTEGER& id,
                   SQLUINTEGER& size, std::vector<unsigned char>& bytes, const wxString& what);
// The stored bytes as an image of any type the handlers know; not Ok when they are none.
wxImage DecodeStoredImage(const std::vector<unsigned char>& bytes);
