// Text cuts at character boundaries, the millisecond fraction of date columns and identifier names.

#include "platform/odbc/identifier.h"
#include "platform/odbc/text.h"
#include "platform/odbc/timestamp.h"

#include <gtest/gtest.h>

#include <cstring>

// Each size counts the terminator too, so the room for text is size - 1. For "a" plus the
// three-byte euro sign in size 4, three bytes fit, the character that starts at index 1 has two of
// its three bytes, and the cut falls back to length 1.
TEST(TextConverter, CutsAtTheLastWholeCharacter)
{
    const wxDbTextConverter converter;
    struct Case
    {
        const char* utf8;
        size_t size;
        const char* expected;
    };
    const Case cases[] = {
        {"abcdef", 4, "abc"},
        // Two-byte Cyrillic letters: five bytes of room hold two letters, not two and a half.
        {"\xD0\x9F\xD1\x80\xD0\xB8", 6, "\xD0\x9F\xD1\x80"},
        {"\xD0\x9F\xD1\x80\xD0\xB8", 7, "\xD0\x9F\xD1\x80\xD0\xB8"},
        // A four-byte character does not fit in three bytes at all.
        {"\xF0\x9F\x94\xA7x", 4, ""},
        {"a\xE2\x82\xAC", 5, "a\xE2\x82\xAC"},
        {"a\xE2\x82\xAC", 4, "a"},
    };
    for (const Case& c : cases)
    {
        char buffer[16];
        // A fill that is not zero makes a terminator that ToBuffer failed to write show up in the
        // string comparison.
        std::memset(buffer, 'X', sizeof(buffer));
        const size_t written = converter.ToBuffer(wxString::FromUTF8(c.utf8), buffer, c.size);
        EXPECT_STREQ(buffer, c.expected) << c.utf8 << " in " << c.size;
        EXPECT_EQ(written, std::strlen(c.expected));
    }
}

TEST(TextConverter, ReadsTextOfAnotherEncodingAsLatin1)
{
    const wxDbTextConverter converter;
    const char cp1251[] = "\xCF\xF0\xE8"; // not UTF-8
    // The size includes the closing NUL, at which FromBuffer stops after three bytes. Read as
    // Latin-1, CF F0 E8 become the code points of the same values, which UTF-8 writes as C3 8F, C3
    // B0 and C3 A8.
    EXPECT_EQ(converter.FromBuffer(cp1251, sizeof(cp1251)), wxString::FromUTF8("\xC3\x8F\xC3\xB0\xC3\xA8"));
    // With no terminator present, only the size argument ends the read, so 'c' must stay out of
    // the result.
    const char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(converter.FromBuffer(unterminated, 2), "ab");
}

TEST(ColumnTimestamp, MillisecondsInTheFractionNanosecondsAtTheDriver)
{
    const wxDateTime noon(21, wxDateTime::Dec, 2026, 12, 0, 0, 250);
    const SQL_TIMESTAMP_STRUCT column = DateTimeToColumn(noon);
    EXPECT_EQ(column.year, 2026);
    // wxDateTime counts months from 0 and the column from 1, so Dec (11) must arrive as 12.
    EXPECT_EQ(column.month, 12);
    EXPECT_EQ(column.hour, 12);
    EXPECT_EQ(column.fraction, 250u);
    // 250 ms x 1000000 = 250000000 ns; the way back divides by the same factor.
    EXPECT_EQ(ToDriverTimestamp(column).fraction, 250000000u);
    EXPECT_EQ(FromDriverTimestamp(ToDriverTimestamp(column)).fraction, 250u);
    EXPECT_EQ(DateTimeFromColumn(column), noon);
    EXPECT_FALSE(DateTimeFromColumn(SQL_TIMESTAMP_STRUCT{}).IsValid());
}

namespace
{
// wxWidgets takes the handler as a plain function pointer, which can carry no state, so the count
// lives outside the test.
int g_assertions = 0;
void CountAssertion(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    ++g_assertions;
}
} // namespace

// Values a server that allows invalid dates holds: read as no time, like the zero date, with no assertion.
TEST(ColumnTimestamp, DatesTheCalendarDoesNotHaveAreNoTime)
{
    const struct
    {
        const char* name;
        // The values stand in the order year, month, day, hour, minute, second, fraction
        // (milliseconds).
        SQL_TIMESTAMP_STRUCT column;
        bool valid;
    } cases[] = {
        {"31 February", {2026, 2, 31, 8, 0, 0, 0}, false},
        {"29 February of a common year", {2025, 2, 29, 8, 0, 0, 0}, false},
        {"29 February of a leap year", {2024, 2, 29, 8, 0, 0, 0}, true},
        {"31 April", {2026, 4, 31, 0, 0, 0, 0}, false},
        {"month 13", {2026, 13, 1, 0, 0, 0, 0}, false},
        {"day 0", {2026, 1, 0, 0, 0, 0, 0}, false},
        {"hour 24", {2026, 1, 1, 24, 0, 0, 0}, false},
        {"minute 60", {2026, 1, 1, 0, 60, 0, 0}, false},
        {"second 60", {2026, 1, 1, 0, 0, 60, 0}, false},
        {"year 0 with a day", {0, 3, 1, 0, 0, 0, 0}, false},
        {"last second of a year", {2026, 12, 31, 23, 59, 59, 999}, true},
    };
    const wxAssertHandler_t previous = wxSetAssertHandler(CountAssertion);
    for (const auto& c : cases)
    {
        // Counting anew for each case ties an assertion to the date that raised it.
        g_assertions = 0;
        EXPECT_EQ(DateTimeFromColumn(c.column).IsValid(), c.valid) << c.name;
        EXPECT_EQ(g_assertions, 0) << c.name;
    }
    // The handler is global to the process; later tests need the former one back.
    wxSetAssertHandler(previous);
}

TEST(SqlIdentifier, OnlyPlainNamesOfUpTo64Characters)
{
    EXPECT_TRUE(IsValidSqlIdentifier("treetable_2"));
    // 64 and, further down, 65 characters test both sides of the length limit.
    EXPECT_TRUE(IsValidSqlIdentifier(wxString('a', 64)));
    for (const char* bad : {"", "a b", "t`x", "t;DROP", "na\xC3\xAFve", "a-b"})
        EXPECT_FALSE(IsValidSqlIdentifier(wxString::FromUTF8(bad))) << bad;
    EXPECT_FALSE(IsValidSqlIdentifier(wxString('a', 65)));
    EXPECT_EQ(QuoteSqlIdentifier("tags"), "`tags`");
}
