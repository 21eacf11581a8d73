// The palette strips of the thermograms, "IDC_BMP_IR_PALETTE_0" to "IDC_BMP_IR_PALETTE_11": 192 x 12
// pixels, 24 bits, each palette running from its low end at the left through its middle (column 96) to its
// high end (column 191), linearly between those three colours, the same in every row.
#pragma once

#include <wx/image.h>
#include <wx/string.h>

constexpr int kPaletteStripCount = 12;
constexpr int kPaletteStripWidth = 192;
constexpr int kPaletteStripHeight = 12;

// Whether name is one of the strips; index, when given, receives its palette number.
bool IsPaletteStripName(const wxString& name, int* index = nullptr);

// The strip of palette index (0 to 11); an invalid image for any other index.
wxImage MakePaletteStrip(int index);
