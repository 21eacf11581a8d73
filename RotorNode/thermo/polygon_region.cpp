/*
 * Draws a polygon with cairo into a one-bit mask and turns the set pixels within an area into
 * runs, from which a toolkit region can be built. The vertices' bounding box is measured first,
 * refused if too large for a surface, then cut to the area. The mask holds just the remaining
 * rows, shifted so that the vertices are drawn in their own coordinates. AppendRuns then scans the
 * wanted columns, asking PixelSet about single bits.
 */
#include "RotorNode/thermo/polygon_region.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace
{
// The largest side of an image surface; the toolkit's polygon region fills one as large as the polygon.
constexpr std::int64_t largestSide = 32767;

struct SurfaceDeleter
{
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

// Cairo packs A1 pixels into 32-bit words in the machine's byte order, the first pixel in the
// lowest bit on little-endian machines and in the highest on big-endian ones. Column 37 is bit 5
// of word 1, or bit 26 on big-endian.
bool PixelSet(const unsigned char* row, std::int64_t column)
{
    const std::uint32_t word = reinterpret_cast<const std::uint32_t*>(row)[column / 32];
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return (word >> (31 - column % 32)) & 1;
#else
    return (word >> (column % 32)) & 1;
#endif
}
} // namespace

wxRegion PolygonRegionIn(const wxPoint* points, std::size_t count, const wxRect& area)
{
    return RegionOfRuns(PolygonRunsIn(points, count, area));
}

PixelRuns PolygonRunsIn(const wxPoint* points, std::size_t count, const wxRect& area)
{
    PixelRuns runs;
    if (count < 3 || area.IsEmpty())
        return runs;
    // The bounds are 64 bits wide so that the side lengths below cannot overflow for vertices at
    // the ends of the int range.
    std::int64_t left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (std::size_t i = 1; i < count; ++i)
    {
        left = std::min<std::int64_t>(left, points[i].x);
        right = std::max<std::int64_t>(right, points[i].x);
        top = std::min<std::int64_t>(top, points[i].y);
        bottom = std::max<std::int64_t>(bottom, points[i].y);
    }
    if (right - left + 1 > largestSide || bottom - top + 1 > largestSide)
        return runs;
    // Ends are exclusive: polygon rows 5 to 12 in an area of rows 0 to 9 give firstRow 5 and
    // endRow 10.
    const std::int64_t firstRow = std::max<std::int64_t>(top, area.y);
    const std::int64_t endRow = std::min<std::int64_t>(bottom + 1, std::int64_t(area.y) + area.height);
    const std::int64_t firstColumn = std::max<std::int64_t>(left, area.x);
    const std::int64_t endColumn = std::min<std::int64_t>(right + 1, std::int64_t(area.x) + area.width);
    if (endRow <= firstRow || endColumn <= firstColumn)
        return runs;

    // The surface spans the polygon's whole width but only the rows asked for: cutting rows leaves every
    // pixel of the kept ones as the whole fill gives it, cutting columns would move the cut edges.
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_image_surface_create(
        CAIRO_FORMAT_A1, static_cast<int>(right - left + 1), static_cast<int>(endRow - firstRow)));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return runs;
    cairo_surface_set_device_offset(surface.get(), static_cast<double>(-left),
                                    static_cast<double>(-firstRow));
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < count; ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Cairo requires the flush before the pixels are read directly.
    cairo_surface_flush(surface.get());

    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    AppendRuns(
        firstColumn, endColumn, firstRow, endRow,
        [&](std::int64_t column, std::int64_t row)
        { return PixelSet(data + (row - firstRow) * stride, column - left); },
        runs);
    return runs;
}
