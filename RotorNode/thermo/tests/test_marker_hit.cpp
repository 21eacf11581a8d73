// The hit test of the thermogram panel: which marker is under the mouse and which of its parts.
#include "RotorNode/thermo/marker_hit.h"

#include <gtest/gtest.h>

namespace
{
// The constructor takes no extent, so w and h are set afterwards; for a line they are the offset
// from its start to its end.
sIRMarker Shape(std::int32_t type, int x, int y, int w, int h)
{
    sIRMarker marker(type, x, y, "M", 0, "", *wxBLACK);
    marker.w = w;
    marker.h = h;
    return marker;
}

// Vertex 0 stays where the constructor put it, at (100, 100); only the count and the two later
// vertices are filled in.
sIRMarker Triangle()
{
    sIRMarker polygon(wxPoint(100, 100), "Rg1", 0, "", *wxBLACK);
    polygon.count = 3;
    polygon.vertices[1] = wxPoint(120, 100);
    polygon.vertices[2] = wxPoint(110, 120);
    return polygon;
}

TEST(HitTermoMarker, MarkersAndParts)
{
    const std::vector<sIRMarker> markers = {Shape(TERMO_MARKER_LINE, 10, 10, 20, 0),
                                            Shape(TERMO_MARKER_RECT, 50, 50, 20, 10), Triangle(),
                                            Shape(TERMO_MARKER_LINE, 150, 10, 20, 20)};
    // Each rectangle belongs to the marker at the same index, in screen pixels and a little larger
    // than the shape. The first covers rows 5 to 14, so the miss at (15, 14) comes from the
    // distance to the line, not from the rectangle.
    const std::vector<wxRect> rects = {{7, 5, 27, 10}, {47, 47, 27, 17}, {97, 97, 27, 27}, {147, 7, 27, 27}};
    struct Case
    {
        const char* name;
        wxPoint point;
        int index;
        int part;
    };
    // Corners add the flags of their two edges, and vertices are numbered from 1, so vertices[1]
    // gives 2 * TERMO_PART_VERTEX. A grip also catches points just outside the shape: (72, 61) is
    // still the corner at (70, 60).
    const std::vector<Case> cases = {
        {"line body", {15, 11}, 0, TERMO_PART_BODY},
        {"line, 3 pixels off", {15, 13}, 0, TERMO_PART_BODY},
        {"line, 4 pixels off", {15, 14}, -1, -7},
        {"line start", {11, 10}, 0, TERMO_PART_LINE_START},
        {"line end", {29, 12}, 0, TERMO_PART_LINE_END},
        {"oblique line near its extension", {161, 20}, 3, TERMO_PART_BODY},
        {"oblique line off it", {165, 10}, -1, -7},
        {"top-left corner", {50, 50}, 1, TERMO_PART_LEFT + TERMO_PART_TOP},
        {"bottom-right corner", {72, 61}, 1, TERMO_PART_RIGHT + TERMO_PART_BOTTOM},
        {"right edge", {70, 55}, 1, TERMO_PART_RIGHT},
        {"bottom edge", {60, 60}, 1, TERMO_PART_BOTTOM},
        {"rectangle body", {60, 55}, 1, TERMO_PART_BODY},
        {"second vertex", {121, 101}, 2, 2 * TERMO_PART_VERTEX},
        {"inside the polygon", {110, 105}, 2, TERMO_PART_BODY},
        {"outside the polygon, inside its rectangle", {99, 118}, -1, -7},
        {"nowhere", {190, 190}, -1, -7},
    };
    for (const Case& c : cases)
    {
        // Reset for each case, since a miss must leave the caller's value untouched; the misses
        // above expect -7 back.
        std::int32_t part = -7;
        EXPECT_EQ(HitTermoMarker(markers, rects, 100, c.point, &part), c.index) << c.name;
        EXPECT_EQ(part, c.part) << c.name;
    }
}

TEST(HitTermoMarker, ZoomAndPaintedRectangles)
{
    const std::vector<sIRMarker> markers = {Shape(TERMO_MARKER_RECT, 50, 50, 20, 10)};
    std::int32_t part = -7;
    // At zoom 200 the top right corner (70, 50) is painted at (140, 100), so the mouse point is in
    // screen pixels while the marker keeps picture coordinates.
    EXPECT_EQ(HitTermoMarker(markers, {{97, 97, 47, 27}}, 200, {140, 100}, &part), 0);
    EXPECT_EQ(part, TERMO_PART_RIGHT + TERMO_PART_TOP);
    // Before the first painting nothing is found.
    EXPECT_EQ(HitTermoMarker(markers, {}, 200, {140, 100}, &part), -1);
    // The part is optional: with a null pointer the index is still returned.
    EXPECT_EQ(HitTermoMarker(markers, {{97, 97, 47, 27}}, 200, {140, 100}, nullptr), 0);
}
} // namespace
