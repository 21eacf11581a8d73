/*
 * Turns date fields into local wxDateTime values and answers an invalid one for parts out of
 * range. DiskDigitsTime reads five pairs of digits and hands them to DiskLocalTime with 2000 added
 * to the year: "2402291305" is 29 February 2024, 13:05.
 */
#include "devices/disk/disk_date.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

wxDateTime DiskLocalTime(int year, int month, int day, int hour, int minute)
{
    // The month is checked before GetNumberOfDays uses it as an enumerator.
    if (year < 1 || month < 1 || month > 12 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        day < 1 || day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), year))
        return wxDateTime();
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1),
                      year, static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute), 0);
}

wxDateTime DiskDigitsTime(const void* field, std::size_t width)
{
    // The field needs no terminator: at most 31 bytes are copied, so the last zero stays.
    char text[32] = {};
    std::memcpy(text, field, std::min(width, sizeof text - 1));
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (std::sscanf(text, "%2d%2d%2d%2d%2d", &year, &month, &day, &hour, &minute) != 5)
        return wxDateTime();
    return DiskLocalTime(2000 + year, month, day, hour, minute);
}
