// Bytes of the instrument's files as the fixtures write them: values little-endian as this platform
// keeps them, texts zero-filled to their field's width.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

template <class T>
void Append(std::string& bytes, T value)
{
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.append(raw, sizeof value);
}

// text cut or filled with zero bytes to width.
inline void AppendField(std::string& bytes, const std::string& text, std::size_t width)
{
    std::string field = text.substr(0, width);
    field.resize(width, '\0');
    bytes += field;
}
