// Texts that instruments and the files of other programs carry in code page 1251 (Windows Cyrillic), read
// whatever the program's locale is.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// The bytes up to the first zero byte or size as text. A byte that the code page leaves undefined (0x98)
// becomes U+FFFD, so one odd byte never costs the whole text.
wxString FromCodePage1251(const char* bytes, std::size_t size);
// The same for a text ended by a zero byte; null gives the empty text.
wxString FromCodePage1251(const char* text);

// text in code page 1251, "?" for each character the code page lacks.
std::string ToCodePage1251(const wxString& text);
