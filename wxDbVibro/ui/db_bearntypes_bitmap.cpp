// wxDbVibroBearnT: the picture of a bearing type as a bitmap, which needs the display library.
#include "wxDbVibro/plant/db_bearings.h"

#include "wxDbVibro/ui/stored_picture.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

std::unique_ptr<wxBitmap> wxDbVibroBearnT::GetBitmap(bool small) const
{
    const wxSize size = small ? wxSize(30, 20) : wxSize(180, 120);
    wxImage image;
    if (Size > 0 && !m_picture.empty() && LoadStoredImage(m_picture.data(), m_picture.size(), 0, image))
    {
        if (small)
            image.Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
        return std::make_unique<wxBitmap>(image);
    }
    auto blank = std::make_unique<wxBitmap>(size.x, size.y);
    wxMemoryDC dc(*blank);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    return blank;
}
