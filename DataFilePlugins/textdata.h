// Text data of a .dsk set: numbers separated by blanks, tabs, ";" and ",", converted into a temporary file of
// doubles in reading order, which then reads like binary data.
#pragma once

#include <cstdio>
#include <memory>

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Converts text from its current position: a token starting with "!" ends its line (a comment), a token of
// white space only is skipped, a token that does not start with a number is NaN, any other gives the number
// at its start. Lines may be of any length; a token counts as one value whatever its length, converted from
// its first kMaxToken bytes. Returns the temporary file (named "DLDsk...", in the temporary folder, gone
// once closed), positioned at its start, or null when it cannot be made or written, the text cannot be read
// or holds no value.
constexpr std::size_t kMaxToken = 1024;
FilePtr ReadTextData(std::FILE* text);
