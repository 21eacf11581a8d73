// Marker statistics on thermograms of the HX camera module (its stand-in library's files, temperatures in
// steps of 0.02 degrees): which pixels each shape takes, which pixel wins a tie, the emissivity each request
// carries, and the values of a region without pixels; and the ellipse's pixels as the toolkit paints them.
#include "RotorNode/thermo/marker_stats.h"

#include "testsupport/camera_case.h"
#include "testsupport/camera_files.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double step = 0.03;
// The ends of what a stored coordinate holds.
constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();

// 12 x 8 at 20 degrees: 50 at (3, 2) and (7, 2), 10 at (5, 4), 60 at (5, 6).
HxCameraFile Scene()
{
    HxCameraFile file;
    file.width = 12;
    file.height = 8;
    file.temperatures.assign(12 * 8, 20.0);
    file.temperatures[2 * 12 + 3] = 50;
    file.temperatures[2 * 12 + 7] = 50;
    file.temperatures[4 * 12 + 5] = 10;
    file.temperatures[6 * 12 + 5] = 60;
    return file;
}

sIRMarker Marker(std::int32_t type, int x, int y, int w, int h)
{
    sIRMarker marker(type, x, y, "M", 0, "", *wxBLACK);
    marker.w = w;
    marker.h = h;
    return marker;
}

class MarkerStats : public CameraCase<>
{
protected:
    MarkerStats() : CameraCase("devIR_hxfile") {}
};

TEST_F(MarkerStats, ShapesTiesAndMeans)
{
    ASSERT_TRUE(camera.IsOk());
    ASSERT_TRUE(Open(Scene()));
    struct Case
    {
        const char* name;
        sIRMarker marker;
        double mean, min, max;
        wxPoint minPos, maxPos;
    };
    const std::vector<Case> cases = {
        {"point", Marker(TERMO_MARKER_POINT, 5, 4, 0, 0), 10, 10, 10, {5, 4}, {5, 4}},
        {"line of length 0", Marker(TERMO_MARKER_LINE, 3, 2, 0, 0), 50, 50, 50, {3, 2}, {3, 2}},
        {"line rightward: the tie nearer the start",
         Marker(TERMO_MARKER_LINE, 0, 2, 11, 0),
         25,
         20,
         50,
         {0, 2},
         {3, 2}},
        {"line leftward: the tie nearer the start",
         Marker(TERMO_MARKER_LINE, 11, 2, -11, 0),
         25,
         20,
         50,
         {11, 2},
         {7, 2}},
        {"line upward: rows 7 to 0", Marker(TERMO_MARKER_LINE, 5, 7, 0, -7), 23.75, 10, 60, {5, 4}, {5, 6}},
        {"10 x 5 rectangle: 50 pixels, the tie in the left column",
         Marker(TERMO_MARKER_RECT, 0, 0, 10, 5),
         21,
         10,
         50,
         {5, 4},
         {3, 2}},
        {"rectangle drawn up and left",
         Marker(TERMO_MARKER_RECT, 10, 5, -10, -5),
         21,
         10,
         50,
         {5, 4},
         {3, 2}},
        {"ellipse", Marker(TERMO_MARKER_ELLIPSE, 0, 0, 12, 8), NAN, 10, 60, {5, 4}, {5, 6}},
        // A line counts its pixels in the thermogram only, however far a stored row lets it reach.
        {"line along row 2 from far left to far right",
         Marker(TERMO_MARKER_LINE, -1000000000, 2, 2000000000, 0),
         25,
         20,
         50,
         {0, 2},
         {3, 2}},
        {"line up left from the largest corner: the first pixel inside is (7, 7)",
         Marker(TERMO_MARKER_LINE, highest, highest, lowest, lowest),
         20,
         20,
         20,
         {7, 7},
         {7, 7}},
        {"line up column 5 from below the picture",
         Marker(TERMO_MARKER_LINE, 5, 40, 0, -40),
         23.75,
         10,
         60,
         {5, 4},
         {5, 6}},
        {"line that never enters: the positions stay",
         Marker(TERMO_MARKER_LINE, 100, 100, highest, 5),
         0,
         100000,
         -100000,
         {100, 100},
         {100, 100}},
    };
    for (Case c : cases)
    {
        ASSERT_TRUE(TermoMarkerStats(&*camera, c.marker)) << c.name;
        if (!std::isnan(c.mean))
        {
            EXPECT_NEAR(c.marker.mean, c.mean, step) << c.name;
        }
        EXPECT_NEAR(c.marker.min, c.min, step) << c.name;
        EXPECT_NEAR(c.marker.max, c.max, step) << c.name;
        EXPECT_EQ(c.marker.minPos, c.minPos) << c.name;
        EXPECT_EQ(c.marker.maxPos, c.maxPos) << c.name;
    }
}

// A pentagram's points are inside by the odd-even rule, its middle is not: the hot middle pixel is left out.
TEST_F(MarkerStats, SelfCrossingPolygonByOddEven)
{
    HxCameraFile file;
    file.width = file.height = 40;
    file.temperatures.assign(40 * 40, 20.0);
    file.temperatures[20 * 40 + 20] = 60;
    file.temperatures[5 * 40 + 20] = 40;
    ASSERT_TRUE(Open(file));
    sIRMarker star(wxPoint(20, 2), "Rg1", 0, "", *wxBLACK);
    const wxPoint points[] = {{20, 2}, {30, 36}, {2, 14}, {38, 14}, {10, 36}};
    star.count = 5;
    std::copy(std::begin(points), std::end(points), star.vertices.begin());
    ASSERT_TRUE(TermoMarkerStats(&*camera, star));
    EXPECT_NEAR(star.max, 40, step);
    EXPECT_EQ(star.maxPos, wxPoint(20, 5));
}

TEST_F(MarkerStats, EmissivityOfEveryRequest)
{
    ASSERT_TRUE(Open(Scene()));
    const auto measured = [this](double emissivity)
    {
        sIRMarker rect = Marker(TERMO_MARKER_RECT, 0, 0, 12, 8);
        rect.emissivity = emissivity;
        TermoMarkerStats(&*camera, rect);
        return rect;
    };
    const sIRMarker own = measured(0);
    const sIRMarker file = measured(0.95);
    const sIRMarker half = measured(0.5);
    EXPECT_DOUBLE_EQ(own.max, file.max);
    EXPECT_DOUBLE_EQ(own.mean, file.mean);
    EXPECT_GT(half.max, file.max + 5);
}

// A stored emissivity near 0 makes every pixel warmer than the scene hotter than the extremes' start
// values: the coldest and the hottest pixel are still found.
TEST_F(MarkerStats, TemperaturesBeyondTheExtremesStartValues)
{
    HxCameraFile file;
    file.width = 4;
    file.height = 2;
    file.temperatures = {45, 40, 50, 55, 60, 65, 70, 42};
    ASSERT_TRUE(Open(file));
    sIRMarker rect = Marker(TERMO_MARKER_RECT, 0, 0, 4, 2);
    rect.emissivity = 1e-20;
    ASSERT_TRUE(TermoMarkerStats(&*camera, rect));
    EXPECT_GT(rect.min, 100000);
    EXPECT_LE(rect.min, rect.mean);
    EXPECT_LE(rect.mean, rect.max);
    EXPECT_EQ(rect.minPos, wxPoint(1, 0));
    EXPECT_EQ(rect.maxPos, wxPoint(2, 1));
}

TEST_F(MarkerStats, RegionWithoutPixelsAndUnknownType)
{
    ASSERT_TRUE(Open(Scene()));
    for (sIRMarker marker :
         {Marker(TERMO_MARKER_RECT, 100, 100, 5, 5), Marker(TERMO_MARKER_ELLIPSE, -50, -50, 5, 5),
          Marker(TERMO_MARKER_RECT, 2, 2, 0, 4)})
    {
        marker.minPos = marker.maxPos = wxPoint(1, 1);
        ASSERT_TRUE(TermoMarkerStats(&*camera, marker));
        EXPECT_EQ(marker.mean, 0);
        EXPECT_EQ(marker.min, 100000);
        EXPECT_EQ(marker.max, -100000);
        EXPECT_EQ(marker.minPos, wxPoint(1, 1));
        EXPECT_EQ(marker.maxPos, wxPoint(1, 1));
    }
    sIRMarker unknown = Marker(5, 3, 2, 0, 0);
    unknown.mean = 7;
    EXPECT_FALSE(TermoMarkerStats(&*camera, unknown));
    EXPECT_EQ(unknown.mean, 7);
}

// Regions of extreme coordinates, as a damaged or hostile row holds them, are measured in bounded time and
// keep their extremes inside the picture.
TEST_F(MarkerStats, RegionsOfExtremeCoordinates)
{
    ASSERT_TRUE(Open(Scene()));
    sIRMarker polygon(wxPoint(lowest, lowest), "Rg1", 0, "", *wxBLACK);
    polygon.count = 4;
    polygon.vertices[1] = wxPoint(highest, lowest);
    polygon.vertices[2] = wxPoint(highest, highest);
    polygon.vertices[3] = wxPoint(lowest, highest);
    const std::vector<std::pair<const char*, sIRMarker>> cases = {
        {"rectangle", Marker(TERMO_MARKER_RECT, lowest, lowest, highest, highest)},
        {"rectangle of negative extent", Marker(TERMO_MARKER_RECT, highest, highest, lowest, lowest)},
        {"ellipse", Marker(TERMO_MARKER_ELLIPSE, lowest, lowest, highest, highest)},
        {"polygon", polygon},
    };
    for (auto [name, marker] : cases)
    {
        ASSERT_TRUE(TermoMarkerStats(&*camera, marker)) << name;
        if (marker.max == -100000)
            continue;
        EXPECT_TRUE(wxRect(0, 0, 12, 8).Contains(marker.minPos)) << name;
        EXPECT_TRUE(wxRect(0, 0, 12, 8).Contains(marker.maxPos)) << name;
    }
}

TEST(EllipseRegion, ThePixelsTheToolkitPaints)
{
    // Inside, over the left and top edges, and over the right and bottom ones.
    const std::vector<wxRect> boxes = {
        {2, 3, 17, 9}, {-4, 5, 14, 20}, {0, 0, 1, 1}, {20, 12, 9, 9}, {5, -3, 6, 4}};
    for (const wxRect& box : boxes)
    {
        const int width = 24, height = 16;
        wxBitmap painted(width, height, 24);
        {
            wxMemoryDC dc(painted);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            dc.SetPen(*wxWHITE_PEN);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawEllipse(box);
        }
        const wxImage image = painted.ConvertToImage();
        const wxRegion region = MakeEllipseRegion(box, width, height);
        int inside = 0;
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                const bool white = image.GetRed(x, y) != 0;
                inside += white;
                EXPECT_EQ(region.Contains(x, y) == wxInRegion, white)
                    << box.x << "," << box.y << " at " << x << "," << y;
            }
        }
        EXPECT_GT(inside, 0);
    }
}
// The pixels of an ellipse are kept for its box and its picture: the same box in a smaller picture is
// clipped to it.
TEST(EllipseRegion, KeptForItsPicture)
{
    const wxRect box(2, 3, 17, 9);
    const PixelRuns wide = EllipseRuns(box, 24, 16);
    const PixelRuns narrow = EllipseRuns(box, 10, 16);
    ASSERT_FALSE(narrow.empty());
    EXPECT_GT(wide.back().end, 10);
    for (const sPixelRun& run : narrow)
        EXPECT_LE(run.end, 10) << "row " << run.row;
    EXPECT_EQ(wide.size(), EllipseRuns(box, 24, 16).size());
}
} // namespace
