// wxDbMechTemplate: the template's picture decoded into a bitmap.
#include "main/templates/mechtemplate.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

std::unique_ptr<wxBitmap> wxDbMechTemplate::GetBitmap(int width, int height) const
{
    if (Size == 0)
        return nullptr;
    // A picture that does not decode is answered with null, not with the decoders' messages.
    wxLogNull quiet;
    wxMemoryInputStream probe(m_picture.data(), Size);
    if (!probe.IsOk())
        return nullptr;
    const int count = wxImage::GetImageCount(probe, wxBITMAP_TYPE_ANY);
    for (int index = 0; index < count; ++index)
    {
        wxMemoryInputStream in(m_picture.data(), Size);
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
