// The walk over a segment's pixels: every pixel from the start to the end once, in order, whichever way
// the segment runs.
#include "RotorNode/thermo/line_pixel_walker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
struct WalkCase
{
    const char* name;
    int x0, y0, x1, y1;
    std::vector<std::pair<int, int>> pixels;
};

std::vector<std::pair<int, int>> Walk(int x0, int y0, int x1, int y1)
{
    LinePixelWalker walker;
    walker.Init(x0, y0, x1, y1);
    std::int32_t x = x0, y = y0;
    std::vector<std::pair<int, int>> pixels{{x, y}};
    while (walker.Next(x, y) && pixels.size() < 1000)
        pixels.emplace_back(x, y);
    return pixels;
}

TEST(LinePixelWalker, PixelsOfSegments)
{
    const std::vector<WalkCase> cases = {
        {"length 0", 4, 7, 4, 7, {{4, 7}}},
        {"vertical upward", 2, 5, 2, 2, {{2, 5}, {2, 4}, {2, 3}, {2, 2}}},
        {"vertical downward", 2, 2, 2, 5, {{2, 2}, {2, 3}, {2, 4}, {2, 5}}},
        {"horizontal leftward", 6, 1, 3, 1, {{6, 1}, {5, 1}, {4, 1}, {3, 1}}},
        {"horizontal rightward", 3, 1, 6, 1, {{3, 1}, {4, 1}, {5, 1}, {6, 1}}},
        {"45 degrees down right", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"45 degrees up left", 3, 3, 0, 0, {{3, 3}, {2, 2}, {1, 1}, {0, 0}}},
        {"shallow", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {"steep up", 0, 0, 1, -3, {{0, 0}, {0, -1}, {1, -2}, {1, -3}}},
    };
    for (const WalkCase& c : cases)
        EXPECT_EQ(Walk(c.x0, c.y0, c.x1, c.y1), c.pixels) << c.name;
}

// Any segment: max(|dx|, |dy|) + 1 pixels, each a step of at most one in each coordinate, ending at the end.
TEST(LinePixelWalker, EveryDirectionEndsAtItsEnd)
{
    for (int x1 = -7; x1 <= 7; ++x1)
    {
        for (int y1 = -7; y1 <= 7; ++y1)
        {
            const auto pixels = Walk(0, 0, x1, y1);
            ASSERT_EQ(pixels.size(), static_cast<size_t>(std::max(std::abs(x1), std::abs(y1)) + 1))
                << x1 << "," << y1;
            EXPECT_EQ(pixels.back(), std::make_pair(x1, y1)) << x1 << "," << y1;
            for (size_t i = 1; i < pixels.size(); ++i)
            {
                EXPECT_LE(std::abs(pixels[i].first - pixels[i - 1].first), 1);
                EXPECT_LE(std::abs(pixels[i].second - pixels[i - 1].second), 1);
            }
        }
    }
}
} // namespace
