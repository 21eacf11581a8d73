// A polygon marker's pixels inside a picture against the toolkit's region of the whole polygon, for
// polygons inside, across and far around the picture; and polygons reaching far beyond it measured without
// filling their whole extent.
#include "RotorNode/thermo/polygon_region.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
// The pixels of area where the two regions differ.
int Differences(const wxRegion& ours, const wxRegion& toolkit, const wxRect& area)
{
    int differences = 0;
    for (int y = area.y; y < area.GetBottom() + 1; ++y)
        for (int x = area.x; x < area.GetRight() + 1; ++x)
            differences += (ours.Contains(x, y) == wxInRegion) != (toolkit.Contains(x, y) == wxInRegion);
    return differences;
}
} // namespace

TEST(PolygonRegion, ThePixelsOfTheToolkitsRegionOfTheWholePolygon)
{
    std::mt19937 random(7);
    // Vertices within the picture's own size around it, within three times it, and up to 400 pixels away.
    for (const int reachFactor : {1, 3, 0})
    {
        for (int trial = 0; trial < 150; ++trial)
        {
            const wxRect area(int(random() % 9) - 4, int(random() % 9) - 4, 5 + int(random() % 40),
                              5 + int(random() % 40));
            const int reach = reachFactor > 0 ? reachFactor * area.width : 400;
            std::vector<wxPoint> points(3 + random() % 7);
            for (wxPoint& p : points)
                p = wxPoint(area.x - reach + int(random() % (2 * reach + area.width)),
                            area.y - reach + int(random() % (2 * reach + area.height)));
            const wxRegion toolkit(points.size(), points.data(), wxODDEVEN_RULE);
            EXPECT_EQ(Differences(PolygonRegionIn(points.data(), points.size(), area), toolkit, area), 0)
                << "reach " << reach << ", trial " << trial;
        }
    }
}

TEST(PolygonRegion, FarReachingAndDegeneratePolygons)
{
    const wxRect picture(0, 0, 12, 8);
    const auto pixels = [&picture](const std::vector<wxPoint>& points)
    {
        const wxRegion region = PolygonRegionIn(points.data(), points.size(), picture);
        int inside = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                inside += region.Contains(x, y) == wxInRegion;
        return inside;
    };
    struct Case
    {
        const char* name;
        std::vector<wxPoint> points;
        int pixels;
    };
    const std::vector<Case> cases = {
        {"a square 32,000 pixels around the picture",
         {{-16000, -16000}, {16000, -16000}, {16000, 16000}, {-16000, 16000}},
         12 * 8},
        {"the left half, its corners far above and below",
         {{0, -16000}, {6, -16000}, {6, 16000}, {0, 16000}},
         6 * 8},
        {"wider than any surface", {{-20000, 0}, {20000, 0}, {20000, 8}, {-20000, 8}}, 0},
        {"taller than any surface", {{0, -20000}, {12, -20000}, {12, 20000}, {0, 20000}}, 0},
        {"two points", {{0, 0}, {12, 8}}, 0},
        {"beside the picture", {{20, 0}, {30, 0}, {30, 8}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pixels(c.points), c.pixels) << c.name;
}
