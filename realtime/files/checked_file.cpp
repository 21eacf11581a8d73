/*
 * Writes files with numbers in C notation and remembers failures, so a caller can write freely and
 * check the result of Close once. Print and CFormat switch the locale through ScopedCNotation for
 * the length of one call.
 */
#include "realtime/files/checked_file.h"

#include <cstdarg>

namespace
{
// Made once and kept for the process: the C locale object is never changed or freed.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

constexpr size_t kBufferBytes = 1 << 20;
} // namespace

// uselocale changes the calling thread alone and returns its previous locale, which the destructor
// puts back; other threads keep the user's notation.
ScopedCNotation::ScopedCNotation() : m_old(uselocale(CLocale()))
{
}

ScopedCNotation::~ScopedCNotation()
{
    uselocale(m_old);
}

CheckedFile::CheckedFile(const wxString& path) : m_file(std::fopen(path.fn_str(), "wb"))
{
    // The buffer must be set before any other operation on the stream.
    if (m_file)
        std::setvbuf(m_file, nullptr, _IOFBF, kBufferBytes);
}

CheckedFile::~CheckedFile()
{
    if (m_file)
        std::fclose(m_file);
}

void CheckedFile::Write(const void* bytes, size_t size)
{
    if (IsOk() && size > 0 && std::fwrite(bytes, 1, size, m_file) != size)
        m_ok = false;
}

void CheckedFile::Print(const char* format, ...)
{
    if (!IsOk())
        return;
    const ScopedCNotation inC;
    va_list args;
    va_start(args, format);
    if (std::vfprintf(m_file, format, args) < 0)
        m_ok = false;
    va_end(args);
}

bool CheckedFile::Close()
{
    if (!m_file)
        return false;
    // Flushing first brings out errors of bytes still buffered, and ferror must be asked before
    // fclose ends the stream. Clearing m_file then keeps the destructor from closing it twice.
    const bool flushed = std::fflush(m_file) == 0 && !std::ferror(m_file);
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    return m_ok && flushed && closed;
}

std::string CFormat(const char* format, ...)
{
    const ScopedCNotation inC;
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring call uses up args, so the writing call needs its own copy.
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // For "%.1f" and 2.5 the size is 3, and the terminator lands on the string's own closing null.
    // A negative size, a format error, gives an empty text.
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}
