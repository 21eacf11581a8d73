/*
 * Reads camera files from their end and converts text between UTF-8 and wide strings. ParseForm
 * has HasTrailer check the trailer first, then moves one offset through the block, mostly by Take.
 * ParseForm and ReadFileBytes build their result in a local object and hand it over at the end, so
 * a failed call leaves the caller's object as it was.
 */
#include "platform/camera_file/camera_file_form.h"

#include <cstdio>
#include <memory>

namespace camera_file
{
namespace
{
// Needs at <= end: the difference is unsigned and would wrap otherwise. On failure at stays where
// it was.
template <class T>
bool Take(const std::string& bytes, std::uint64_t& at, std::uint64_t end, T& value)
{
    if (end - at < sizeof(T))
        return false;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

// Needs at least kTrailerSize bytes, which HasTrailer checks before it calls this.
std::uint32_t BlockLength(const std::string& bytes)
{
    std::uint32_t length = 0;
    std::memcpy(&length, bytes.data() + bytes.size() - kTrailerSize, sizeof length);
    return length;
}

void AppendUtf8(std::string& out, std::uint32_t c)
{
    // Surrogates and values past the last code point have no UTF-8 form and become U+FFFD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        // U+20AC, for example, gives E2 82 AC.
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
} // namespace

bool HasTrailer(const std::string& bytes, const char* magic)
{
    return bytes.size() >= kTrailerSize && std::memcmp(bytes.data() + bytes.size() - 4, magic, 4) == 0 &&
           BlockLength(bytes) <= bytes.size() - kTrailerSize;
}

bool ParseForm(const std::string& bytes, const char* magic, std::size_t pixelSize, Form& form)
{
    if (!HasTrailer(bytes, magic))
        return false;
    const std::uint64_t end = bytes.size() - kTrailerSize;
    // With 1000 bytes and a block of 200, end is 992 and the block starts at 792; what lies before
    // is the picture.
    std::uint64_t at = end - BlockLength(bytes);
    Form parsed;
    if (!Take(bytes, at, end, parsed.width) || !Take(bytes, at, end, parsed.height) || parsed.width < 0 ||
        parsed.height < 0)
        return false;
    // Both factors are below 2^31, so the product fits in 64 bits for pixels of up to 4 bytes.
    const std::uint64_t pixelBytes =
        static_cast<std::uint64_t>(parsed.width) * static_cast<std::uint64_t>(parsed.height) * pixelSize;
    if (end - at < pixelBytes)
        return false;
    parsed.pixels.assign(bytes, at, pixelBytes);
    at += pixelBytes;
    while (at < end)
    {
        std::uint16_t nameLength = 0;
        if (!Take(bytes, at, end, nameLength) || nameLength == 0 || nameLength > kMaxNameLength ||
            end - at < nameLength)
            return false;
        std::string name(bytes, at, nameLength);
        at += nameLength;
        std::uint32_t valueLength = 0;
        if (!Take(bytes, at, end, valueLength) || end - at < valueLength)
            return false;
        // An empty value is allowed; a repeated name replaces the earlier value.
        parsed.entries[name].assign(bytes, at, valueLength);
        at += valueLength;
    }
    form = std::move(parsed);
    return true;
}

bool ReadFileBytes(const char* path, std::string& bytes)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), std::fclose);
    if (!file)
        return false;
    std::string read;
    char chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;)
        read.append(chunk, got);
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    if (std::ferror(file.get()))
        return false;
    bytes = std::move(read);
    return true;
}

std::wstring WideFromUtf8(const std::string& text)
{
    std::wstring out;
    for (std::size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A continuation byte or a lead from F8 upwards gives -1.
        const int extra = lead < 0x80         ? 0
                          : (lead >> 5) == 6  ? 1
                          : (lead >> 4) == 14 ? 2
                          : (lead >> 3) == 30 ? 3
                                              : -1;
        std::uint32_t c = extra == 0   ? lead
                          : extra == 1 ? lead & 0x1F
                          : extra == 2 ? lead & 0x0F
                                       : lead & 0x07;
        bool valid = extra >= 0 && i + extra < text.size();
        for (int k = 1; valid && k <= extra; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next >> 6) == 2;
            c = c << 6 | (next & 0x3F);
        }
        if (!valid)
        {
            // Only one byte is skipped, so the next character is found again. A cut-off E2 82
            // gives two U+FFFD.
            out += static_cast<wchar_t>(0xFFFD);
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += extra + 1;
    }
    return out;
}

// A null pointer gives an empty string.
std::string Utf8FromWide(const wchar_t* text)
{
    std::string out;
    for (; text && *text; ++text)
        AppendUtf8(out, static_cast<std::uint32_t>(*text));
    return out;
}
} // namespace camera_file
