// The walk over a segment's pixels: every pixel from the start to the end once, in order, whichever way
// the segment runs; and the walk clipped to a picture, which gives the same pixels there for a segment of
// any length.
#include "RotorNode/thermo/line_pixel_walker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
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
    while (walker.Next(x, y) && pixels.size() < 1000000)
        pixels.emplace_back(x, y);
    return pixels;
}

using Pixels = std::vector<std::pair<int, int>>;

// The walk clipped to a width x height picture; empty when no pixel lies inside.
Pixels Clipped(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int width, int height)
{
    LinePixelWalker walker;
    walker.Init(x0, y0, x1, y1);
    std::int32_t x = -1, y = -1;
    Pixels pixels;
    if (!walker.ClipTo(width, height, x, y))
        return pixels;
    pixels.emplace_back(x, y);
    while (walker.Next(x, y) && pixels.size() < 1000)
        pixels.emplace_back(x, y);
    return pixels;
}

// The pixels of the whole walk that lie in the picture.
Pixels Inside(const Pixels& walk, int width, int height)
{
    Pixels inside;
    for (const auto& [x, y] : walk)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            inside.emplace_back(x, y);
    }
    return inside;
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
// Every segment between two points of a frame around a 5 x 4 picture, and long ones through it: the clipped
// walk gives exactly the whole walk's pixels inside, in its order.
TEST(LinePixelWalker, ClippedWalkKeepsThePixelsInside)
{
    const int width = 5, height = 4;
    for (int x0 = -3; x0 <= 7; ++x0)
        for (int y0 = -3; y0 <= 6; ++y0)
            for (int x1 = -3; x1 <= 7; ++x1)
                for (int y1 = -3; y1 <= 6; ++y1)
                    ASSERT_EQ(Clipped(x0, y0, x1, y1, width, height),
                              Inside(Walk(x0, y0, x1, y1), width, height))
                        << x0 << "," << y0 << " to " << x1 << "," << y1;
    const std::vector<std::vector<int>> longOnes = {{-90000, -70001, 90007, 70003},
                                                    {90000, -3, -90000, 5},
                                                    {-7, -100001, 9, 100003},
                                                    {-99991, 99998, 99993, -99990}};
    for (const auto& s : longOnes)
        EXPECT_EQ(Clipped(s[0], s[1], s[2], s[3], width, height),
                  Inside(Walk(s[0], s[1], s[2], s[3]), width, height))
            << s[0] << "," << s[1] << " to " << s[2] << "," << s[3];
}

// A stored line may reach anywhere in 32 bits and beyond: only its pixels in the picture are given, at once.
TEST(LinePixelWalker, ClippedWalkOfHugeExtent)
{
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    struct Case
    {
        const char* name;
        std::int64_t x0, y0, x1, y1;
        Pixels pixels;
    };
    const std::vector<Case> cases = {
        {"horizontal through", lowest, 2, highest, 2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"vertical up through", 3, highest, 3, lowest, {{3, 3}, {3, 2}, {3, 1}, {3, 0}}},
        {"45 degrees up left into the corner", highest, highest, -1, -1, {{3, 3}, {2, 2}, {1, 1}, {0, 0}}},
        {"end beyond 32 bits", 1, 1, highest + highest, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"past the picture", lowest, 10, highest, 11, {}},
        {"outside, pointing away", 5, 0, highest, lowest, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Clipped(c.x0, c.y0, c.x1, c.y1, 5, 4), c.pixels) << c.name;
}
} // namespace
