// The palette table of a camera object: the program's twelve palette strips ("IDC_BMP_IR_PALETTE_0" to
// "_11", from the art provider of the running program), loaded once and kept as long as the object.
#pragma once

#include <wx/image.h>

#include <array>

class IRPalettes
{
public:
    static constexpr int kSlots = 12;

    // Loads the strips in index order up to the first the program cannot give; nothing once loaded.
    void Load();
    // The number of palettes loaded, 0 before Load.
    int Count() const { return m_count; }
    // A copy of palette index; an empty image for a slot never loaded or an index outside the table.
    wxImage Image(int index) const;
    // The red, green and blue bytes of palette index's top row and its width; null for a palette not
    // loaded. Asked once per pixel of a thermal bitmap, so it answers from what Load kept.
    const unsigned char* TopRow(int index, int& width) const;

private:
    std::array<wxImage, kSlots> m_images;
    // Each loaded image's top row and width; a width of 0 for a slot without one.
    std::array<const unsigned char*, kSlots> m_rows{};
    std::array<int, kSlots> m_widths{};
    int m_count = 0;
};
