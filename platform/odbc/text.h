// The character converter of text columns: UTF-8 (the connection's utf8mb4), with cuts to a byte width that
// never split a character.
#pragma once

#include <wx/string.h>

#include <cstddef>

class wxDbTextConverter
{
public:
    // The bytes of text (as many whole characters as fit in size - 1 bytes) into buffer, terminated.
    // Returns the number of text bytes written; nothing is written when size is 0.
    size_t ToBuffer(const wxString& text, char* buffer, size_t size) const;

    // The text of a terminated byte buffer of at most size bytes. Bytes that are not UTF-8 (text written
    // in another encoding) are read as Latin-1, so a stored name never shows as empty.
    wxString FromBuffer(const char* buffer, size_t size) const;
};

// The length of the longest prefix of text[0, length) that ends at a UTF-8 character boundary.
size_t WholeUtf8Length(const char* text, size_t length);
