// The reader of stored pictures on any bytes, as another client may have stored them: the sizes their
// headers state, and every image decoded only within the bounds.

#include "wxDbVibro/ui/picture_header.h"
#include "wxDbVibro/ui/stored_picture.h"

#include <wx/init.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    wxInitAllImageHandlers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const sPictureHeader header = ReadPictureHeader(data, size);
    if (header.images.size() > maxPictureImages ||
        (header.format == ePictureFormat::Unknown) != header.images.empty())
        __builtin_trap();
    const int count = CountStoredImages(data, size);
    if (count != static_cast<int>(header.images.size()))
        __builtin_trap();
    for (int index = 0; index < count; ++index)
    {
        const sStatedImage& stated = header.images[static_cast<size_t>(index)];
        if (header.format == ePictureFormat::Gif &&
            (stated.begin < header.screenEnd || stated.begin >= stated.end || stated.end > size))
            __builtin_trap();
        wxImage image;
        // What decodes is no larger than what was stated and let through.
        if (LoadStoredImage(data, size, index, image) &&
            (static_cast<unsigned long long>(image.GetWidth()) * image.GetHeight() > maxPicturePixels ||
             image.GetWidth() > static_cast<int>(maxPictureSide) ||
             image.GetHeight() > static_cast<int>(maxPictureSide)))
            __builtin_trap();
    }
    return 0;
}
