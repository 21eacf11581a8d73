// A picture file's bytes as the plant tables store them (a machine's or a template's scheme, the picture
// library, a bearing type), decoded into an image or a bitmap: only images whose stated size is within the
// pixel bound reach a decoder, so that a few header bytes promising gigabytes of pixels cost nothing.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstddef>
#include <memory>

// Pixels of one image at most, and of a side (a real site plan is 4,000 x 3,000).
constexpr unsigned long long maxPicturePixels = 8192ull * 8192ull;
constexpr unsigned long maxPictureSide = 32767;

// The number of images of the bytes whose headers can be read (PNG, JPEG, GIF frames, BMP, ICO and CUR
// entries, TIFF directories); 0 for bytes of any other kind.
int CountStoredImages(const unsigned char* data, size_t size);

// Image index of the bytes, decoded when its stated size is within the bounds; false, with image left
// empty, otherwise or when it does not decode. Decoders say nothing.
bool LoadStoredImage(const unsigned char* data, size_t size, int index, wxImage& image);

// The first image that decodes, scaled to the size asked for (width or height of 0 or less keeps the
// image's own); null when none does.
std::unique_ptr<wxBitmap> DecodeStoredPicture(const unsigned char* data, size_t size, int width, int height);

// The first image of the picture file at path that decodes within the bounds, at its own size; null when
// the file cannot be read whole (up to maxPictureFileBytes) or none decodes.
constexpr size_t maxPictureFileBytes = size_t(256) << 20;
std::unique_ptr<wxBitmap> DecodePictureFile(const wxString& path);
