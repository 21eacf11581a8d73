// The whole pixels of thin straight segments: written into the image and filled through the rasteriser
// they are the pixels a one-pixel pen with square ends and no antialiasing strokes, pixel for pixel, under
// a clip, a moved origin and a translucent colour.

#include "wxCurva/objects/curvapixelruns.h"
#include "wxCurva/tests/drawing.h"

#include <wx/dcgraph.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Segment
{
    int x1, y1, x2, y2;
};

struct Case
{
    const char* name;
    std::vector<Segment> segments;
    wxColour colour;
    // The pen of the stroke: one pixel, or 0 (as thin as the device draws).
    int width;
    // A clipping box and a device origin; an empty box clips nothing.
    wxRect clip;
    wxPoint origin;
};

// A trace as dense plots give it: extents and the halves of steps overlapping in their columns, a segment
// of no length (which the pen does not draw), horizontal steps of two columns, a long horizontal line and
// a run far beyond the bitmap.
std::vector<Segment> Trace()
{
    std::vector<Segment> segments = {{5, 5, 5, 5},
                                     {60, 3, 60, 70},
                                     {61, 70, 61, 10},
                                     {2, 90, 150, 90},
                                     {70, -1000000, 70, 1000000},
                                     {-400000, 50, 400000, 50}};
    for (int x = 10; x < 50; ++x)
    {
        const int top = 20 + (x * 7) % 30, bottom = top + (x % 4) * 3;
        segments.push_back({x, top, x, bottom});
        segments.push_back({x, bottom, x + 1, bottom});
        segments.push_back({x + 1, bottom - 2, x + 1, bottom + 5});
    }
    return segments;
}

void Stroke(wxGraphicsContext* context, const Case& c)
{
    wxPen pen(c.colour, c.width);
    pen.SetCap(wxCAP_PROJECTING);
    pen.SetJoin(wxJOIN_MITER);
    context->SetPen(pen);
    context->SetAntialiasMode(wxANTIALIAS_NONE);
    std::vector<wxPoint2DDouble> begins, ends;
    for (const Segment& s : c.segments)
    {
        begins.emplace_back(s.x1, s.y1);
        ends.emplace_back(s.x2, s.y2);
    }
    context->StrokeLines(begins.size(), begins.data(), ends.data());
}

void Fill(wxGraphicsContext* context, const Case& c, bool throughPath)
{
    CurvaPixelRuns runs;
    for (const Segment& s : c.segments)
        runs.Add(s.x1, s.y1, s.x2, s.y2);
    if (throughPath)
        runs.FillThroughPath(context, c.colour);
    else
        runs.Fill(context, c.colour);
    EXPECT_TRUE(runs.Empty());
}

// The picture of a drawing on a white bitmap of 160 x 120 through the memory DC's own graphics context.
template <class Draw>
wxImage Picture(const Case& c, Draw draw)
{
    TestCanvas canvas(160, 120);
    canvas.DC()->SetDeviceOrigin(c.origin.x, c.origin.y);
    if (!c.clip.IsEmpty())
        canvas.DC()->SetClippingRegion(c.clip);
    wxGraphicsContext* context = canvas.DC()->GetGraphicsContext();
    EXPECT_NE(context, nullptr);
    if (context)
        draw(context);
    return canvas.Image();
}

int Differing(const wxImage& a, const wxImage& b)
{
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            count += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                     a.GetBlue(x, y) != b.GetBlue(x, y);
    return count;
}

int Inked(const wxImage& image)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 || image.GetBlue(x, y) != 255;
    return count;
}
} // namespace

TEST(PixelRuns, ThePixelsOfASquareEndedPenWithoutAntialiasing)
{
    const std::vector<Case> cases = {
        {"opaque", Trace(), *wxRED, 1, wxRect(), wxPoint()},
        {"hairline", Trace(), *wxRED, 0, wxRect(), wxPoint()},
        {"clipped", Trace(), wxColour(0, 90, 200), 1, wxRect(20, 15, 100, 60), wxPoint()},
        {"moved origin", Trace(), *wxBLACK, 1, wxRect(), wxPoint(7, -3)},
        {"moved and clipped", Trace(), *wxBLUE, 1, wxRect(0, 30, 55, 80), wxPoint(-4, 6)},
        {"translucent", Trace(), wxColour(0, 0, 255, 100), 1, wxRect(), wxPoint()},
    };
    for (const Case& c : cases)
    {
        const wxImage stroked = Picture(c, [&](wxGraphicsContext* context) { Stroke(context, c); });
        const wxImage written = Picture(c, [&](wxGraphicsContext* context) { Fill(context, c, false); });
        const wxImage filled = Picture(c, [&](wxGraphicsContext* context) { Fill(context, c, true); });
        EXPECT_GT(Inked(stroked), 400) << c.name;
        EXPECT_EQ(Differing(written, stroked), 0) << c.name;
        EXPECT_EQ(Differing(filled, stroked), 0) << c.name;
    }
}
