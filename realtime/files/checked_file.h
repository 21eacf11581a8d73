// A file the real-time program writes a measurement into: every write and the close are checked, so a full
// disk or a size limit reports the file as not written instead of leaving a cut one behind as saved.
// Numbers are printed in the C notation whatever the process locale is.
#pragma once

#include <wx/string.h>

#include <cstdio>
#include <locale.h>
#include <string>

// The C notation for the printf family on this thread while it lives; the locale before is put back.
class ScopedCNotation
{
public:
    ScopedCNotation();
    ~ScopedCNotation();
    ScopedCNotation(const ScopedCNotation&) = delete;
    ScopedCNotation& operator=(const ScopedCNotation&) = delete;

private:
    locale_t m_old;
};

class CheckedFile
{
public:
    // Created or truncated, for writing bytes as they are.
    explicit CheckedFile(const wxString& path);
    // Closes a file that Close did not.
    ~CheckedFile();
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    // Opened, and no write has failed so far.
    bool IsOk() const { return m_file && m_ok; }
    void Write(const void* bytes, size_t size);
    void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }
    // printf in the C notation.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // False when the file did not open, a write failed or the close did.
    bool Close();

private:
    std::FILE* m_file = nullptr;
    bool m_ok = true;
};

// printf in the C notation into a text.
std::string CFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
