/*
 * Maps a strip's name to its palette number and computes the strip's pixels from three stored
 * colours per palette. Nothing is cached: each request builds a new image.
 */
#include "wxUtils/art/palette_strips.h"

#include <cmath>

namespace
{
struct sRGB
{
    unsigned char r, g, b;
};

// Columns 0, 96 and 191 of each palette, in palette number order: "Iron red", "Blue-Red", "Amber",
// "Feather red", "Iron HT", "Contrast", "Medical", "Coldhot", "White hot", "Black hot", "Rainbow", "Sepia".
const sRGB kPaletteColours[kPaletteStripCount][3] = {
    {{18, 15, 96}, {220, 88, 25}, {233, 235, 222}},   {{12, 53, 110}, {222, 229, 15}, {233, 221, 213}},
    {{54, 35, 14}, {210, 144, 12}, {214, 232, 10}},   {{13, 39, 102}, {211, 199, 13}, {233, 218, 173}},
    {{29, 16, 14}, {205, 152, 122}, {234, 234, 230}}, {{33, 35, 196}, {235, 152, 194}, {234, 196, 37}},
    {{31, 15, 48}, {32, 121, 25}, {234, 231, 210}},   {{160, 168, 156}, {111, 108, 87}, {234, 232, 9}},
    {{61, 61, 59}, {146, 146, 144}, {228, 228, 226}}, {{228, 228, 226}, {146, 146, 144}, {63, 63, 61}},
    {{13, 15, 200}, {103, 212, 11}, {237, 25, 12}},   {{37, 46, 179}, {224, 213, 233}, {178, 48, 36}},
};

// The halves differ in length: 96 steps from column 0 to 96, but 95 from there to 191.
constexpr int kMiddle = kPaletteStripWidth / 2;
constexpr int kLast = kPaletteStripWidth - 1;

// Works in floating point and rounds to nearest, so falling channels work as well: 18 to 220 at
// step 48 of 96 gives 119. steps must not be 0.
unsigned char Between(unsigned char from, unsigned char to, int step, int steps)
{
    return static_cast<unsigned char>(std::lround(from + (to - from) * static_cast<double>(step) / steps));
}
} // namespace

bool IsPaletteStripName(const wxString& name, int* index)
{
    wxString number;
    long value = 0;
    // The final comparison refuses other spellings of a number: "07" reads as 7, which prints as
    // "7". "12" fails the count.
    if (!name.StartsWith("IDC_BMP_IR_PALETTE_", &number) || number.empty() || number.length() > 2 ||
        !number.IsNumber() || !number.ToLong(&value) || value >= kPaletteStripCount ||
        number != wxString::Format("%ld", value))
        return false;
    if (index)
        *index = static_cast<int>(value);
    return true;
}

wxImage MakePaletteStrip(int index)
{
    if (index < 0 || index >= kPaletteStripCount)
        return wxImage();
    // The pixels need no clearing first because the loops below set each of them.
    wxImage strip(kPaletteStripWidth, kPaletteStripHeight, false);
    const sRGB* colours = kPaletteColours[index];
    for (int x = 0; x < kPaletteStripWidth; ++x)
    {
        // Column 96 is the last step of the left half and gets the middle colour exactly; column
        // 97 is step 1 of 95 in the right half.
        const sRGB& from = colours[x <= kMiddle ? 0 : 1];
        const sRGB& to = colours[x <= kMiddle ? 1 : 2];
        const int step = x <= kMiddle ? x : x - kMiddle;
        const int steps = x <= kMiddle ? kMiddle : kLast - kMiddle;
        const unsigned char r = Between(from.r, to.r, step, steps);
        const unsigned char g = Between(from.g, to.g, step, steps);
        const unsigned char b = Between(from.b, to.b, step, steps);
        for (int y = 0; y < kPaletteStripHeight; ++y)
            strip.SetRGB(x, y, r, g, b);
    }
    return strip;
}
