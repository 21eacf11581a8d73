// wxDbMechanism: the machine's picture as a bitmap, which needs the display library.
#include "wxDbVibro/plant/db_mechanism.h"

#include "wxDbVibro/ui/stored_picture.h"

std::unique_ptr<wxBitmap> wxDbMechanism::GetImage(int width, int height) const
{
    if (Size == 0)
        return nullptr;
    return DecodeStoredPicture(m_picture.data(), m_picture.size(), width, height);
}
