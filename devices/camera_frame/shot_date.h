// The time a thermogram was taken, from what a camera library gives: calendar fields or seconds since 1970.
// A file may hold any numbers there, so values of no calendar date, and years outside 1 to 9999, give an
// invalid date (the file gives none) rather than a date the toolkit cannot hold.
#pragma once

#include <wx/datetime.h>

#include <cstdint>

// Local time of the fields, month 1 to 12 and seconds up to 61 (leap seconds).
wxDateTime ShotDate(int year, int month, int day, int hour, int minute, int second);
// The moment seconds after 1970-01-01 00:00 UTC; -1 is a file without a time.
wxDateTime ShotDate(std::int64_t seconds);
