// wxDbMechTemplate: the template's picture decoded into a bitmap.
#include "RotorNode/templates/mechtemplate.h"

#include "wxDbVibro/ui/stored_picture.h"

#include <algorithm>

std::unique_ptr<wxBitmap> wxDbMechTemplate::GetBitmap(int width, int height) const
{
    if (Size == 0)
        return nullptr;
    return DecodeStoredPicture(m_picture.data(), std::min<size_t>(Size, m_picture.size()), width, height);
}
