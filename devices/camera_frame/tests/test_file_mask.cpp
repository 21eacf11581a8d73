// File masks made to match in any case for the toolkit's file dialog, which matches case-sensitively.

#include "devices/camera_frame/file_mask.h"

#include <gtest/gtest.h>

namespace
{
TEST(AnyCaseMask, LettersOutsideBracketsMatchBothCases)
{
    struct sCase
    {
        const char* mask;
        const char* anyCase;
    };
    const sCase cases[] = {
        {"*.jpg", "*.[jJ][pP][gG]"},
        {"IR_?.BMT", "[iI][rR]_?.[bB][mM][tT]"},
        {"*.[jJ]pg;*.png", "*.[jJ][pP][gG];*.[pP][nN][gG]"},
        {"*", "*"},
        {"", ""},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(AnyCaseMask(c.mask), c.anyCase) << c.mask;
}
} // namespace
