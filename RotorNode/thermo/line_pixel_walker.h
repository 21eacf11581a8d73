// The pixels of a segment from its start to its end, one at a time (Bresenham's integer walk), for the
// statistics of line markers, the temperature line and the report.
#pragma once

#include <cstdint>

class LinePixelWalker
{
public:
    // Prepares the walk from (x0, y0) to (x1, y1); the start is the first pixel and the current one. The
    // end may lie beyond the int32 range (a stored line's x + w); such a walk is clipped before it is walked.
    LinePixelWalker& Init(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    // Steps to the next pixel and writes it to x and y; false once the end pixel has been given. The walk
    // gives max(|x1 - x0|, |y1 - y0|) + 1 pixels, the start first and the end last.
    bool Next(std::int32_t& x, std::int32_t& y);
    // Right after Init: keeps of the walk only its pixels inside a width x height picture, the very pixels
    // the whole walk gives there, however far the segment reaches outside. The first of them becomes the
    // current pixel and is written to x and y, and the walk ends at the last; false, the walk unchanged,
    // when none lies inside. Costs the same for a segment of any length.
    bool ClipTo(std::int32_t width, std::int32_t height, std::int32_t& x, std::int32_t& y);

private:
    struct Pixel
    {
        std::int64_t x;
        std::int64_t y;
    };
    // The pixel after k steps of the walk from the start, 0 <= k <= max(dx, dy).
    Pixel At(std::int64_t k) const;
    // Moves the walk to its pixel after k steps, as if Next had been called k times.
    void Seek(std::int64_t k);

    std::int64_t m_x0 = 0;
    std::int64_t m_y0 = 0;
    std::int64_t m_x1 = 0;
    std::int64_t m_y1 = 0;
    std::int64_t m_cx = 0;
    std::int64_t m_cy = 0;
    std::int64_t m_dx = 0;
    std::int64_t m_dy = 0;
    std::int64_t m_sx = 0;
    std::int64_t m_sy = 0;
    std::int64_t m_err = 0;
    bool m_straight = false;
};
