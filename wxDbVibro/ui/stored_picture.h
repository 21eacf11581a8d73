// A picture file's bytes as the plant tables store them (a machine's or a template's scheme), decoded
// into a bitmap: the first image of the file that any decoder reads, scaled to the size asked for.
#pragma once

#include <wx/bitmap.h>

#include <cstddef>
#include <memory>

// width or height of 0 or less keeps the image's own; null when no image of the bytes decodes.
std::unique_ptr<wxBitmap> DecodeStoredPicture(const unsigned char* data, size_t size, int width, int height);
