#include "RotorNode/thermo/line_pixel_walker.h"

#include <algorithm>
#include <cstdlib>

namespace
{
std::int64_t StepToward(std::int64_t from, std::int64_t to)
{
    return to > from ? 1 : (to < from ? -1 : 0);
}

bool Before(std::int64_t current, std::int64_t end, std::int64_t step)
{
    return step > 0 ? current < end : current > end;
}

// The first k in [low, high] for which holds(k) is true, holds being false and then true along k; high + 1
// when it never holds.
template <class Predicate>
std::int64_t FirstHolding(std::int64_t low, std::int64_t high, Predicate holds)
{
    std::int64_t end = high + 1;
    while (low < end)
    {
        const std::int64_t middle = low + (end - low) / 2;
        if (holds(middle))
            end = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The steps k in [0, last] at which coordinate(k), monotonic along k, lies in [0, size): first and last
// of them; first > last when there is none.
template <class Coordinate>
void StepsInside(std::int64_t last, std::int64_t size, Coordinate coordinate, std::int64_t& first,
                 std::int64_t& final)
{
    if (coordinate(last) >= coordinate(0))
    {
        first = FirstHolding(0, last, [&](std::int64_t k) { return coordinate(k) >= 0; });
        final = FirstHolding(0, last, [&](std::int64_t k) { return coordinate(k) >= size; }) - 1;
    }
    else
    {
        first = FirstHolding(0, last, [&](std::int64_t k) { return coordinate(k) < size; });
        final = FirstHolding(0, last, [&](std::int64_t k) { return coordinate(k) < 0; }) - 1;
    }
}
} // namespace

LinePixelWalker& LinePixelWalker::Init(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    m_x0 = x0;
    m_y0 = y0;
    m_x1 = x1;
    m_y1 = y1;
    m_cx = x0;
    m_cy = y0;
    m_dx = std::abs(x1 - x0);
    m_dy = std::abs(y1 - y0);
    m_straight = x0 == x1 || y0 == y1;
    if (m_straight)
    {
        m_sx = StepToward(x0, x1);
        m_sy = StepToward(y0, y1);
        return *this;
    }
    m_sx = x1 >= x0 ? 1 : -1;
    m_sy = y1 >= y0 ? 1 : -1;
    m_err = m_dy > m_dx ? 2 * m_dx - m_dy : 2 * m_dy - m_dx;
    return *this;
}

bool LinePixelWalker::Next(std::int32_t& x, std::int32_t& y)
{
    if (m_straight)
    {
        if (m_cx == m_x1 && m_cy == m_y1)
            return false;
        m_cx += m_sx;
        m_cy += m_sy;
    }
    else
    {
        if (!Before(m_cx, m_x1, m_sx) && !Before(m_cy, m_y1, m_sy))
            return false;
        if (m_dy > m_dx)
        {
            if (m_err >= 0)
            {
                m_cx += m_sx;
                m_err -= 2 * m_dy;
            }
            m_cy += m_sy;
            m_err += 2 * m_dx;
        }
        else
        {
            if (m_err >= 0)
            {
                m_cy += m_sy;
                m_err -= 2 * m_dx;
            }
            m_cx += m_sx;
            m_err += 2 * m_dy;
        }
    }
    x = static_cast<std::int32_t>(m_cx);
    y = static_cast<std::int32_t>(m_cy);
    return true;
}

// After k steps the major axis (the longer extent; x when both are equal) has moved k pixels and the minor
// one m(k) = floor((2k * minor + major) / (2 * major)): the Bresenham error steps it exactly when that
// grows. k * minor can exceed 63 bits, so it is split by major first.
LinePixelWalker::Pixel LinePixelWalker::At(std::int64_t k) const
{
    const bool yMajor = m_dy > m_dx;
    const std::int64_t major = yMajor ? m_dy : m_dx;
    const std::int64_t minor = yMajor ? m_dx : m_dy;
    std::int64_t minorSteps = 0;
    if (major > 0 && minor > 0)
    {
        const std::uint64_t product = static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(minor);
        const auto whole = static_cast<std::int64_t>(product / static_cast<std::uint64_t>(major));
        const auto rest = static_cast<std::int64_t>(product % static_cast<std::uint64_t>(major));
        minorSteps = whole + (2 * rest >= major ? 1 : 0);
    }
    return yMajor ? Pixel{m_x0 + m_sx * minorSteps, m_y0 + m_sy * k}
                  : Pixel{m_x0 + m_sx * k, m_y0 + m_sy * minorSteps};
}

void LinePixelWalker::Seek(std::int64_t k)
{
    const Pixel pixel = At(k);
    m_cx = pixel.x;
    m_cy = pixel.y;
    if (m_straight)
        return;
    // The error after k steps, from the same split as At: 2 * minor * (k + 1) - major - 2 * major * m(k).
    const bool yMajor = m_dy > m_dx;
    const std::int64_t major = yMajor ? m_dy : m_dx;
    const std::int64_t minor = yMajor ? m_dx : m_dy;
    const std::uint64_t product = static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(minor);
    const auto rest = static_cast<std::int64_t>(product % static_cast<std::uint64_t>(major));
    m_err = 2 * minor + 2 * rest - major - (2 * rest >= major ? 2 * major : 0);
}

bool LinePixelWalker::ClipTo(std::int32_t width, std::int32_t height, std::int32_t& x, std::int32_t& y)
{
    const std::int64_t last = std::max(m_dx, m_dy);
    std::int64_t firstX = 0, lastX = 0, firstY = 0, lastY = 0;
    StepsInside(
        last, width, [this](std::int64_t k) { return At(k).x; }, firstX, lastX);
    StepsInside(
        last, height, [this](std::int64_t k) { return At(k).y; }, firstY, lastY);
    const std::int64_t first = std::max(firstX, firstY);
    const std::int64_t final = std::min(lastX, lastY);
    if (first > final)
        return false;
    const Pixel end = At(final);
    m_x1 = end.x;
    m_y1 = end.y;
    Seek(first);
    x = static_cast<std::int32_t>(m_cx);
    y = static_cast<std::int32_t>(m_cy);
    return true;
}
