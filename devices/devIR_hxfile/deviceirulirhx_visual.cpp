// The HX camera's visual picture: the library's video or RGB buffer when its parameters describe it, else
// the camera's JPEG, the file itself.

#include "devices/devIR_hxfile/deviceirulirhx.h"

#include "devices/devIR_hxfile/uyvy.h"
#include "platform/hxfilesdk/hxfilesdk.h"

#include <wx/log.h>

#include <cstdlib>

wxBitmap wxDeviceIRULIRHX::GetVisualBitmap(int zoom, int quality)
{
    if (!IsImageOpen())
        return wxBitmap();
    const long width = Integer("VisWidth");
    const long height = Integer("VisHeight");
    const long bits = Integer("VisBits");
    const wxString type = Text("VisBufferType");
    const unsigned char* buffer = nullptr;
    int size = 0;
    HXFILE_GetVisBuffer(m_handle, &buffer, &size);
    wxImage picture;
    if (buffer && IsSupportedSize(width, height) &&
        static_cast<std::int64_t>(bits >> 3) * height * width == static_cast<std::int64_t>(size))
    {
        if (bits == 16 && type.StartsWith("YUV"))
        {
            const std::size_t pixels = static_cast<std::size_t>(width) * height;
            // The image takes the bytes over and frees them; an odd last pixel stays black.
            auto* rgb = static_cast<unsigned char*>(std::calloc(pixels, 3));
            if (rgb)
            {
                ConvertUYVYToRGB(buffer, rgb, pixels);
                picture = wxImage(static_cast<int>(width), static_cast<int>(height), rgb);
            }
        }
        else if (bits == 24 && type.StartsWith("RGB"))
            picture = wxImage(static_cast<int>(width), static_cast<int>(height),
                              const_cast<unsigned char*>(buffer), true);
    }
    if (!picture.IsOk())
    {
        const wxLogNull quiet;
        picture.LoadFile(SourcePath(), wxBITMAP_TYPE_ANY);
    }
    return VisualBitmap(picture, zoom, quality);
}
