#include "wxCurva/objects/curvaplotdraw.h"

#include "wxCurva/objects/curvaaxis.h"

#include <wx/graphics.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace
{
using Segments = CurvaSegments;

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
    bool LogY() const { return m_ylog; }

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
    const double* Values(unsigned row) const { return m_y + size_t(row) * m_columns; }
    unsigned Columns() const { return m_columns; }

private:
    const double* m_x;
    const double* m_y;
    unsigned m_columns;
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

// The extreme values of rows, NaN rows left out, and the smallest of those a log scale can place.
struct ValueRange
{
    double low = HUGE_VAL;
    double high = -HUGE_VAL;
    double lowPositive = HUGE_VAL;
};

template <bool kLog>
void Include(ValueRange& range, double v)
{
    // Every comparison with NaN is false, so NaN rows change nothing.
    range.low = v < range.low ? v : range.low;
    range.high = v > range.high ? v : range.high;
    if (kLog && v > DBL_MIN && v < range.lowPositive)
        range.lowPositive = v;
}

// The pass over the values is most of the work of a dense plot: contiguous values go two at a time in
// four independent lanes, with no branch in the loop.
template <bool kLog>
ValueRange RangeOf(const double* values, size_t count, size_t stride)
{
    ValueRange range;
    size_t i = 0;
#ifdef __SSE2__
    if (stride == 1 && count >= 4)
    {
        const __m128d huge = _mm_set1_pd(HUGE_VAL), tiny = _mm_set1_pd(DBL_MIN);
        __m128d low0 = huge, low1 = huge, positive0 = huge, positive1 = huge;
        __m128d high0 = _mm_set1_pd(-HUGE_VAL), high1 = high0;
        for (; i + 4 <= count; i += 4)
        {
            const __m128d a = _mm_loadu_pd(values + i), b = _mm_loadu_pd(values + i + 2);
            // Where an operand is NaN, minpd and maxpd return the second one: the lane keeps its value.
            low0 = _mm_min_pd(a, low0);
            low1 = _mm_min_pd(b, low1);
            high0 = _mm_max_pd(a, high0);
            high1 = _mm_max_pd(b, high1);
            if (kLog)
            {
                const __m128d ma = _mm_cmpgt_pd(a, tiny), mb = _mm_cmpgt_pd(b, tiny);
                positive0 = _mm_min_pd(_mm_or_pd(_mm_and_pd(ma, a), _mm_andnot_pd(ma, huge)), positive0);
                positive1 = _mm_min_pd(_mm_or_pd(_mm_and_pd(mb, b), _mm_andnot_pd(mb, huge)), positive1);
            }
        }
        double lanes[2];
        _mm_storeu_pd(lanes, _mm_min_pd(low0, low1));
        range.low = std::min(lanes[0], lanes[1]);
        _mm_storeu_pd(lanes, _mm_max_pd(high0, high1));
        range.high = std::max(lanes[0], lanes[1]);
        _mm_storeu_pd(lanes, _mm_min_pd(positive0, positive1));
        range.lowPositive = std::min(lanes[0], lanes[1]);
    }
#endif
    for (; i < count; ++i)
        Include<kLog>(range, values[i * stride]);
    return range;
}

// The rows of one pixel column: the pixel rows of its first and last drawn row and the extent of all.
struct Column
{
    int x;
    int first;
    int last;
    int top;
    int bottom;
    unsigned firstRow;
    unsigned lastRow;
};

// Walks the rows column by column. A monotonic argument has monotonic pixel columns, so the rows of a
// column are found by a search and only their extreme values are placed: dense series cost a pass over
// their values, not a placement per row. Other arguments give one row at a time.
class ColumnScanner
{
public:
    ColumnScanner(const Placement& at, const Series& rows, unsigned first, unsigned last, bool monotone)
        : m_at(at), m_rows(rows), m_row(first), m_last(last), m_monotone(monotone)
    {
    }

    bool Next(Column& column)
    {
        while (m_row <= m_last)
        {
            const unsigned start = m_row;
            const int x = m_at.X(m_rows.X(start));
            const unsigned end = m_monotone ? RunEnd(start, x) : start;
            m_row = end + 1;
            if (Extent(start, end, x, column))
                return true;
        }
        return false;
    }

private:
    // The last row of the column of row start. Columns of a dense series mostly hold as many rows as the one
    // before, give or take one: trying that first spares the search, whose probes far apart in a long
    // argument would each miss the cache.
    unsigned RunEnd(unsigned start, int x)
    {
        unsigned inside = start, outside = m_last + 1;
        if (m_run > 2 && m_run - 1 <= m_last - start)
        {
            const unsigned guess = start + m_run - 1;
            if (InColumn(guess, x))
                inside = guess;
            else if (InColumn(guess - 1, x))
                inside = guess - 1, outside = guess;
            else
                outside = guess - 1;
        }
        unsigned step = 1;
        while (outside == m_last + 1 && step <= m_last - inside)
        {
            if (!InColumn(inside + step, x))
                outside = inside + step;
            else
                inside += step, step *= 2;
        }
        while (outside - inside > 1)
        {
            const unsigned mid = inside + (outside - inside) / 2;
            if (InColumn(mid, x))
                inside = mid;
            else
                outside = mid;
        }
        m_run = inside - start + 1;
        return inside;
    }

    bool InColumn(unsigned row, int x) const { return m_at.X(m_rows.X(row)) == x; }

    bool Extent(unsigned start, unsigned end, int x, Column& column) const
    {
        unsigned first = start, last = end;
        while (first <= end && std::isnan(m_rows.Y(first)))
            ++first;
        if (first > end)
            return false;
        while (std::isnan(m_rows.Y(last)))
            --last;
        column.x = x;
        column.firstRow = first;
        column.lastRow = last;
        column.first = m_at.Y(m_rows.Y(first));
        column.last = m_at.Y(m_rows.Y(last));
        column.top = INT_MAX;
        column.bottom = INT_MIN;
        const size_t count = size_t(last - first) + 1;
        const bool log = m_at.LogY();
        const ValueRange range = log ? RangeOf<true>(m_rows.Values(first), count, m_rows.Columns())
                                     : RangeOf<false>(m_rows.Values(first), count, m_rows.Columns());
        // Placing is monotonic in the value, apart from the values a log scale puts on the bottom edge.
        const double low = log ? range.lowPositive : range.low;
        if (!log || range.high > DBL_MIN)
        {
            const int a = m_at.Y(range.high), b = m_at.Y(low);
            column.top = std::min(a, b);
            column.bottom = std::max(a, b);
        }
        if (log && !(range.low > DBL_MIN))
        {
            const int edge = m_at.Y(0.0);
            column.top = std::min(column.top, edge);
            column.bottom = std::max(column.bottom, edge);
        }
        return true;
    }

    const Placement& m_at;
    const Series& m_rows;
    unsigned m_row;
    unsigned m_last;
    bool m_monotone;
    unsigned m_run = 0;
};

// Line and Steps: from the last drawn point to the next, across NaN rows, one vertical extent a column.
void DrawTrace(Segments& out, ColumnScanner columns, bool steps)
{
    Column column;
    if (!columns.Next(column))
        return;
    int lx = column.x, ly = column.last;
    ColumnExtent extent;
    extent.Start(column.x, column.top);
    extent.Grow(column.bottom);
    while (columns.Next(column))
    {
        if (column.x != lx)
        {
            extent.Flush(out);
            const int y = steps ? ly : column.first;
            out.Line(lx, ly, column.x, y);
            extent.Start(column.x, y);
            lx = column.x;
        }
        extent.Grow(column.top);
        extent.Grow(column.bottom);
        ly = column.last;
    }
    extent.Flush(out);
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
                m_out.Flush();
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

void DrawBars(wxDC* dc, Segments& out, const Placement& at, ColumnScanner columns, const wxPen& pen)
{
    BarRun run(dc, out, at.Bottom());
    Column column;
    while (columns.Next(column))
    {
        run.Add(column.x, column.top, pen.GetColour(), pen.GetWidth(), nullptr);
        run.Add(column.x, column.bottom, pen.GetColour(), pen.GetWidth(), nullptr);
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

// The pen width of the bin of a row, in pixels.
int BinPixels(const Placement& at, const Series& rows, double step, unsigned row, unsigned n)
{
    const double width = std::ceil(std::fabs(BinWidth(at, rows, step, row, n) * at.ScaleX()));
    return width >= 1 ? int(std::min(width, double(kCurvaMaxPixel))) : 1;
}

void DrawBins(wxDC* dc, Segments& out, const Placement& at, const Series& rows, ColumnScanner columns,
              unsigned n, double step, const wxPen& pen)
{
    wxPen binPen(pen);
    BarRun run(dc, out, at.Bottom());
    const bool coloured = rows.Columns() >= 2;
    // Widths of a uniform argument change monotonically along a log axis, so a column whose first and last
    // rows have the same width has it throughout; per-row colours and neighbour widths go row by row.
    const bool uniformWidth = !coloured && (!at.LogX() || step != 0);
    Column column;
    while (columns.Next(column))
    {
        const int w = BinPixels(at, rows, step, column.firstRow, n);
        if (uniformWidth && w == BinPixels(at, rows, step, column.lastRow, n))
        {
            run.Add(column.x, column.top, pen.GetColour(), w, &binPen);
            run.Add(column.x, column.bottom, pen.GetColour(), w, &binPen);
            continue;
        }
        for (unsigned row = column.firstRow; row <= column.lastRow; ++row)
        {
            const double value = rows.Y(row);
            if (std::isnan(value))
                continue;
            const wxColour colour = coloured ? RowColour(rows.Y(row, 1)) : pen.GetColour();
            run.Add(column.x, at.Y(value), colour, BinPixels(at, rows, step, row, n), &binPen);
        }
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
    const ColumnScanner columns(at, rows, first, last, arg->GetOrder() != 0);
    dc->SetPen(pen);
    switch (style)
    {
        case wxCURVA_STYLE_BARS:
            DrawBars(dc, out, at, columns, pen);
            break;
        case wxCURVA_STYLE_POINTS:
            DrawPoints(out, at, rows, first, last);
            break;
        case wxCURVA_STYLE_STEPS:
            DrawTrace(out, columns, true);
            break;
        case wxCURVA_STYLE_BINS:
            DrawBins(dc, out, at, rows, columns, n, arg->GetStep(), pen);
            break;
        case wxCURVA_STYLE_CONNECTED_POINTS:
        {
            DrawPoints(out, at, rows, first, last);
            out.Flush();
            wxPen thin(pen);
            thin.SetWidth(1);
            dc->SetPen(thin);
            DrawTrace(out, columns, false);
            break;
        }
        default:
            DrawTrace(out, columns, false);
            break;
    }
    out.Flush();
    return out.Count();
}
