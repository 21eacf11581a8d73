// A box dragged at its edges and corners: which edge moves, the hand-over when an edge meets the other,
// the turn of a negative extent and the clip to the picture.
#include "RotorNode/thermo/resize_box.h"

#include "RotorNode/thermo/marker_hit.h"

#include <gtest/gtest.h>

namespace
{
// Runs ResizeBox over one table of drags, each starting from the box (100, 50, 40, 30), so right
// and bottom edges lie at 140 and 80. A case checks both results of the call: the rectangle it
// returns and the edge mask it rewrites in its part argument. The short constants keep the table
// readable and are combined with | for corners; a mask of 0 moves the box whole.
constexpr std::int32_t L = TERMO_PART_LEFT;
constexpr std::int32_t R = TERMO_PART_RIGHT;
constexpr std::int32_t T = TERMO_PART_TOP;
constexpr std::int32_t B = TERMO_PART_BOTTOM;

TEST(ResizeBox, EdgesCornersAndHandOver)
{
    struct Case
    {
        const char* name;
        std::int32_t part;
        wxPoint delta;
        wxRect result;
        // The mask after the call. It changes when an edge lands exactly on its opposite: the left
        // edge at 100 moved by 40 reaches 140, so the box is one pixel wide at 140 and the right
        // edge is the one held. At 150 it has passed, and L stays.
        std::int32_t partAfter;
    };
    // The box (100, 50, 40, 30) in a 640 x 480 picture.
    const std::vector<Case> cases = {
        {"left edge", L, {5, 9}, {105, 50, 35, 30}, L},
        {"right edge", R, {-5, 9}, {100, 50, 35, 30}, R},
        {"top edge", T, {9, 5}, {100, 55, 40, 25}, T},
        {"bottom edge", B, {9, 5}, {100, 50, 40, 35}, B},
        {"left and top corner", L | T, {-10, -10}, {90, 40, 50, 40}, L | T},
        {"right and bottom corner", R | B, {10, 10}, {100, 50, 50, 40}, R | B},
        {"left and bottom corner", L | B, {10, 10}, {110, 50, 30, 40}, L | B},
        {"right and top corner", R | T, {10, 10}, {100, 60, 50, 20}, R | T},
        {"the whole box", 0, {10, -10}, {110, 40, 40, 30}, 0},
        {"left dragged exactly onto the right: the right is dragged now", L, {40, 0}, {140, 50, 1, 30}, R},
        {"right dragged exactly onto the left", R, {-40, 0}, {99, 50, 1, 30}, L},
        {"top onto the bottom", T, {0, 30}, {100, 80, 40, 1}, B},
        {"bottom onto the top", B, {0, -30}, {100, 49, 40, 1}, T},
        {"left past the right: turned round, still the left", L, {50, 0}, {140, 50, 10, 30}, L},
        {"corner onto both opposite edges", L | T, {40, 30}, {140, 80, 1, 1}, R | B},
        {"clipped to the picture", R | B, {600, 600}, {100, 50, 540, 430}, R | B},
        {"moved out of the picture: nothing left", 0, {-200, 0}, {0, 50, 0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // ResizeBox writes to this variable, so it gets a copy of the constant case's mask.
        std::int32_t part = c.part;
        EXPECT_EQ(c.result, ResizeBox(wxRect(100, 50, 40, 30), c.delta, part, 640, 480));
        EXPECT_EQ(c.partAfter, part);
    }
}
} // namespace
