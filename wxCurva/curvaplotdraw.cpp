#include "wxCurva/curvaplotdraw.h"

#include "wxCurva/curvaaxis.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

namespace
{
// Where the rows of a series land in the plot area.
class Placement
{
public:
    Placement(const wxRect& area, const wxCurvaAxis& x, const wxCurvaAxis& y)
        : m_area(area), m_xlog(x.GetLogScale()), m_ylog(y.GetLogScale())
    {
        const double xmin = Scaled(x.GetMin(), m_xlog), xmax = Scaled(x.GetMax(), m_xlog);
        m_ymin = Scaled(y.GetMin(), m_ylog);
        const double ymax = Scaled(y.GetMax(), m_ylog);
        m_sx = area.width / (xmax - xmin);
        m_sy = -area.height / (ymax - m_ymin);
        m_xoffset = xmin * m_sx;
        m_yoffset = ymax * m_sy;
    }

    int X(double v) const { return m_area.x + CurvaTruncPixel(Scaled(v, m_xlog) * m_sx - m_xoffset); }

    int Y(double v) const
    {
        // Zero and negative values have no logarithm: they sit on the bottom edge.
        const double scaled = m_ylog ? (v > DBL_MIN ? std::log10(v) : m_ymin) : v;
        return m_area.y + CurvaTruncPixel(scaled * m_sy - m_yoffset);
    }

    int Bottom() const { return m_area.y + m_area.height; }
    double ScaleX() const { return m_sx; }
    bool LogX() const { return m_xlog; }

private:
    static double Scaled(double v, bool log) { return log ? std::log10(v) : v; }

    wxRect m_area;
    bool m_xlog;
    bool m_ylog;
    double m_ymin;
    double m_sx;
    double m_sy;
    double m_xoffset;
    double m_yoffset;
};

class Series
{
public:
    explicit Series(const vData& data)
        : m_x(data.GetX()->GetData()), m_y(data.GetData()), m_columns(data.GetColumns())
    {
    }

    double X(unsigned row) const { return m_x[row]; }
    double Y(unsigned row, unsigned column = 0) const { return m_y[size_t(row) * m_columns + column]; }
    unsigned Columns() const { return m_columns; }

private:
    const double* m_x;
    const double* m_y;
    unsigned m_columns;
};

class Segments
{
public:
    explicit Segments(wxDC* dc) : m_dc(dc) {}

    void Line(int x1, int y1, int x2, int y2)
    {
        m_dc->DrawLine(x1, y1, x2, y2);
        ++m_count;
    }

    size_t Count() const { return m_count; }

private:
    wxDC* m_dc;
    size_t m_count = 0;
};

// The rows to draw: all of them, or for a monotonic argument reaching beyond the X range the visible ones
// and one more at each edge, so that traces reach the edges. The neighbours below and above both ends are
// asked for, since a uniform descending argument finds its neighbours by position rather than by value.
std::pair<unsigned, unsigned> VisibleRows(const vDataArg& arg, unsigned n, const wxCurvaAxis& x)
{
    if (arg.GetOrder() == 0 || (arg.GetMin() >= x.GetMin() && arg.GetMax() <= x.GetMax()))
        return {0, n - 1};
    const int ends[] = {arg.FindIndex(x.GetMin(), -1), arg.FindIndex(x.GetMin(), +1),
                        arg.FindIndex(x.GetMax(), -1), arg.FindIndex(x.GetMax(), +1)};
    const int first = std::clamp(*std::min_element(std::begin(ends), std::end(ends)), 0, int(n) - 1);
    const int last = std::clamp(*std::max_element(std::begin(ends), std::end(ends)), 0, int(n) - 1);
    return {unsigned(first), unsigned(last)};
}

// The vertical extent of the current pixel column, drawn once when the trace leaves the column: the union of
// the growth segments that each row reaching beyond it would draw.
class ColumnExtent
{
public:
    void Start(int x, int y)
    {
        m_x = x;
        m_top = m_bottom = y;
    }

    void Grow(int y)
    {
        m_top = std::min(m_top, y);
        m_bottom = std::max(m_bottom, y);
    }

    void Flush(Segments& out) const
    {
        if (m_top < m_bottom)
            out.Line(m_x, m_bottom, m_x, m_top);
    }

private:
    int m_x = 0;
    int m_top = 0;
    int m_bottom = 0;
};

void DrawTrace(Segments& out, const Placement& at, const Series& rows, unsigned first, unsigned last,
               bool steps)
{
    unsigned row = first;
    while (row <= last && std::isnan(rows.Y(row)))
        ++row;
    if (row > last)
        return;
    int lx = at.X(rows.X(row)), ly = at.Y(rows.Y(row));
    ColumnExtent column;
    column.Start(lx, ly);
    for (++row; row <= last; ++row)
    {
        const double value = rows.Y(row);
        if (std::isnan(value))
            continue;
        const int px = at.X(rows.X(row)), py = at.Y(value);
        if (px != lx)
        {
            column.Flush(out);
            if (steps)
            {
                out.Line(lx, ly, px, ly);
                column.Start(px, ly);
                column.Grow(py);
            }
            else
            {
                out.Line(lx, ly, px, py);
                column.Start(px, py);
            }
            lx = px;
        }
        else
            column.Grow(py);
        ly = py;
    }
    column.Flush(out);
}

void DrawPoints(Segments& out, const Placement& at, const Series& rows, unsigned first, unsigned last)
{
    int lastX = 0, lastY = 0;
    bool any = false;
    for (unsigned row = first; row <= last; ++row)
    {
        const double value = rows.Y(row);
        if (std::isnan(value))
            continue;
        const int px = at.X(rows.X(row)), py = at.Y(value);
        // A dot on the same pixel as the one before adds nothing.
        if (any && px == lastX && py == lastY)
            continue;
        out.Line(px, py, px, py + 1);
        lastX = px, lastY = py, any = true;
    }
}

// Bars of one column, colour and width overlap on the line through the bottom edge: the tallest reach on
// either side of it stands for all of them.
class BarRun
{
public:
    BarRun(wxDC* dc, Segments& out, int bottom) : m_dc(dc), m_out(out), m_bottom(bottom) {}

    void Add(int x, int y, const wxColour& colour, int width, wxPen* pen)
    {
        if (m_open && (x != m_x || colour != m_colour || width != m_width))
            Flush();
        if (!m_open)
        {
            if (pen && (!m_penSet || colour != m_colour || width != m_width))
            {
                pen->SetColour(colour);
                pen->SetWidth(width);
                m_dc->SetPen(*pen);
                m_penSet = true;
            }
            m_open = true;
            m_x = x, m_colour = colour, m_width = width;
            m_low = m_high = m_bottom;
        }
        m_low = std::min(m_low, y);
        m_high = std::max(m_high, y);
    }

    void Flush()
    {
        if (!m_open)
            return;
        if (m_high > m_bottom)
            m_out.Line(m_x, m_high, m_x, m_low);
        else
            m_out.Line(m_x, m_bottom, m_x, m_low);
        m_open = false;
    }

private:
    wxDC* m_dc;
    Segments& m_out;
    int m_bottom;
    bool m_open = false;
    bool m_penSet = false;
    int m_x = 0;
    wxColour m_colour;
    int m_width = 0;
    int m_low = 0;
    int m_high = 0;
};

void DrawBars(wxDC* dc, Segments& out, const Placement& at, const Series& rows, unsigned first, unsigned last,
              const wxPen& pen)
{
    BarRun run(dc, out, at.Bottom());
    for (unsigned row = first; row <= last; ++row)
    {
        const double value = rows.Y(row);
        if (!std::isnan(value))
            run.Add(at.X(rows.X(row)), at.Y(value), pen.GetColour(), pen.GetWidth(), nullptr);
    }
    run.Flush();
}

// The width of the bin of a row in units of the X axis as the axis is scaled.
double BinWidth(const Placement& at, const Series& rows, double step, unsigned row, unsigned n)
{
    if (!at.LogX())
        return step;
    const double x = rows.X(row);
    if (step != 0)
        return std::log10(x + step / 2) - std::log10(x - step / 2);
    if (n < 2)
        return 0;
    if (row == 0)
        return std::log10(rows.X(1)) - std::log10(rows.X(0));
    if (row == n - 1)
        return std::log10(rows.X(row)) - std::log10(rows.X(row - 1));
    return (std::log10(rows.X(row + 1)) - std::log10(rows.X(row - 1))) / 2;
}

// Column 1 of a row holds an RGB value, red in the lowest byte.
wxColour RowColour(double value)
{
    std::uint32_t rgb = 0;
    if (value >= 0 && value <= 4294967295.0)
        rgb = static_cast<std::uint32_t>(value);
    return wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

void DrawBins(wxDC* dc, Segments& out, const Placement& at, const Series& rows, unsigned first, unsigned last,
              unsigned n, double step, const wxPen& pen)
{
    wxPen binPen(pen);
    BarRun run(dc, out, at.Bottom());
    for (unsigned row = first; row <= last; ++row)
    {
        const double value = rows.Y(row);
        if (std::isnan(value))
            continue;
        const double width = std::ceil(std::fabs(BinWidth(at, rows, step, row, n) * at.ScaleX()));
        const int w = width >= 1 ? int(std::min(width, double(kCurvaMaxPixel))) : 1;
        const wxColour colour = rows.Columns() >= 2 ? RowColour(rows.Y(row, 1)) : pen.GetColour();
        run.Add(at.X(rows.X(row)), at.Y(value), colour, w, &binPen);
    }
    run.Flush();
}
} // namespace

size_t CurvaDrawSeries(wxDC* dc, const wxRect& area, const wxCurvaAxis& x, const wxCurvaAxis& y,
                       const vData& data, const wxPen& pen, int style)
{
    const vDataArg* arg = data.GetX();
    const unsigned n = data.GetSize();
    if (n == 0 || !arg || arg->GetSize() < n)
        return 0;
    const Placement at(area, x, y);
    const Series rows(data);
    const auto [first, last] = VisibleRows(*arg, n, x);
    Segments out(dc);
    dc->SetPen(pen);
    switch (style)
    {
        case wxCURVA_STYLE_BARS:
            DrawBars(dc, out, at, rows, first, last, pen);
            break;
        case wxCURVA_STYLE_POINTS:
            DrawPoints(out, at, rows, first, last);
            break;
        case wxCURVA_STYLE_STEPS:
            DrawTrace(out, at, rows, first, last, true);
            break;
        case wxCURVA_STYLE_BINS:
            DrawBins(dc, out, at, rows, first, last, n, arg->GetStep(), pen);
            break;
        case wxCURVA_STYLE_CONNECTED_POINTS:
        {
            DrawPoints(out, at, rows, first, last);
            wxPen thin(pen);
            thin.SetWidth(1);
            dc->SetPen(thin);
            DrawTrace(out, at, rows, first, last, false);
            break;
        }
        default:
            DrawTrace(out, at, rows, first, last, false);
            break;
    }
    return out.Count();
}
