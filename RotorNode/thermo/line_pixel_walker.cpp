#include "RotorNode/thermo/line_pixel_walker.h"

#include <cstdlib>

namespace
{
std::int32_t StepToward(std::int32_t from, std::int32_t to)
{
    return to > from ? 1 : (to < from ? -1 : 0);
}

bool Before(std::int32_t current, std::int32_t end, std::int32_t step)
{
    return step > 0 ? current < end : current > end;
}
} // namespace

LinePixelWalker& LinePixelWalker::Init(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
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
    m_err = m_dy > m_dx ? 2 * std::int64_t(m_dx) - m_dy : 2 * std::int64_t(m_dy) - m_dx;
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
        x = m_cx;
        y = m_cy;
        return true;
    }
    if (!Before(m_cx, m_x1, m_sx) && !Before(m_cy, m_y1, m_sy))
        return false;
    if (m_dy > m_dx)
    {
        if (m_err >= 0)
        {
            m_cx += m_sx;
            m_err -= 2 * std::int64_t(m_dy);
        }
        m_cy += m_sy;
        m_err += 2 * std::int64_t(m_dx);
    }
    else
    {
        if (m_err >= 0)
        {
            m_cy += m_sy;
            m_err -= 2 * std::int64_t(m_dx);
        }
        m_cx += m_sx;
        m_err += 2 * std::int64_t(m_dy);
    }
    x = m_cx;
    y = m_cy;
    return true;
}
