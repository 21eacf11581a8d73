/*
 * Loads numbered palette strips from the art provider and serves copies or direct row pointers.
 */
#include "devices/camera_frame/ir_palettes.h"

#include <wx/artprov.h>
#include <wx/bitmap.h>

void IRPalettes::Load()
{
    // Strips are not reloaded once one is held, so pointers from TopRow stay valid.
    if (m_count > 0)
        return;
    for (int i = 0; i < kSlots; ++i)
    {
        const wxBitmap strip =
            wxArtProvider::GetBitmap(wxString::Format("IDC_BMP_IR_PALETTE_%d", i), wxART_OTHER);
        // The first missing strip ends the loading.
        if (!strip.IsOk())
            break;
        m_images[i] = strip.ConvertToImage();
        if (!m_images[i].IsOk())
            continue;
        ++m_count;
        m_rows[i] = m_images[i].GetData();
        m_widths[i] = m_images[i].GetWidth();
    }
}

wxImage IRPalettes::Image(int index) const
{
    if (index < 0 || index >= kSlots || !m_images[index].IsOk())
        return wxImage();
    // A plain wxImage copy would share the pixels that m_rows points to.
    return m_images[index].Copy();
}

const unsigned char* IRPalettes::TopRow(int index, int& width) const
{
    if (index < 0 || index >= kSlots || m_widths[index] < 1)
        return nullptr;
    width = m_widths[index];
    return m_rows[index];
}
