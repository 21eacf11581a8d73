#include "wxUtils/codepage1251.h"

#include <wx/strconv.h>

#include <array>
#include <cstring>
#include <unordered_map>

namespace
{
// Each byte converted on its own once: the code page is one byte per character, so a byte the converter
// refuses refuses only itself.
const std::array<wchar_t, 256>& Table()
{
    static const std::array<wchar_t, 256> table = []
    {
        std::array<wchar_t, 256> made{};
        const wxCSConv conv(wxFONTENCODING_CP1251);
        for (int b = 1; b < 256; ++b)
        {
            const char byte = static_cast<char>(b);
            const wxString one(&byte, conv, 1);
            made[b] = one.length() == 1 ? static_cast<wchar_t>(one[0].GetValue()) : L'\xFFFD';
        }
        return made;
    }();
    return table;
}
} // namespace

wxString FromCodePage1251(const char* bytes, std::size_t size)
{
    if (!bytes)
        return wxString();
    const void* zero = std::memchr(bytes, 0, size);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes) : size;
    const std::array<wchar_t, 256>& table = Table();
    wxString text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        text += table[static_cast<unsigned char>(bytes[i])];
    return text;
}

wxString FromCodePage1251(const char* text)
{
    return text ? FromCodePage1251(text, std::strlen(text)) : wxString();
}

std::string ToCodePage1251(const wxString& text)
{
    // The reverse of the byte table; ASCII maps to itself and is looked up in neither.
    static const std::unordered_map<wchar_t, char> bytes = []
    {
        std::unordered_map<wchar_t, char> made;
        const std::array<wchar_t, 256>& table = Table();
        for (int b = 128; b < 256; ++b)
            if (table[b] != L'\xFFFD')
                made.emplace(table[b], static_cast<char>(b));
        return made;
    }();
    std::string out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const wxUniChar c = *it;
        if (c.IsAscii())
        {
            out += static_cast<char>(c.GetValue());
            continue;
        }
        const auto found = bytes.find(static_cast<wchar_t>(c.GetValue()));
        out += found != bytes.end() ? found->second : '?';
    }
    return out;
}
