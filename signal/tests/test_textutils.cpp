// Rectangle texts and the splitting of texts into words and identifier lists.

#include "signal/textutils.h"

#include <gtest/gtest.h>

TEST(RectText, RoundTripAndPartlyReadableTexts)
{
    EXPECT_EQ(RectToString(wxRect(-3, 4, 100, 20)), "-3,4,100,20");
    EXPECT_EQ(StringToRect("-3,4,100,20"), wxRect(-3, 4, 100, 20));
    // Reading stops where the text ends, so width and height keep their initial 0.
    EXPECT_EQ(StringToRect("5,6"), wxRect(5, 6, 0, 0));
    // The first field fails and reading stops there, so the readable 6, 7 and 8 are lost too.
    EXPECT_EQ(StringToRect("x,6,7,8"), wxRect(0, 0, 0, 0));
    EXPECT_EQ(StringToRect(""), wxRect(0, 0, 0, 0));
}

TEST(SplitString, WhitespaceCollapsesOtherDelimitersKeepEmptyTokens)
{
    wxArrayString words;
    words.Add("kept");
    // The result counts the whole array: one string already there plus three new ones.
    EXPECT_EQ(SplitString("  a\tb \n c ", words, " \t\r\n"), 4u);
    EXPECT_EQ(words[1], "a");
    EXPECT_EQ(words[3], "c");

    wxArrayString fields;
    EXPECT_EQ(SplitString("1,,2", fields, ","), 3u);
    EXPECT_EQ(fields[1], "");
}

TEST(SplitToLongs, KeepsOnlyWholeIntegers)
{
    wxVector<int> ids;
    ids.push_back(42);
    // 12x and 0x10 have characters left over in base 10, and 99999999999 does not fit an int. The
    // four remaining numbers join the 42 already held, which gives 5.
    EXPECT_EQ(SplitToLongs("7 -3\t12x 0x10 5\r\n 99999999999 +8", ids, " \t\r\n"), 5u);
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids[0], 42);
    EXPECT_EQ(ids[1], 7);
    EXPECT_EQ(ids[2], -3);
    EXPECT_EQ(ids[3], 5);
    EXPECT_EQ(ids[4], 8);
}
