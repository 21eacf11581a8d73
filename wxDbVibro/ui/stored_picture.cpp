/*
 * Turns picture bytes into images in two steps: the headers give the count and the stated sizes,
 * and only an image within the bounds goes on to a wxImage decoder. A file is read whole into
 * memory and then takes the same path as stored bytes, where the images are tried in order until
 * one decodes. The wxImage handlers of the formats must be registered beforehand, or loading
 * fails. Nothing is kept between calls, so each one reads the headers anew.
 */
#include "wxDbVibro/ui/stored_picture.h"

#include "wxDbVibro/ui/picture_header.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <vector>

namespace
{
// Naming the type makes LoadFile use that one decoder instead of probing all of them.
wxBitmapType TypeOf(ePictureFormat format)
{
    switch (format)
    {
        case ePictureFormat::Png:
            return wxBITMAP_TYPE_PNG;
        case ePictureFormat::Jpeg:
            return wxBITMAP_TYPE_JPEG;
        case ePictureFormat::Gif:
            return wxBITMAP_TYPE_GIF;
        case ePictureFormat::Bmp:
            return wxBITMAP_TYPE_BMP;
        case ePictureFormat::Ico:
            return wxBITMAP_TYPE_ICO;
        case ePictureFormat::Cur:
            return wxBITMAP_TYPE_CUR;
        case ePictureFormat::Tiff:
            return wxBITMAP_TYPE_TIFF;
        default:
            return wxBITMAP_TYPE_INVALID;
    }
}

bool WithinBounds(const sStatedImage& image)
{
    // A side of 0 marks an unreadable header and is refused. Both limits count: 10000 by 8000
    // passes the side limit, but its 80,000,000 pixels exceed the 67,108,864 allowed.
    return image.width > 0 && image.height > 0 && image.width <= maxPictureSide &&
           image.height <= maxPictureSide &&
           static_cast<unsigned long long>(image.width) * image.height <= maxPicturePixels;
}
} // namespace

int CountStoredImages(const unsigned char* data, size_t size)
{
    return static_cast<int>(ReadPictureHeader(data, size).images.size());
}

bool LoadStoredImage(const unsigned char* data, size_t size, int index, wxImage& image)
{
    // Cleared before any test, so that a refusal does not leave the caller's earlier image in
    // place.
    image = wxImage();
    const sPictureHeader header = ReadPictureHeader(data, size);
    // The negative index is ruled out before the cast, and the range before the element is read.
    if (index < 0 || static_cast<size_t>(index) >= header.images.size() ||
        !WithinBounds(header.images[static_cast<size_t>(index)]))
        return false;
    // A decoder that refuses the bytes is answered with false, not with its messages.
    wxLogNull quiet;
    if (header.format == ePictureFormat::Gif)
    {
        // The frame measured, alone: the decoder of a whole GIF reads every frame it finds.
        const std::vector<unsigned char> frame = SingleGifFrame(data, header, static_cast<size_t>(index));
        // The stream reads straight from frame, which must outlive it. The index is 0 because the
        // rebuilt file holds a single image.
        wxMemoryInputStream in(frame.data(), frame.size());
        return image.LoadFile(in, wxBITMAP_TYPE_GIF, 0) && image.IsOk();
    }
    wxMemoryInputStream in(data, size);
    return in.IsOk() && image.LoadFile(in, TypeOf(header.format), index) && image.IsOk();
}

std::unique_ptr<wxBitmap> DecodeStoredPicture(const unsigned char* data, size_t size, int width, int height)
{
    const int count = CountStoredImages(data, size);
    for (int index = 0; index < count; ++index)
    {
        wxImage image;
        // An image that is refused or does not decode does not stop the search.
        if (!LoadStoredImage(data, size, index, image))
            continue;
        // Each side is taken on its own, so the proportions may change: 400 by 300 with a width of
        // 200 and a height of 0 becomes 200 by 300.
        if ((width > 0 && width != image.GetWidth()) || (height > 0 && height != image.GetHeight()))
            image.Rescale(width > 0 ? width : image.GetWidth(), height > 0 ? height : image.GetHeight(),
                          wxIMAGE_QUALITY_HIGH);
        return std::make_unique<wxBitmap>(image);
    }
    return nullptr;
}

std::unique_ptr<wxBitmap> DecodePictureFile(const wxString& path)
{
    wxFFile file;
    {
        wxLogNull quiet;
        if (!file.Open(path, "rb"))
            return nullptr;
    }
    const wxFileOffset length = file.Length();
    // Tested before the buffer is allocated. A failed Length is negative and is turned away here
    // together with an empty file.
    if (length < 1 || static_cast<unsigned long long>(length) > maxPictureFileBytes)
        return nullptr;
    std::vector<unsigned char> bytes(static_cast<size_t>(length));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        return nullptr;
    return DecodeStoredPicture(bytes.data(), bytes.size(), -1, -1);
}
