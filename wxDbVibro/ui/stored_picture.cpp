#include "wxDbVibro/ui/stored_picture.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>

std::unique_ptr<wxBitmap> DecodeStoredPicture(const unsigned char* data, size_t size, int width, int height)
{
    if (!data || size == 0)
        return nullptr;
    // A picture that does not decode is answered with null, not with the decoders' messages.
    wxLogNull quiet;
    wxMemoryInputStream probe(data, size);
    if (!probe.IsOk())
        return nullptr;
    // A format that cannot count its images still has its first one tried.
    const int count = std::max(1, wxImage::GetImageCount(probe, wxBITMAP_TYPE_ANY));
    for (int index = 0; index < count; ++index)
    {
        wxMemoryInputStream in(data, size);
        wxImage image;
        if (!image.LoadFile(in, wxBITMAP_TYPE_ANY, index) || !image.IsOk())
            continue;
        if ((width > 0 && width != image.GetWidth()) || (height > 0 && height != image.GetHeight()))
            image.Rescale(width > 0 ? width : image.GetWidth(), height > 0 ? height : image.GetHeight(),
                          wxIMAGE_QUALITY_HIGH);
        return std::make_unique<wxBitmap>(image);
    }
    return nullptr;
}
