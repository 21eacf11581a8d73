// A white bitmap selected into a memory DC, and where something other than white was drawn on it.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

class TestCanvas
{
public:
    TestCanvas(int width, int height) : m_bitmap(width, height, 24)
    {
        m_dc.SelectObject(m_bitmap);
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
    }

    wxDC* DC() { return &m_dc; }

    // Ends the drawing; the pixels can be read afterwards.
    const wxImage& Image()
    {
        if (!m_image.IsOk())
        {
            m_dc.SelectObject(wxNullBitmap);
            m_image = m_bitmap.ConvertToImage();
        }
        return m_image;
    }

    bool Inked(int x, int y)
    {
        const wxImage& image = Image();
        if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
            return false;
        return image.GetRed(x, y) < 200 || image.GetGreen(x, y) < 200 || image.GetBlue(x, y) < 200;
    }

    // Something was drawn at (x, y) or at one of its eight neighbours.
    bool InkedNear(int x, int y)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Inked(x + dx, y + dy))
                    return true;
        return false;
    }

    // The box around everything drawn; empty when nothing was.
    wxRect InkedBox()
    {
        const wxImage& image = Image();
        int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (Inked(x, y))
                {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        return right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
    wxImage m_image;
};
