// The colours of a camera object: the dew point, the colour of a temperature and the bitmaps drawn with
// it.

#include "devices/camera_frame/deviceirframe.h"

#include "devices/camera_frame/ir_colours.h"

#include <cstdlib>

namespace
{
// zoom percent of size, or size itself where that leaves no pixel.
int Zoomed(int size, int zoom)
{
    // The product is formed in 64 bits because zoom times size can exceed an int. 50 percent of
    // 640 gives 320; 1 percent of 50 truncates to 0, so 50 is kept.
    const std::int64_t zoomed = static_cast<std::int64_t>(zoom) * size / 100;
    return zoomed >= 1 && zoomed <= INT32_MAX ? static_cast<int>(zoomed) : size;
}

// Red sits in the lowest byte, the order GetThermalBitmap unpacks: pure green packs to 0x00FF00,
// pure blue to 0xFF0000.
wxUint32 Packed(const wxColour& colour)
{
    return colour.Red() | colour.Green() << 8 | colour.Blue() << 16;
}

// The image scaled by zoom percent with quality, unless zoom is 100.
wxImage Scaled(const wxImage& image, int zoom, int quality)
{
    if (zoom == 100)
        return image;
    return image.Scale(Zoomed(image.GetWidth(), zoom), Zoomed(image.GetHeight(), zoom),
                       static_cast<wxImageResizeQuality>(quality));
}
} // namespace

float wxDeviceIRFrame::GetDewPoint()
{
    if (!IsImageOpen())
        return 0;
    const std::optional<double> dewPoint = DewPointOf(m_info.ambient, m_info.humidity);
    // A dew point at or below 0 degrees is reported as 0, the same as none. GetColour compares
    // with the unclamped value, so there a dew point of -5 still counts.
    return dewPoint && *dewPoint > 0 ? static_cast<float>(*dewPoint) : 0.0f;
}

// The first match wins: dew point, then isotherm, then palette. A temperature below the dew point
// therefore keeps that colour even inside the isotherm.
wxUint32 wxDeviceIRFrame::GetColour(double temperature)
{
    if (!IsImageOpen())
        return 0;
    if (m_dewPoint.use)
    {
        const std::optional<double> dewPoint = DewPointOf(m_info.ambient, m_info.humidity);
        if (dewPoint && temperature < *dewPoint)
            return Packed(m_dewPoint.colour);
    }
    if (m_isotherm.use && m_isotherm.low < temperature && temperature < m_isotherm.high)
        return Packed(m_isotherm.colour);
    int width = 0;
    const unsigned char* row = m_palettes.TopRow(m_palette.index, width);
    if (!row)
        return 0;
    // A strip pixel takes three bytes, so column 128 starts at byte 384 of the row.
    const unsigned char* rgb =
        row + 3 * PaletteColumn(temperature, m_palette.minimum, m_palette.maximum, width);
    return rgb[0] | rgb[1] << 8 | rgb[2] << 16;
}

wxBitmap wxDeviceIRFrame::GetThermalBitmap(int zoom, int quality, int)
{
    int width = 0;
    int height = 0;
    if (!IsImageOpen() || !GetBitmapSize(width, height))
        return wxBitmap();
    // The image takes the bytes over and frees them.
    auto* bytes = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(width) * height * 3));
    if (!bytes)
        return wxBitmap();
    unsigned char* pixel = bytes;
    for (int row = 0; row < height; ++row)
    {
        for (int column = 0; column < width; ++column)
        {
            // Each pixel goes through GetColour, so the bitmap and a single colour query agree.
            const wxUint32 colour = GetColour(BitmapTemperature(column, row));
            *pixel++ = colour & 0xFF;
            *pixel++ = colour >> 8 & 0xFF;
            *pixel++ = colour >> 16 & 0xFF;
        }
    }
    const wxImage image(width, height, bytes);
    // Scaling comes after colouring, so a smoothing quality blends colours, not temperatures, and
    // can give shades the palette lacks.
    return wxBitmap(Scaled(image, zoom, quality), 24);
}

wxBitmap wxDeviceIRFrame::VisualBitmap(const wxImage& picture, int zoom, int quality)
{
    if (!picture.IsOk())
        return wxBitmap();
    return wxBitmap(Scaled(picture, zoom, quality), 24);
}
