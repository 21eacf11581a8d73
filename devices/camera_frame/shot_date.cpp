/*
 * Builds dates from calendar fields or a second count, testing each range before the toolkit sees
 * the numbers.
 */
#include "devices/camera_frame/shot_date.h"

namespace
{
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
// 0001-01-01 00:00:00 and 9999-12-31 23:59:59 UTC in seconds since 1970.
constexpr std::int64_t kFirstSecond = -62135596800;
constexpr std::int64_t kLastSecond = 253402300799;
} // namespace

wxDateTime ShotDate(int year, int month, int day, int hour, int minute, int second)
{
    // Year and month are tested before GetNumberOfDays, which needs a real month; 29 February 2023
    // fails here because that month has 28 days.
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > wxDateTime::GetNumberOfDays(wxDateTime::Month(month - 1), year) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 61)
        return wxDateTime();
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Month(month - 1), year,
                      static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute),
                      static_cast<wxDateTime::wxDateTime_t>(second));
}

wxDateTime ShotDate(std::int64_t seconds)
{
    if (seconds == -1 || seconds < kFirstSecond || seconds > kLastSecond)
        return wxDateTime();
    // wxDateTime takes milliseconds here: 253402300799 becomes 253402300799000, well within 64
    // bits.
    return wxDateTime(wxLongLong(seconds) * 1000);
}
