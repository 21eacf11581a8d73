#include "platform/odbc/text.h"

#include <algorithm>
#include <cstring>

size_t WholeUtf8Length(const char* text, size_t length)
{
    if (length == 0)
        return 0;
    // The lead byte of the last character is at most three continuation bytes back; keep that character
    // only when all of its bytes are there.
    size_t lead = length - 1;
    while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80 && length - lead < 4)
        --lead;
    const unsigned char byte = static_cast<unsigned char>(text[lead]);
    const size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length - lead >= needed ? length : lead;
}

size_t wxDbTextConverter::ToBuffer(const wxString& text, char* buffer, size_t size) const
{
    if (size == 0)
        return 0;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const size_t length = WholeUtf8Length(utf8.data(), std::min(utf8.length(), size - 1));
    std::memcpy(buffer, utf8.data(), length);
    buffer[length] = '\0';
    return length;
}

wxString wxDbTextConverter::FromBuffer(const char* buffer, size_t size) const
{
    const size_t length = strnlen(buffer, size);
    const wxString text = wxString::FromUTF8(buffer, length);
    if (!text.empty() || length == 0)
        return text;
    return wxString(buffer, wxConvISO8859_1, length);
}
