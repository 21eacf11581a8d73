#include "wxCurva/objects/curvapixelruns.h"

#include <wx/brush.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace
{
// A horizontal segment this wide or less goes into the columns' runs; a wider one is a box of its own, so
// that a segment far beyond the visible columns costs no more than a short one.
constexpr int kColumnsPerBox = 4;

using ClipList = std::unique_ptr<cairo_rectangle_list_t, decltype(&cairo_rectangle_list_destroy)>;

// Where a Cairo context draws into the memory of an image surface with a whole-pixel shift and a clip of
// boxes, opaque pixels can be written there directly: what a fill without antialiasing would give, at the
// cost of the pixels alone. Anything else (another renderer or surface, a scale, a layer, a clip that is
// not boxes, an operator other than over or source) is left to the rasteriser.
class ImageTarget
{
public:
    explicit ImageTarget(wxGraphicsContext* context) : m_clips(nullptr, cairo_rectangle_list_destroy)
    {
        if (context->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
            return;
        m_cr = static_cast<cairo_t*>(context->GetNativeContext());
        if (!m_cr || cairo_status(m_cr) != CAIRO_STATUS_SUCCESS)
            return;
        cairo_surface_t* surface = cairo_get_target(m_cr);
        if (cairo_get_group_target(m_cr) != surface ||
            cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
            return;
        const cairo_format_t format = cairo_image_surface_get_format(surface);
        const cairo_operator_t op = cairo_get_operator(m_cr);
        if ((format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) ||
            (op != CAIRO_OPERATOR_OVER && op != CAIRO_OPERATOR_SOURCE))
            return;
        double scaleX = 0, scaleY = 0, offsetX = 0, offsetY = 0;
        cairo_surface_get_device_scale(surface, &scaleX, &scaleY);
        cairo_surface_get_device_offset(surface, &offsetX, &offsetY);
        cairo_matrix_t m;
        cairo_get_matrix(m_cr, &m);
        const double shiftX = m.x0 + offsetX, shiftY = m.y0 + offsetY;
        if (scaleX != 1 || scaleY != 1 || m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 ||
            shiftX != std::floor(shiftX) || shiftY != std::floor(shiftY) || std::fabs(shiftX) > 1e6 ||
            std::fabs(shiftY) > 1e6)
            return;
        m_clips.reset(cairo_copy_clip_rectangle_list(m_cr));
        if (m_clips->status != CAIRO_STATUS_SUCCESS)
            return;
        for (int i = 0; i < m_clips->num_rectangles; ++i)
        {
            const cairo_rectangle_t& r = m_clips->rectangles[i];
            if (r.x != std::floor(r.x) || r.y != std::floor(r.y) || r.width != std::floor(r.width) ||
                r.height != std::floor(r.height))
                return;
        }
        m_surface = surface;
        m_shiftX = static_cast<int>(shiftX);
        m_shiftY = static_cast<int>(shiftY);
    }

    bool IsOk() const { return m_surface != nullptr; }

    static int Within(double v, int size) { return static_cast<int>(std::clamp(v, 0.0, double(size))); }

    // Writes the pixel box [left, right] x [top, bottom] (user pixels, both ends included) in the
    // colour, within the clip and the surface.
    template <class Write>
    void Boxes(Write write)
    {
        cairo_surface_flush(m_surface);
        m_data = cairo_image_surface_get_data(m_surface);
        m_stride = cairo_image_surface_get_stride(m_surface);
        m_width = cairo_image_surface_get_width(m_surface);
        m_height = cairo_image_surface_get_height(m_surface);
        write();
        cairo_surface_mark_dirty(m_surface);
    }

    void Box(int left, int top, int right, int bottom, std::uint32_t pixel)
    {
        // In surface pixels, within the surface and each box of the clip.
        left += m_shiftX, right += m_shiftX, top += m_shiftY, bottom += m_shiftY;
        for (int i = 0; i < m_clips->num_rectangles; ++i)
        {
            const cairo_rectangle_t& r = m_clips->rectangles[i];
            const int x0 = std::max(left, Within(r.x + m_shiftX, m_width));
            const int x1 = std::min(right, Within(r.x + r.width + m_shiftX, m_width) - 1);
            const int y0 = std::max(top, Within(r.y + m_shiftY, m_height));
            const int y1 = std::min(bottom, Within(r.y + r.height + m_shiftY, m_height) - 1);
            if (x0 > x1)
                continue;
            for (int y = y0; y <= y1; ++y)
            {
                auto* row = reinterpret_cast<std::uint32_t*>(m_data + size_t(y) * m_stride);
                std::fill(row + x0, row + x1 + 1, pixel);
            }
        }
    }

private:
    cairo_t* m_cr = nullptr;
    cairo_surface_t* m_surface = nullptr;
    ClipList m_clips;
    int m_shiftX = 0;
    int m_shiftY = 0;
    unsigned char* m_data = nullptr;
    int m_stride = 0;
    int m_width = 0;
    int m_height = 0;
};
} // namespace

void CurvaPixelRuns::Add(int x1, int y1, int x2, int y2)
{
    if (x1 == x2 && y1 == y2)
        return;
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (right - left >= kColumnsPerBox)
    {
        m_boxes.emplace_back(wxPoint(left, top), wxPoint(right, bottom));
        return;
    }
    for (int x = left; x <= right; ++x)
        m_runs.push_back({x, top, bottom});
}

std::vector<CurvaPixelRuns::Run> CurvaPixelRuns::Merged()
{
    std::sort(m_runs.begin(), m_runs.end(),
              [](const Run& a, const Run& b) { return a.x != b.x ? a.x < b.x : a.top < b.top; });
    std::vector<Run> merged;
    merged.reserve(m_runs.size());
    for (const Run& run : m_runs)
    {
        if (!merged.empty() && merged.back().x == run.x && run.top <= merged.back().bottom + 1)
            merged.back().bottom = std::max(merged.back().bottom, run.bottom);
        else
            merged.push_back(run);
    }
    return merged;
}

void CurvaPixelRuns::Clear()
{
    m_runs.clear();
    m_boxes.clear();
}

void CurvaPixelRuns::FillThroughPath(wxGraphicsContext* context, const wxColour& colour)
{
    FillOutline(context, colour, Merged());
    Clear();
}

void CurvaPixelRuns::Fill(wxGraphicsContext* context, const wxColour& colour)
{
    ImageTarget image(context);
    if (colour.Alpha() == wxALPHA_OPAQUE && image.IsOk())
    {
        // An opaque pixel written twice is the same: overlapping runs need no merging.
        const std::uint32_t pixel = 0xFF000000u | std::uint32_t(colour.Red()) << 16 |
                                    std::uint32_t(colour.Green()) << 8 | colour.Blue();
        image.Boxes(
            [&]
            {
                for (const Run& run : m_runs)
                    image.Box(run.x, run.top, run.x, run.bottom, pixel);
                for (const wxRect& box : m_boxes)
                    image.Box(box.x, box.y, box.GetRight(), box.GetBottom(), pixel);
            });
    }
    else
    {
        FillOutline(context, colour, Merged());
    }
    Clear();
}

void CurvaPixelRuns::FillOutline(wxGraphicsContext* context, const wxColour& colour,
                                 const std::vector<Run>& merged) const
{
    // Neighbouring columns make one polygon of their first runs: along the tops to the right, back along
    // the bottoms. Within each column it holds the rows of that run, whether or not the runs of the
    // neighbours meet it. Every outline turns the same way, so that the winding rule fills overlaps once.
    wxGraphicsPath path = context->CreatePath();
    std::vector<const Run*> strip;
    const auto closeStrip = [&]
    {
        if (strip.empty())
            return;
        path.MoveToPoint(strip.front()->x, strip.front()->top);
        for (const Run* run : strip)
        {
            path.AddLineToPoint(run->x, run->top);
            path.AddLineToPoint(run->x + 1, run->top);
        }
        for (auto run = strip.rbegin(); run != strip.rend(); ++run)
        {
            path.AddLineToPoint((*run)->x + 1, (*run)->bottom + 1);
            path.AddLineToPoint((*run)->x, (*run)->bottom + 1);
        }
        path.CloseSubpath();
        strip.clear();
    };
    for (size_t i = 0; i < merged.size(); ++i)
    {
        const Run& run = merged[i];
        if (i > 0 && merged[i - 1].x == run.x)
        {
            path.AddRectangle(run.x, run.top, 1, run.bottom - run.top + 1);
            continue;
        }
        if (!strip.empty() && strip.back()->x + 1 != run.x)
            closeStrip();
        strip.push_back(&run);
    }
    closeStrip();
    for (const wxRect& box : m_boxes)
        path.AddRectangle(box.x, box.y, box.width, box.height);

    // An odd pen width would move the fill by half a pixel.
    context->SetPen(wxNullGraphicsPen);
    context->SetBrush(wxBrush(colour));
    const wxAntialiasMode mode = context->GetAntialiasMode();
    context->SetAntialiasMode(wxANTIALIAS_NONE);
    context->FillPath(path, wxWINDING_RULE);
    context->SetAntialiasMode(mode);
}
