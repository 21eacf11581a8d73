// The pixels of a segment from its start to its end, one at a time (Bresenham's integer walk), for the
// statistics of line markers, the temperature line and the report.
#pragma once

#include <cstdint>

class LinePixelWalker
{
public:
    // Prepares the walk from (x0, y0) to (x1, y1); the start is the first pixel and the current one.
    LinePixelWalker& Init(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    // Steps to the next pixel and writes it to x and y; false once the end pixel has been given. The walk
    // gives max(|x1 - x0|, |y1 - y0|) + 1 pixels, the start first and the end last.
    bool Next(std::int32_t& x, std::int32_t& y);

private:
    std::int32_t m_x1 = 0;
    std::int32_t m_y1 = 0;
    std::int32_t m_cx = 0;
    std::int32_t m_cy = 0;
    std::int32_t m_dx = 0;
    std::int32_t m_dy = 0;
    std::int32_t m_sx = 0;
    std::int32_t m_sy = 0;
    std::int64_t m_err = 0;
    bool m_straight = false;
};
