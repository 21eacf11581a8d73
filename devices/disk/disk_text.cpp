#include "devices/disk/disk_text.h"

#include <wx/strconv.h>

#include <cstring>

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
    const void* zero = std::memchr(bytes, 0, size);
    const std::size_t length = zero ? static_cast<const char*>(zero) - bytes : size;
    // Every byte is a character of the code page, so the conversion never fails.
    return wxString(bytes, CodePage1251(), length);
}

std::string ToDiskText(const wxString& text)
{
    std::string bytes;
    for (wxUniChar c : text)
    {
        const wxCharBuffer one = wxString(c).mb_str(CodePage1251());
        bytes += one.length() == 1 ? one.data()[0] : '?';
    }
    return bytes;
}
