// The designation rules of the bearing catalogue without a server: the GOST type that picks a mark's
// picture under each standard, the ISO type codes, and ISO designations turned into GOST ones with the
// conversion tables given as small maps.

#include "wxDbVibro/plant/bearing_marks.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace
{
// beartypebasetogost: ISO type code to GOST type (negative: no GOST counterpart).
const std::map<wxString, int> kTypes = {{"6", 0}, {"1", 1}, {"NU", 2}, {"7", 6}, {"XX", -1}};
// bearserbasetogost: (GOST type, ISO series digit) to GOST series; type -1 holds for every type.
const std::map<std::pair<int, int>, int> kSeries = {{{0, 2}, 2}, {{-1, 2}, 2}, {{0, 0}, 1}, {{6, 3}, 7}};

int TypeOf(const wxString& code)
{
    const auto found = kTypes.find(code);
    return found == kTypes.end() ? -1 : found->second;
}

int SeriesOf(int type, int digit)
{
    for (const int t : {type, -1})
    {
        const auto found = kSeries.find({t, digit});
        if (found != kSeries.end())
            return found->second;
    }
    return -1;
}
} // namespace

TEST(BearingMarks, PictureIndexFollowsTheStandardOfTheMark)
{
    const struct
    {
        const char* mark;
        int standard;
        int picture;
    } cases[] = {
        {"205", BEARING_GOST, 0},         {"16205", BEARING_GOST, 6},
        {"A205", BEARING_GOST, 9},        {"3612", BEARING_NO_STANDARD, 3},
        {"6205", BEARING_ISO, 0},         {"608", BEARING_ISO, 0},
        {"2205", BEARING_ISO, 1},         {"NU205", BEARING_ISO, 2},
        {"62", BEARING_ISO, 9},           {"6", BEARING_ISO, 9},
        {"XX205", BEARING_ISO, 9},        {"QJ205", BEARING_ISO, 9},
        {"6205", BEARING_UNSPECIFIED, 9}, {"6205", 7, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BearingPictureIndex(GostTypeOfMark(c.mark, c.standard, TypeOf)), c.picture)
            << c.mark << " under " << c.standard;
}

TEST(BearingMarks, IsoTypeCodesOfThePictures)
{
    const struct
    {
        const char* mark;
        const char* code;
    } cases[] = {{"608", "6"}, {"2205", "1"}, {"6205", "6"}, {"NU205", "NU"}, {"7312B", "73"}, {"62", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(IsoPictureTypeCode(c.mark), c.code) << c.mark;
}

TEST(BearingMarks, IsoDesignationsBecomeGostOnes)
{
    const struct
    {
        const char* iso;
        const char* gost;
    } cases[] = {
        {"6205", "205"},   // type 0 gives no leading digit
        {"NU205", "2205"}, // the series row for every type
        {"608", "18"},     // three characters: type code 6, series digit 0, the last character
        {"7312", "6712"},  // a type of its own series
        {"62", ""},        // too short
        {"XX205", ""},     // no GOST counterpart
        {"QJ205", ""},     // no type row
        {"6905", ""},      // no series row
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsoToGostMark(c.iso, TypeOf, SeriesOf), c.gost) << c.iso;
}
