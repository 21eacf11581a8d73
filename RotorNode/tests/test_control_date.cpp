// The colour of a machine's next control date against now.

#include "RotorNode/machine/rotornode.h"

#include <gtest/gtest.h>

namespace
{
// The calendar day decides, not the time between: 09:00 today is past and still yellow, yesterday
// 23:59 is red though less than 15 hours back, and one second past midnight tomorrow is white
// though under 10 hours ahead. The fixed now keeps the cases steady.
TEST(ControlDateColour, DueTodayIsYellowOverdueIsRedLaterIsWhite)
{
    const wxDateTime now(26, wxDateTime::Dec, 2026, 14, 30, 0);
    struct sCase
    {
        const char* name;
        wxDateTime control;
        const char* colour;
    };
    const sCase cases[] = {
        {"this morning", wxDateTime(26, wxDateTime::Dec, 2026, 9, 0, 0), "#FFFF00"},
        {"tonight", wxDateTime(26, wxDateTime::Dec, 2026, 23, 0, 0), "#FFFF00"},
        {"to the second", now, "#FFFF00"},
        {"yesterday", wxDateTime(25, wxDateTime::Dec, 2026, 23, 59, 0), "#FF0000"},
        {"tomorrow", wxDateTime(27, wxDateTime::Dec, 2026, 0, 0, 1), "#FFFFFF"},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(ControlDateColour(c.control, now).GetAsString(wxC2S_HTML_SYNTAX), c.colour) << c.name;
}
} // namespace
