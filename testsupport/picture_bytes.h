// Picture files made in memory for tests of the picture library, states and node dialogs: icon files whose
// images a test can tell apart, and plain filled bitmaps in the bytes of a BMP file.
#pragma once

#include <wx/image.h>
#include <wx/mstream.h>

#include <vector>

inline void PutLE(std::vector<unsigned char>& out, unsigned value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// An ICO file with one 32-bit image per size, each filled with a colour of its own (red = 7 x size), so a
// test can tell which stored image it got.
inline std::vector<unsigned char> MakeIco(const std::vector<int>& sizes)
{
    std::vector<std::vector<unsigned char>> images;
    for (int s : sizes)
    {
        std::vector<unsigned char> dib;
        PutLE(dib, 40, 4);
        PutLE(dib, s, 4);
        PutLE(dib, 2 * s, 4);
        PutLE(dib, 1, 2);
        PutLE(dib, 32, 2);
        PutLE(dib, 0, 4);
        PutLE(dib, s * s * 4, 4);
        for (int i = 0; i < 4; ++i)
            PutLE(dib, 0, 4);
        for (int p = 0; p < s * s; ++p)
            PutLE(dib, 0xff000000u | (s * 7) << 16 | 0x80, 4);
        const int maskRow = ((s + 31) / 32) * 4;
        dib.insert(dib.end(), maskRow * s, 0);
        images.push_back(dib);
    }
    std::vector<unsigned char> ico;
    PutLE(ico, 0, 2);
    PutLE(ico, 1, 2);
    PutLE(ico, static_cast<unsigned>(sizes.size()), 2);
    unsigned offset = 6 + 16 * static_cast<unsigned>(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        PutLE(ico, sizes[i], 1);
        PutLE(ico, sizes[i], 1);
        PutLE(ico, 0, 2);
        PutLE(ico, 1, 2);
        PutLE(ico, 32, 2);
        PutLE(ico, static_cast<unsigned>(images[i].size()), 4);
        PutLE(ico, offset, 4);
        offset += static_cast<unsigned>(images[i].size());
    }
    for (const auto& image : images)
        ico.insert(ico.end(), image.begin(), image.end());
    return ico;
}

// A BMP file of width x height pixels filled with one colour.
inline std::vector<unsigned char> MakeBmp(int width, int height, unsigned char red, unsigned char green,
                                          unsigned char blue)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, green, blue);
    wxMemoryOutputStream out;
    std::vector<unsigned char> bytes;
    if (!image.SaveFile(out, wxBITMAP_TYPE_BMP))
        return bytes;
    bytes.resize(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}
