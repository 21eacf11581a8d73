// The names of the twelve palettes that the zones and thermograms store by number and the camera modules
// draw with.
#pragma once

#include <wx/string.h>

constexpr int kIRPaletteCount = 12;

// A stored palette number as a palette: one outside 0 to 11 reads as palette 0.
int IRPaletteIndex(long long stored);
// The translated name of palette IRPaletteIndex(index).
wxString IRPaletteName(long long index);
