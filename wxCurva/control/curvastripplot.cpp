#include "wxCurva/control/curvastripplot.h"

#include "wxCurva/objects/curvaaxis.h"
#include "wxCurva/objects/curvaplotdraw.h"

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
        const double d = m_reversed ? m_max - Value(v) : Value(v) - m_min;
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
    m_realMin = std::min(m_realMin, value);
    m_realMax = std::max(m_realMax, value);
}

void wxStripPlot::Draw(wxDC* dc, const wxRect& area, const wxCurvaAxis& x, const wxCurvaAxis& y,
                       const std::vector<double>& xHistory, unsigned from, unsigned to) const
{
    const size_t size = m_values.size();
    if (xHistory.size() != size || from > to)
        return;
    const StripMap mapX(x, area.x, area.width, false);
    const StripMap mapY(y, area.y, area.height, true);
    dc->SetPen(Pen());
    CurvaSegments out(dc);
    const auto at = [&](unsigned s)
    {
        const size_t i = s % size;
        return wxPoint(mapX.Pixel(xHistory[i]), mapY.Pixel(m_values[i]));
    };
    // The steps column by column: the first step of a column and the rows its steps reach.
    struct Column
    {
        wxPoint entry;
        int low, high, exit;
    };
    const auto columns = [&](auto&& draw)
    {
        unsigned s = from;
        while (true)
        {
            const wxPoint p = at(s);
            Column column{p, p.y, p.y, p.y};
            while (s < to)
            {
                const wxPoint next = at(s + 1);
                if (next.x != p.x)
                    break;
                ++s;
                column.low = std::min(column.low, next.y);
                column.high = std::max(column.high, next.y);
                column.exit = next.y;
            }
            draw(column);
            if (s >= to)
                break;
            ++s;
        }
    };
    const int style = GetStyle();
    if (style == wxCURVA_STYLE_BARS)
    {
        const int base = mapY.Pixel(y.GetMin());
        columns(
            [&](const Column& c)
            {
                out.Line(c.entry.x, base, c.entry.x, std::min(c.low, base));
                if (c.high > base)
                    out.Line(c.entry.x, base, c.entry.x, c.high);
            });
        return;
    }
    if (style == wxCURVA_STYLE_POINTS)
    {
        columns(
            [&](const Column& c)
            {
                if (c.low == c.high)
                    out.Line(c.entry.x, c.low, c.entry.x, c.low + 1);
                else
                    out.Line(c.entry.x, c.low, c.entry.x, c.high + 1);
            });
        return;
    }
    if (from >= to)
        return;
    // The poly-line through the steps: within a column its vertical extent, between columns the segment
    // from the last step of one to the first of the next.
    bool first = true;
    wxPoint last;
    columns(
        [&](const Column& c)
        {
            if (!first)
                out.Line(last.x, last.y, c.entry.x, c.entry.y);
            if (c.low != c.high)
                out.Line(c.entry.x, c.low, c.entry.x, c.high);
            last = wxPoint(c.entry.x, c.exit);
            first = false;
        });
}
