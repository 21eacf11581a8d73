/*
 * Stores a strip chart's values in a ring and draws a run of them as bars, points or a line.
 * AddStep writes at the step modulo the ring size, and Draw reads the steps from through to, both
 * included, with the same modulo, taking x from a history of equal size. StripMap turns both
 * coordinates into pixels, and each style merges consecutive steps that share a column or a point
 * before drawing.
 */
#include "wxCurva/curvastripplot.h"

#include "wxCurva/curvaaxis.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace
{
// Maps values of one axis to pixels of the area as the strip draws them: truncated toward zero, on a
// logarithmic axis by decades, a value not above the smallest positive double at the axis minimum.
class StripMap
{
public:
    StripMap(const wxCurvaAxis& axis, int origin, int length, bool reversed)
        : m_log(axis.GetLogScale()), m_origin(origin), m_length(length), m_reversed(reversed)
    {
        m_min = Value(axis.GetMin());
        m_max = Value(axis.GetMax());
        m_span = m_max - m_min;
    }

    int Pixel(double v) const
    {
        if (m_log && v <= DBL_MIN)
            return m_origin + (m_reversed ? m_length : 0);
        // Reversed counts from the maximum, since y grows downward: 7.5 on an axis of 0 to 10,
        // with origin 20 and length 100, gives 25 and so pixel 45.
        const double d = m_reversed ? m_max - Value(v) : Value(v) - m_min;
        // An axis without extent maps to the origin instead of dividing by zero.
        const double p = m_span != 0 ? d * m_length / m_span : 0.0;
        // Far-off values are held within the reach of an int.
        return m_origin + static_cast<int>(std::max(std::min(p, 1e9), -1e9));
    }

private:
    double Value(double v) const { return m_log ? std::log10(v) : v; }

    bool m_log;
    int m_origin;
    int m_length;
    bool m_reversed;
    double m_min = 0;
    double m_max = 0;
    double m_span = 0;
};
} // namespace

// At least one slot is kept, as AddStep and Draw take the remainder by the size. The extremes
// start crossed over, so that the first value becomes both.
wxStripPlot::wxStripPlot(const wxString& name, unsigned size, const wxPen& pen)
    : wxCurvaPlotAttr(name, pen), m_values(std::max(size, 1u), 0.0),
      m_realMin(std::numeric_limits<double>::max()), m_realMax(-std::numeric_limits<double>::max())
{
}

wxStripPlot::wxStripPlot(const wxCurvaPlotAttr& attr, unsigned size)
    : wxCurvaPlotAttr(attr), m_values(std::max(size, 1u), 0.0), m_realMin(std::numeric_limits<double>::max()),
      m_realMax(-std::numeric_limits<double>::max())
{
}

wxCurvaPlotAttr* wxStripPlot::Clone() const
{
    return new wxStripPlot(*this);
}

void wxStripPlot::AddStep(double value, unsigned step)
{
    m_values[step % m_values.size()] = value;
    // The extremes cover the values added since construction; overwriting a slot does not narrow
    // them.
    m_realMin = std::min(m_realMin, value);
    m_realMax = std::max(m_realMax, value);
}

void wxStripPlot::Draw(wxDC* dc, const wxRect& area, const wxCurvaAxis& x, const wxCurvaAxis& y,
                       const std::vector<double>& xHistory, unsigned from, unsigned to) const
{
    const size_t size = m_values.size();
    // Values and x history are indexed alike, so a history of another size would pair the wrong
    // steps.
    if (xHistory.size() != size || from > to)
        return;
    const StripMap mapX(x, area.x, area.width, false);
    const StripMap mapY(y, area.y, area.height, true);
    dc->SetPen(Pen());
    const auto at = [&](unsigned s)
    {
        const size_t i = s % size;
        return wxPoint(mapX.Pixel(xHistory[i]), mapY.Pixel(m_values[i]));
    };
    const int style = GetStyle();
    if (style == wxCURVA_STYLE_BARS)
    {
        const int base = mapY.Pixel(y.GetMin());
        for (unsigned s = from;; ++s)
        {
            // Bars of one column drawn as the tallest of them.
            const wxPoint p = at(s);
            int top = p.y, bottom = p.y;
            while (s < to && at(s + 1).x == p.x)
            {
                ++s;
                top = std::min(top, at(s).y);
                bottom = std::max(bottom, at(s).y);
            }
            dc->DrawLine(p.x, base, p.x, top);
            // Only values below the axis minimum reach under the base and need this second line.
            if (bottom > base)
                dc->DrawLine(p.x, base, p.x, bottom);
            if (s >= to)
                break;
        }
        return;
    }
    if (style == wxCURVA_STYLE_POINTS)
    {
        // A start that no mapped point can equal, so the first point is drawn.
        wxPoint last(std::numeric_limits<int>::min(), 0);
        for (unsigned s = from;; ++s)
        {
            const wxPoint p = at(s);
            // wxDC::DrawLine leaves out its end point, so this sets a single pixel.
            if (p != last)
                dc->DrawLine(p.x, p.y, p.x, p.y + 1);
            last = p;
            if (s >= to)
                break;
        }
        return;
    }
    if (from >= to)
        return;
    // The poly-line through the steps, where steps share a column: entry, lowest, highest, exit.
    std::vector<wxPoint> points;
    points.reserve(
        std::min<size_t>(static_cast<size_t>(to - from) + 1, 4 * static_cast<size_t>(area.width) + 8));
    for (unsigned s = from; s <= to; ++s)
    {
        const wxPoint p = at(s);
        if (s == to || at(s + 1).x != p.x)
        {
            points.push_back(p);
            continue;
        }
        int low = p.y, high = p.y, exit = p.y;
        while (s < to && at(s + 1).x == p.x)
        {
            ++s;
            exit = at(s).y;
            low = std::min(low, exit);
            high = std::max(high, exit);
        }
        // Steps at 10, 4, 15 and 8 in one column give these four points, so the line keeps its
        // full height and meets its neighbours where the data does.
        points.push_back(p);
        if (low != p.y)
            points.emplace_back(p.x, low);
        if (high != p.y)
            points.emplace_back(p.x, high);
        points.emplace_back(p.x, exit);
    }
    if (points.size() >= 2)
        dc->DrawLines(static_cast<int>(points.size()), points.data());
}
