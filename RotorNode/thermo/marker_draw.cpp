/*
 * Draws one marker of a thermogram with its label and returns the rectangle to repaint for it.
 * DrawTermoMarker sets pen, font and brush, turns picture coordinates into screen pixels by the
 * zoom and leaves the outline to one helper per kind of shape. Each helper draws at once and
 * returns a Shape, from which the caller decides whether the label fits and how far the result
 * reaches. The brush is state shared through the dc: it starts red for the handles, so a helper
 * that makes it transparent for a hollow outline has to set red again before drawing them.
 */
#include "RotorNode/thermo/marker_draw.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
// Odd, so a handle placed 2 pixels left of and above a point is centred on it: for x = 10 it
// covers 8 to 12.
constexpr int handleSize = 5;

void DrawHandle(wxDC& dc, int x, int y)
{
    dc.DrawRectangle(x, y, handleSize, handleSize);
}

// A line of whole pixels from a to b, b itself left out as the marker's signs are meant; the toolkit's
// Cairo lines end in half pixels, so the line stops one pixel short and its caps project half a pixel.
void DrawSignLine(wxDC& dc, int ax, int ay, int bx, int by)
{
    const int sx = bx > ax ? 1 : (bx < ax ? -1 : 0);
    const int sy = by > ay ? 1 : (by < ay ? -1 : 0);
    wxPen pen = dc.GetPen();
    // The changed pen holds only for this line; the changer puts the former one back when it
    // leaves scope.
    const wxDCPenChanger projecting(dc,
                                    [&pen]
                                    {
                                        pen.SetCap(wxCAP_PROJECTING);
                                        return pen;
                                    }());
    dc.DrawLine(ax, ay, bx - sx, by - sy);
}

// The plus of a minimum: 11 pixels each way through (x, y).
void DrawPlus(wxDC& dc, int x, int y)
{
    // The far end is left out, so x = 10 covers 5 to 15, with five pixels on either side of the
    // middle.
    DrawSignLine(dc, x - 5, y, x + 6, y);
    DrawSignLine(dc, x, y - 5, x, y + 6);
}

struct Shape
{
    wxRect box;
    // Where the label goes, given its extent.
    wxPoint label;
    // The label is drawn only when it fits the box.
    bool labelMustFit = true;
    int fitWidth = 0;
    int fitHeight = 0;
};

Shape DrawPoint(wxDC& dc, int sx, int sy, bool selected, const wxSize& text)
{
    DrawPlus(dc, sx, sy);
    if (selected)
    {
        // The offsets -7 and +3 look uneven but name top left corners: the handles cover -7 to -3
        // and 3 to 7, the same distance from the point on both sides.
        for (const wxPoint& h : {wxPoint(sx - 7, sy - 7), wxPoint(sx + 3, sy - 7), wxPoint(sx - 7, sy + 3),
                                 wxPoint(sx + 3, sy + 3)})
            DrawHandle(dc, h.x, h.y);
    }
    return {wxRect(sx - 5, sy - 5, 11, 11), wxPoint(sx, std::max(0, sy - text.y)), false};
}

Shape DrawLineMarker(wxDC& dc, const sIRMarker& marker, int sx, int sy, int zoom, bool selected,
                     const wxSize& text)
{
    // Both can be negative, when the line was drawn to the left or upwards; the boxes below are
    // built from minima and absolute values for that reason.
    const int W = ZoomToScreen(marker.w, zoom);
    const int H = ZoomToScreen(marker.h, zoom);
    const int ex = sx + W;
    const int ey = sy + H;
    dc.DrawLine(sx, sy, ex, ey);
    if (selected)
    {
        DrawHandle(dc, sx - 2, sy - 2);
        DrawHandle(dc, ex - 2, ey - 2);
    }
    wxRect box;
    // An upright or level line would have a box without thickness, so it gets one 5 pixels across,
    // centred on the line.
    if (marker.w == 0)
        box = wxRect(sx - 2, std::min(sy, ey), 5, std::abs(H));
    else if (marker.h == 0)
        box = wxRect(std::min(sx, ex), sy - 2, std::abs(W), 5);
    else
        box = wxRect(std::min(sx, ex), std::min(sy, ey), std::abs(W), std::abs(H));
    // Picks the upper end for the label, or the left one if the line is level. From (10, 50) with
    // W = 20 and H = -30 the end (30, 20) is higher, so the label is centred above that.
    const bool fromStart = marker.h > 0 || (marker.h == 0 && marker.w > 0);
    const int ax = fromStart ? sx : ex;
    const int ay = fromStart ? sy : ey;
    return {box, wxPoint(std::max(0, ax - text.x / 2), std::max(0, ay - text.y)), false};
}

Shape DrawBox(wxDC& dc, const sIRMarker& marker, int sx, int sy, int zoom, bool selected, const wxSize& text)
{
    const int W = ZoomToScreen(marker.w, zoom);
    const int H = ZoomToScreen(marker.h, zoom);
    // Transparent, so that the picture stays visible inside the outline.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // One more than W and H, because a rectangle of width n covers n pixels; this puts the far
    // edge on sx + W itself.
    if (marker.type == TERMO_MARKER_RECT)
        dc.DrawRectangle(sx, sy, W + 1, H + 1);
    else
        dc.DrawEllipse(sx, sy, W + 1, H + 1);
    if (selected)
    {
        dc.SetBrush(*wxRED_BRUSH);
        // Three columns by three rows, of which the middle one (1, 1) is skipped, leaving eight
        // handles. With sx = 10 and W = 40 the columns start at 8, 28 and 48.
        const int xs[] = {sx - 2, sx - 2 + W / 2, sx + W - 2};
        const int ys[] = {sy - 2, sy - 2 + H / 2, sy + H - 2};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (i != 1 || j != 1)
                    DrawHandle(dc, xs[i], ys[j]);
    }
    // A rectangle has room in its upper left corner; an ellipse does not reach there, so its label
    // goes to the centre.
    const wxPoint label = marker.type == TERMO_MARKER_RECT
                              ? wxPoint(sx + 2, sy)
                              : wxPoint(sx + W / 2 - text.x / 2, sy + H / 2 - text.y / 2);
    return {wxRect(std::min(sx, sx + W), std::min(sy, sy + H), std::abs(W), std::abs(H)), label, true, W, H};
}

Shape DrawPolygon(wxDC& dc, const sIRMarker& marker, int zoom, bool selected, const wxSize& text)
{
    const std::vector<wxPoint> points = ScreenVertices(marker, zoom);
    const int count = static_cast<int>(points.size());
    // Starts beyond the expected screen coordinates, so the first vertex replaces all four. With
    // no vertices the width stays at -20000.
    int left = 10000, top = 10000, right = -10000, bottom = -10000;
    long long sumX = 0, sumY = 0;
    for (const wxPoint& p : points)
    {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
        sumX += p.x;
        sumY += p.y;
    }
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    if (count > 0)
        dc.DrawPolygon(count, points.data(), 0, 0, wxODDEVEN_RULE);
    if (selected)
    {
        dc.SetBrush(*wxRED_BRUSH);
        for (const wxPoint& p : points)
            DrawHandle(dc, p.x - 2, p.y - 2);
    }
    const wxRect box(left, top, right - left, bottom - top);
    // Without vertices there is no middle to put the label at: it is not drawn.
    if (count == 0)
        return {box, wxPoint(), true, 0, 0};
    // The mean of the vertices, not the centre of the area: (0, 0), (30, 0) and (0, 30) give (10,
    // 10).
    const wxPoint middle(static_cast<int>(sumX / count), static_cast<int>(sumY / count));
    return {box, wxPoint(middle.x - text.x / 2, middle.y - text.y / 2), true, box.width, box.height};
}
} // namespace

std::vector<wxPoint> ScreenVertices(const sIRMarker& marker, std::int32_t zoom)
{
    std::vector<wxPoint> points;
    for (int i = 0; i < marker.VertexCount(); ++i)
        points.emplace_back(ZoomToScreen(marker.vertices[i].x, zoom),
                            ZoomToScreen(marker.vertices[i].y, zoom));
    return points;
}

wxRect DrawTermoMarker(wxDC& dc, const sIRMarker& marker, bool selected, std::int32_t zoom,
                       bool showTemperature, const wxFont& font)
{
    wxPen pen(marker.colour, 1, wxPENSTYLE_SOLID);
    pen.SetCap(wxCAP_BUTT);
    pen.SetJoin(wxJOIN_MITER);
    dc.SetPen(pen);
    dc.SetFont(font);
    dc.SetTextForeground(marker.colour);
    dc.SetBrush(*wxRED_BRUSH);

    wxString label = marker.name;
    // Added before the text is measured, so placing and fitting allow for the temperature as well.
    if (showTemperature)
        label += wxString::Format(" %.1lf", marker.mean);
    const wxSize text = dc.GetTextExtent(label);
    const int sx = ZoomToScreen(marker.x, zoom);
    const int sy = ZoomToScreen(marker.y, zoom);

    Shape shape;
    switch (marker.type)
    {
        case TERMO_MARKER_POINT:
            shape = DrawPoint(dc, sx, sy, selected, text);
            break;
        case TERMO_MARKER_LINE:
            shape = DrawLineMarker(dc, marker, sx, sy, zoom, selected, text);
            break;
        case TERMO_MARKER_RECT:
        case TERMO_MARKER_ELLIPSE:
            shape = DrawBox(dc, marker, sx, sy, zoom, selected, text);
            break;
        default:
            shape = DrawPolygon(dc, marker, zoom, selected, text);
            break;
    }

    // Strictly smaller: a text 40 pixels wide is not drawn in a box 40 wide.
    const bool labelShown = !shape.labelMustFit || (text.x < shape.fitWidth && text.y < shape.fitHeight);
    if (labelShown)
        dc.DrawText(label, shape.label);
    // A point has no separate extremes to show. For the others, a plus marks the minimum, and a
    // plus with two diagonals, a star, marks the maximum.
    if (marker.type != TERMO_MARKER_POINT)
    {
        const int mx = ZoomToScreen(marker.minPos.x, zoom);
        const int my = ZoomToScreen(marker.minPos.y, zoom);
        const int Mx = ZoomToScreen(marker.maxPos.x, zoom);
        const int My = ZoomToScreen(marker.maxPos.y, zoom);
        DrawPlus(dc, mx, my);
        DrawPlus(dc, Mx, My);
        DrawSignLine(dc, Mx - 3, My - 3, Mx + 4, My + 4);
        DrawSignLine(dc, Mx - 3, My + 3, Mx + 4, My - 4);
    }
    // Enlarged as it stands: the toolkit's Inflate would make a box without vertices empty at the origin.
    wxRect result(shape.box.x - 3, shape.box.y - 3, shape.box.width + 6, shape.box.height + 6);
    // The label may lie outside the shape, so its area is joined in, but only if it was drawn.
    if (labelShown)
        result.Union(wxRect(shape.label.x - 1, shape.label.y - 1, text.x + 1, text.y + 1));
    return result;
}
