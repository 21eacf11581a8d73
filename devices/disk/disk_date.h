// The report and measurement times that instruments write: local times taken from the instrument's fields,
// invalid when the fields name no moment, so a damaged file never asserts or wraps into another date.
#pragma once

#include <wx/datetime.h>

#include <cstddef>

// year-month-day hour:minute, second 0, local time; invalid outside months 1 to 12, the month's days,
// hours 0 to 23 and minutes 0 to 59.
wxDateTime DiskLocalTime(int year, int month, int day, int hour, int minute);

// A field of width bytes holding ten digits YYMMDDhhmm of the years 2000 to 2099, read as five two-digit
// numbers ("%2d" each, as the instruments' own software reads them); invalid when they do not read.
wxDateTime DiskDigitsTime(const void* field, std::size_t width);
