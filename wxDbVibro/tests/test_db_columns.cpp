// Text and date columns as every table class fills them.

#include "wxDbVibro/connection/db_columns.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StringToDbBuffer, CutsToTheBufferLessTwoBytesAtWholeCharacters)
{
    const wxDbTextConverter converter;
    // 40 bytes into a ShortName of 32 keep the first 30.
    char shortName[32];
    std::memset(shortName, 'X', sizeof(shortName));
    StringToDbBuffer(converter, wxString('a', 20) + wxString('b', 20), shortName, sizeof(shortName));
    EXPECT_EQ(std::strlen(shortName), 30u);
    EXPECT_EQ(wxString(shortName), wxString('a', 20) + wxString('b', 10));

    // A Cyrillic name (two bytes a letter): 30 bytes of room take 15 characters (29 bytes), as the 16th
    // would be split; 31 bytes take 16.
    const wxString cyrillic = wxString::FromUTF8("\xD0\x9D\xD0\xB0\xD1\x81\xD0\xBE\xD1\x81-"
                                                 "\xD1\x86\xD0\xB5\xD0\xBD\xD1\x82\xD1\x80\xD0\xBE\xD0\xB1"
                                                 "\xD0\xB5\xD0\xB6\xD0\xBD\xD1\x8B\xD0\xB9");
    StringToDbBuffer(converter, cyrillic, shortName, sizeof(shortName));
    EXPECT_EQ(std::strlen(shortName), 29u);
    EXPECT_EQ(DbCharToString(converter, shortName, sizeof(shortName)), cyrillic.Left(15));

    char room33[33];
    StringToDbBuffer(converter, cyrillic, room33, sizeof(room33));
    EXPECT_EQ(std::strlen(room33), 31u);
    EXPECT_EQ(DbCharToString(converter, room33, sizeof(room33)), cyrillic.Left(16));
}

TEST(StringToCharBuffer, TerminatesWithinTheBuffer)
{
    char format[8];
    StringToCharBuffer("%Y-%m-%d %H", format, sizeof(format));
    EXPECT_STREQ(format, "%Y-%m-%");
    StringToCharBuffer("", format, sizeof(format));
    EXPECT_STREQ(format, "");
}

TEST(SetTimeColumn, KeepsMillisecondsInTheFraction)
{
    SQL_TIMESTAMP_STRUCT column{};
    SetTimeColumn(column, wxDateTime(5, wxDateTime::Mar, 2025, 12, 0, 0, 250));
    EXPECT_EQ(column.year, 2025);
    EXPECT_EQ(column.month, 3);
    EXPECT_EQ(column.day, 5);
    EXPECT_EQ(column.hour, 12);
    EXPECT_EQ(column.minute, 0);
    EXPECT_EQ(column.second, 0);
    EXPECT_EQ(column.fraction, 250u);
}
