// The size that fits a picture into a box: reduced in proportion, truncated, never enlarged.
#include "RotorNode/templates/picture_fit.h"

#include <gtest/gtest.h>

namespace
{
struct FitCase
{
    const char* name;
    wxSize picture;
    wxSize box;
    wxSize fitted;
    bool scaled;
};

const FitCase kFitCases[] = {
    // The quotients fall just below 480 and 240 and are truncated.
    {"Wide", {2000, 1000}, {480, 280}, {479, 239}, true},
    {"Tall", {1000, 2000}, {480, 280}, {140, 280}, true},
    {"Smaller", {300, 100}, {480, 280}, {300, 100}, false},
    {"ExactlyTheBox", {480, 280}, {480, 280}, {480, 280}, false},
    {"TwiceTheBox", {960, 560}, {480, 280}, {480, 280}, true},
    {"ASliverKeepsAPixel", {100000, 10}, {480, 280}, {480, 1}, true},
    {"ABoxWithoutRoom", {300, 100}, {0, 0}, {300, 100}, false},
};

class GetFitSizeTest : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(GetFitSizeTest, ReducesInProportionOnly)
{
    const FitCase& c = GetParam();
    wxSize fitted;
    EXPECT_EQ(GetFitSize(c.picture, c.box, fitted), c.scaled);
    EXPECT_EQ(fitted, c.fitted);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetFitSizeTest, ::testing::ValuesIn(kFitCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });
} // namespace
