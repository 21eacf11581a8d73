// The texts on an instrument disk: code page 1251 with CR LF line ends, whatever the locale.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

constexpr const char* kDiskLineEnd = "\r\n";

// Bytes in code page 1251 as text; stops at the first zero byte. The byte the code page lacks (0x98) becomes
// U+FFFD.
wxString FromDiskText(const char* bytes, std::size_t size);
// text in code page 1251; characters the code page lacks become "?".
std::string ToDiskText(const wxString& text);
