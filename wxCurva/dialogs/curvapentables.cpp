/*
 * Holds the sixteen colours and finds the index of a width, style or colour by a linear search of
 * its table.
 */
#include "wxCurva/dialogs/curvapentables.h"

namespace
{
struct Rgb
{
    unsigned char red, green, blue;
};

// The position of an entry is the index the colour menu adds to its first id, so moving an entry
// moves its menu item.
constexpr Rgb kColours[kCurvaPenColourNums] = {
    {0, 0, 0},     {255, 255, 255}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
    {0, 0, 255},   {128, 0, 0},     {0, 128, 0},     {0, 0, 128},     {128, 128, 0}, {128, 0, 128},
    {0, 128, 128}, {255, 255, 0},   {255, 0, 255},   {0, 255, 255}};
} // namespace

wxColour CurvaPenColour(size_t i)
{
    // i is not checked here; it must be below kCurvaPenColourNums.
    const Rgb& c = kColours[i];
    return wxColour(c.red, c.green, c.blue);
}

int CurvaPenWidthIndex(int width)
{
    for (size_t i = 0; i < kCurvaPenWidthNums; ++i)
        if (kCurvaPenWidths[i] == width)
            return static_cast<int>(i);
    return -1;
}

int CurvaPenStyleIndex(wxPenStyle style)
{
    for (size_t i = 0; i < kCurvaPenStyleNums; ++i)
        if (kCurvaPenStyles[i] == style)
            return static_cast<int>(i);
    return -1;
}

int CurvaPenColourIndex(const wxColour& colour)
{
    for (size_t i = 0; i < kCurvaPenColourNums; ++i)
    {
        const Rgb& c = kColours[i];
        // Alpha is not compared, so a translucent red still gives index 4.
        if (colour.Red() == c.red && colour.Green() == c.green && colour.Blue() == c.blue)
            return static_cast<int>(i);
    }
    return -1;
}
