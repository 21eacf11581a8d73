/*
 * Turns video pixel pairs into RGB by adding table products scaled by 10000 and dividing once per
 * channel.
 */
#include "devices/devIR_hxfile/uyvy.h"

#include <array>

namespace
{
// The products of each byte value: 11644 Y, 19837 Y - 311710, 15938 V - 2221300, 20238 U - 2771300.
struct sTables
{
    std::array<int, 256> y, yGreen, v, u;

    sTables()
    {
        for (int i = 0; i < 256; ++i)
        {
            y[i] = 11644 * i;
            yGreen[i] = 19837 * i - 311710;
            v[i] = 15938 * i - 2221300;
            u[i] = 20238 * i - 2771300;
        }
    }
};

const sTables& Tables()
{
    // Built on the first call; the language makes that initialisation happen once even with
    // several threads.
    static const sTables tables;
    return tables;
}

int Limited(int value)
{
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

// Green comes last because it is derived from the red and blue already limited. For Y 235 with U
// and V 128, red is (2736340 - 181236) / 10000 = 255.
void ConvertPixel(const sTables& t, int y, int u, int v, unsigned char* rgb)
{
    const int r = Limited((t.y[y] + t.v[v]) / 10000);
    const int b = Limited((t.y[y] + t.u[u]) / 10000);
    const int g = Limited((t.yGreen[y] - 5094 * r - 1942 * b) / 10000);
    rgb[0] = static_cast<unsigned char>(r);
    rgb[1] = static_cast<unsigned char>(g);
    rgb[2] = static_cast<unsigned char>(b);
}
} // namespace

void ConvertUYVYToRGB(const unsigned char* uyvy, unsigned char* rgb, std::size_t pixels)
{
    const sTables& t = Tables();
    // An odd last pixel is left unwritten.
    for (std::size_t pair = 0; pair < pixels / 2; ++pair, uyvy += 4, rgb += 6)
    {
        ConvertPixel(t, uyvy[1], uyvy[0], uyvy[2], rgb);
        ConvertPixel(t, uyvy[3], uyvy[0], uyvy[2], rgb + 3);
    }
}
