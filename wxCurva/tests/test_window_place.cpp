// Where a window opens: a stored place that fits the displays is kept, anything else gives way to a
// centred default that fills most of the screen.
#include "wxCurva/windows/window_place.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One row of the table: stored, displays, minimum and largest go into FitWindowPlace, and placed
// is the rectangle it must return.
struct PlaceCase
{
    const char* name;
    wxRect stored;
    // The order counts: the default is centred on the first entry.
    std::vector<wxRect> displays;
    wxSize minimum;
    wxRect placed;
    // A component of -1 sets no cap in that direction: {800, -1} limits the width to 800 and
    // leaves the height at 850.
    wxSize largest = wxDefaultSize;
};

const wxRect kScreen(0, 0, 1600, 1000);
// Touches kScreen's right edge and reaches 24 pixels lower, so a window across both can have its
// bottom right corner on a display and its bottom left one on none.
const wxRect kRight(1600, 0, 1280, 1024);

// The defaults round down. On kRight, 85 % of 1280 x 1024 is 1088 x 870, placed at 1600 + (1280 -
// 1088) / 2 = 1696 and (1024 - 870) / 2 = 77. Below the panel, 970 gives 824, at 30 + (970 - 824)
// / 2 = 103.
const PlaceCase kPlaces[] = {
    {"StoredPlaceOnTheScreenIsKept", {100, 50, 1200, 800}, {kScreen}, {940, 700}, {100, 50, 1200, 800}},
    {"FillingTheScreenExactlyIsKept", {0, 0, 1600, 1000}, {kScreen}, {940, 700}, {0, 0, 1600, 1000}},
    // 85 % of 1600 x 1000 is 1360 x 850, centred.
    {"CornerPastTheRightEdgeGivesTheDefault",
     {800, 500, 1200, 800},
     {kScreen},
     {940, 700},
     {120, 75, 1360, 850}},
    {"CornerAboveTheTopGivesTheDefault", {100, -20, 1200, 800}, {kScreen}, {940, 700}, {120, 75, 1360, 850}},
    {"SmallerThanTheMinimumGivesTheDefault", {0, 0, 400, 400}, {kScreen}, {940, 700}, {120, 75, 1360, 850}},
    {"SpanningTwoDisplaysIsKept", {1400, 100, 800, 600}, {kScreen, kRight}, {0, 0}, {1400, 100, 800, 600}},
    {"OnTheSecondDisplayIsKept", {1700, 100, 800, 600}, {kScreen, kRight}, {0, 0}, {1700, 100, 800, 600}},
    {"CornerBelowTheShorterDisplayGivesTheDefault",
     {1400, 300, 800, 720},
     {kScreen, kRight},
     {0, 0},
     {120, 75, 1360, 850}},
    {"DefaultCentresOnTheFirstDisplay", {0, 0, 0, 0}, {kRight, kScreen}, {0, 0}, {1696, 77, 1088, 870}},
    {"MinimumAboveTheShareIsKept", {0, 0, 0, 0}, {{0, 0, 1000, 800}}, {940, 700}, {30, 50, 940, 700}},
    {"MinimumLargerThanTheScreenIsCut", {0, 0, 0, 0}, {{0, 0, 800, 600}}, {940, 700}, {0, 0, 800, 600}},
    {"StoredSizeWithoutPlaceIsCentred",
     {wxDefaultCoord, wxDefaultCoord, 700, 500},
     {kScreen},
     {300, 200},
     {450, 250, 700, 500}},
    {"StoredSizeLargerThanTheScreenGivesTheDefault",
     {wxDefaultCoord, wxDefaultCoord, 1700, 500},
     {kScreen},
     {300, 200},
     {120, 75, 1360, 850}},
    {"LargestCapsTheDefaultWidth", {0, 0, 0, 0}, {kScreen}, {300, 200}, {400, 75, 800, 850}, {800, -1}},
    {"MinimumWinsOverLargest", {0, 0, 0, 0}, {kScreen}, {900, 200}, {350, 75, 900, 850}, {800, -1}},
    {"WorkAreaBelowAPanelCounts", {100, 10, 800, 600}, {{0, 30, 1600, 970}}, {0, 0}, {120, 103, 1360, 824}},
};

class WindowPlace : public testing::TestWithParam<PlaceCase>
{
};
} // namespace

// The expected defaults in the table are worked out for a share of 85 %, so a change of
// kDefaultScreenShare means new numbers there.
TEST_P(WindowPlace, Fits)
{
    const PlaceCase& c = GetParam();
    EXPECT_EQ(FitWindowPlace(c.stored, c.displays, c.minimum, kDefaultScreenShare, c.largest), c.placed);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WindowPlace, testing::ValuesIn(kPlaces),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });
