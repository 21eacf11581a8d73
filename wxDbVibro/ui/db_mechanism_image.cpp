// wxDbMechanism: the machine's picture as a bitmap, which needs the display library.
#include "wxDbVibro/plant/db_mechanism.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>

std::unique_ptr<wxBitmap> wxDbMechanism::GetImage(int width, int height) const
{
    if (Size == 0 || m_picture.empty())
        return nullptr;
    // Pictures that do not decode are answered with null, not with the loader's messages.
    wxLogNull quiet;
    wxMemoryInputStream probe(m_picture.data(), m_picture.size());
    const int count = std::max(1, wxImage::GetImageCount(probe));
    for (int index = 0; index < count; ++index)
    {
        wxMemoryInputStream in(m_picture.data(), m_picture.size());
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
