/*
 * Decodes disk bytes in one call and encodes text character by character through one shared
 * converter.
 */
#include "devices/disk/disk_text.h"

#include "wxUtils/codepage1251.h"

#include <wx/strconv.h>

namespace
{
wxCSConv& CodePage1251()
{
    static wxCSConv conv("CP1251");
    return conv;
}
} // namespace

wxString FromDiskText(const char* bytes, std::size_t size)
{
    return FromCodePage1251(bytes, size);
}

std::string ToDiskText(const wxString& text)
{
    std::string bytes;
    for (wxUniChar c : text)
    {
        // Converting singly confines a failure to its own character: "€✓" gives 0x88, then "?".
        const wxCharBuffer one = wxString(c).mb_str(CodePage1251());
        bytes += one.length() == 1 ? one.data()[0] : '?';
    }
    return bytes;
}
