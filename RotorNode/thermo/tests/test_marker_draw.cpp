// Markers painted at the viewer's zoom: where the toolkit puts their pixels, and the hit rectangle that
// the panel keeps for them.
#include "RotorNode/thermo/marker_draw.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

namespace
{
struct Painted
{
    wxImage image;
    wxRect hit;
};

Painted Paint(const sIRMarker& marker, int zoom, bool showTemperature = false)
{
    wxBitmap bitmap(200, 200, 24);
    wxRect hit;
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        hit = DrawTermoMarker(dc, marker, false, zoom, showTemperature, *wxNORMAL_FONT);
    }
    return {bitmap.ConvertToImage(), hit};
}

bool Dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 128;
}

TEST(DrawTermoMarker, PointAtTheZoom)
{
    struct Case
    {
        int zoom;
        wxPoint screen;
    };
    for (const Case& c : {Case{150, {15, 15}}, Case{33, {3, 3}}, Case{100, {10, 10}}})
    {
        sIRMarker point(TERMO_MARKER_POINT, 10, 10, "", 0, "", *wxBLACK);
        const Painted painted = Paint(point, c.zoom);
        const int x = c.screen.x, y = c.screen.y;
        // Each arm 11 whole pixels.
        EXPECT_TRUE(Dark(painted.image, x, y)) << c.zoom;
        EXPECT_TRUE(Dark(painted.image, x + 5, y)) << c.zoom;
        if (x >= 6)
        {
            EXPECT_TRUE(Dark(painted.image, x - 5, y)) << c.zoom;
            EXPECT_FALSE(Dark(painted.image, x - 6, y)) << c.zoom;
        }
        EXPECT_FALSE(Dark(painted.image, x + 6, y)) << c.zoom;
        EXPECT_TRUE(Dark(painted.image, x, y + 5)) << c.zoom;
        EXPECT_FALSE(Dark(painted.image, x, y + 6)) << c.zoom;
        EXPECT_FALSE(Dark(painted.image, x + 1, y + 1)) << c.zoom;
        // The cross's box, enlarged by 3 (an empty name's label adds its one-pixel frame).
        EXPECT_TRUE(painted.hit.Contains(wxRect(x - 8, y - 8, 17, 17))) << c.zoom;
    }
}

TEST(DrawTermoMarker, BoxLabelOnlyWhenItFits)
{
    sIRMarker rect(TERMO_MARKER_RECT, 20, 20, "R1", 0, "", *wxBLACK);
    rect.w = 100;
    rect.h = 40;
    rect.minPos = rect.maxPos = wxPoint(150, 150);
    EXPECT_EQ(Paint(rect, 100).hit, wxRect(17, 17, 106, 46));
    rect.w = 4;
    rect.h = 4;
    // Too small for its name: the hit rectangle is the box's alone, no text is drawn inside.
    EXPECT_EQ(Paint(rect, 100).hit, wxRect(17, 17, 10, 10));
    const Painted painted = Paint(rect, 100);
    EXPECT_FALSE(Dark(painted.image, 22, 22));
}

TEST(DrawTermoMarker, PointLabelAtTheTopEdge)
{
    sIRMarker point(TERMO_MARKER_POINT, 50, 0, "P1", 21.3, "", *wxBLACK);
    const Painted painted = Paint(point, 100, true);
    wxMemoryDC measure;
    measure.SetFont(*wxNORMAL_FONT);
    const wxSize text = measure.GetTextExtent("P1 21.3");
    // The label's box from (49, -1), the cross's from (42, -8).
    EXPECT_EQ(painted.hit.GetRight(), std::max(49 + text.x, 58));
    EXPECT_EQ(painted.hit.GetBottom(), std::max(text.y - 1, 8));
    // The text itself from row 0, right of the cross's arm.
    bool drawn = false;
    for (int y = 0; y < text.y; ++y)
        for (int x = 57; x < 50 + text.x; ++x)
            drawn = drawn || Dark(painted.image, x, y);
    EXPECT_TRUE(drawn);
}

TEST(DrawTermoMarker, PolygonWithoutVerticesHasNoLabel)
{
    sIRMarker polygon(wxPoint(0, 0), "Rg1", 0, "", *wxBLACK);
    polygon.count = 0;
    const Painted painted = Paint(polygon, 100);
    EXPECT_EQ(painted.hit, wxRect(9997, 9997, -19994, -19994));
}
} // namespace
