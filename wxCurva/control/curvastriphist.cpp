/*
 * Keeps the X values of the newest steps in a ring and finds where the visible range moves for a
 * step outside it. Write stores a value, then Commit counts it. Rebuild reads the counter and
 * start that Resize overwrites, so it must run first.
 */
#include "wxCurva/control/curvastriphist.h"

#include <algorithm>

wxStripHistory::wxStripHistory(unsigned size) : m_x(std::max(size, 1u), 0.0)
{
}

void wxStripHistory::Write(double x)
{
    const unsigned size = GetSize();
    // Dropping whole turns keeps the slot and stops the counter overflowing: with size 4, 8
    // becomes 4, still slot 0 and still full.
    if (m_counter >= size)
        m_counter = m_counter % size + size;
    m_x[Index(m_counter)] = x;
}

void wxStripHistory::Commit()
{
    ++m_counter;
    m_start = m_counter > GetSize() ? m_counter - GetSize() : 0;
}

std::vector<double> wxStripHistory::Rebuild(const std::vector<double>& series, unsigned n) const
{
    const unsigned size = GetSize();
    const unsigned stored = std::min(m_counter, size);
    const unsigned kept = std::min(stored, n);
    // Skips the oldest steps that do not fit: size 4, counter 6 and n 3 give first 3, so slots 3,
    // 0, 1.
    const unsigned first = m_start + (stored - kept);
    std::vector<double> rebuilt(n, 0.0);
    for (unsigned i = 0; i < kept && series.size() == size; ++i)
        rebuilt[i] = series[(first + i) % size];
    return rebuilt;
}

void wxStripHistory::Resize(unsigned n)
{
    if (n == 0 || n == GetSize())
        return;
    const unsigned kept = std::min(std::min(m_counter, GetSize()), n);
    m_x = Rebuild(m_x, n);
    m_start = 0;
    m_counter = kept;
}

bool StripJumpRange(double min, double max, double x, double shift, double& newMin, double& newMax)
{
    const double w = max - min;
    // An axis without width has no widths to jump by.
    if (!(w > 0))
        return false;
    if (x < min)
    {
        // For 0 to 10 and x = -3, k is 2 and the range becomes -10 to 0.
        const double k = static_cast<double>(static_cast<long long>((max - x) / w + 1));
        newMin = min - (k - 1) * w;
        newMax = max - (k - 1) * w;
        return true;
    }
    if (x > max)
    {
        newMin = x - w + shift * w;
        newMax = x + shift * w;
        return true;
    }
    return false;
}
