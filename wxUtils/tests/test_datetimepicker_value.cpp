// The date-and-time picker's value rules: combining the parts and the bounds of a date-only range.
#include "wxUtils/datetimepicker_value.h"

#include <gtest/gtest.h>

namespace
{
// Takes the parts from year down to second, whereas the wxDateTime constructor wants the day first
// and the year third, with narrower integers for day and time; hence the casts.
wxDateTime At(int year, wxDateTime::Month month, int day, int hour, int minute, int second)
{
    return wxDateTime(
        static_cast<wxDateTime::wxDateTime_t>(day), month, year, static_cast<wxDateTime::wxDateTime_t>(hour),
        static_cast<wxDateTime::wxDateTime_t>(minute), static_cast<wxDateTime::wxDateTime_t>(second));
}

TEST(DateTimePickerValue, CombinesTheDateOfOnePartWithTheTimeOfTheOther)
{
    struct Case
    {
        const char* name;
        wxDateTime date;
        wxDateTime time;
        const char* expected;
    };
    // The time parts carry dates of their own, such as 1999-01-01, so a date taken from the wrong
    // argument would show in the result. In the second case 23:59:58 gives way to 00:00:01 without
    // moving the day.
    const Case cases[] = {
        {"plain", At(2024, wxDateTime::Mar, 5, 0, 0, 0), At(1999, wxDateTime::Jan, 1, 14, 7, 9),
         "2024-03-05 14:07:09"},
        {"date part's own time replaced", At(2024, wxDateTime::Mar, 5, 23, 59, 58),
         At(2000, wxDateTime::Jun, 30, 0, 0, 1), "2024-03-05 00:00:01"},
        {"leap day", At(2024, wxDateTime::Feb, 29, 12, 0, 0), At(2024, wxDateTime::Jan, 1, 23, 59, 59),
         "2024-02-29 23:59:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CombineDateAndTime(c.date, c.time).Format("%Y-%m-%d %H:%M:%S"), c.expected) << c.name;
}

TEST(DateTimePickerValue, AnInvalidPartGivesNoMoment)
{
    // Each side is left invalid in turn while the other is valid, so both checks are exercised.
    const wxDateTime valid = At(2024, wxDateTime::Mar, 5, 1, 2, 3);
    EXPECT_FALSE(CombineDateAndTime(wxDateTime(), valid).IsValid());
    EXPECT_FALSE(CombineDateAndTime(valid, wxDateTime()).IsValid());
}

TEST(DateTimePickerValue, RangeBoundsCoverWholeDays)
{
    const wxDateTime noon = At(2026, wxDateTime::Dec, 26, 12, 30, 0);
    EXPECT_EQ(DateRangeBound(noon, false).Format("%Y-%m-%d %H:%M:%S"), "2026-12-26 00:00:00");
    EXPECT_EQ(DateRangeBound(noon, true).Format("%Y-%m-%d %H:%M:%S"), "2026-12-26 23:59:59");
    // A later time on the upper limit's own day stays inside the range: the limit bounds the date only.
    EXPECT_TRUE(At(2026, wxDateTime::Dec, 26, 23, 0, 0) <= DateRangeBound(noon, true));
    // Midnight of the 27th is one second past the upper bound and already outside.
    EXPECT_TRUE(At(2026, wxDateTime::Dec, 27, 0, 0, 0) > DateRangeBound(noon, true));
    // An invalid bound stays invalid instead of becoming some day's start or end.
    EXPECT_FALSE(DateRangeBound(wxDateTime(), false).IsValid());
    EXPECT_FALSE(DateRangeBound(wxDateTime(), true).IsValid());
}
} // namespace
